# The browser build (Emscripten): what the desktop build finds on the system comes from elsewhere.
# scripts/web builds SDL2 and FreeType for WebAssembly into GLASSWALK_WEB_DEPS and unpacks SDL_ttf's
# source there; the header-only libraries are the host's own (they hold no compiled code).
set(GLASSWALK_WEB_DEPS "" CACHE PATH "Prefix with SDL2 and FreeType built for the browser, and SDL_ttf's source")
if(NOT GLASSWALK_WEB_DEPS)
  message(FATAL_ERROR "The browser build needs -DGLASSWALK_WEB_DEPS=DIR (scripts/web sets it)")
endif()

# Only the three libraries' own folders: the host's /usr/include would bring its C library along.
set(GW_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${GW_HOST_HEADERS})
foreach(dir nlohmann CLI glm stb)
  file(CREATE_LINK /usr/include/${dir} ${GW_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm Threads::Threads)
  add_library(${target} INTERFACE IMPORTED)
endforeach()
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm)
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${GW_HOST_HEADERS}
                                             INTERFACE_INCLUDE_DIRECTORIES ${GW_HOST_HEADERS})
endforeach()

enable_language(C)  # SDL_ttf

# <coroutine> in std, exceptions caught (content errors are reported through them).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
