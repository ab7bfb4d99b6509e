# One-line sources compiled with a target's include path, as that target's own sources are: an
# include across the layers must fail for want of the header, and the controls must compile, so a
# failure is the layers' and not a broken probe. Each probe is an object library outside `all`,
# built by the test (ctest -L layering). Target | header | fails or compiles.
set(GLASSWALK_INCLUDE_PROBES
  "engine|scenes/GameScene.hpp|fails"
  "engine|game/scenes/GameScene.hpp|fails"
  "game_common|content/ContentLibrary.hpp|fails"
  "game_content|Scripts/UI/UIManager.hpp|fails"
  "game_content|Scripts/DataAssets/UserSO.hpp|compiles"
  "game_components|scenes/GameScene.hpp|fails"
  "game_components|checker/ContentChecker.hpp|fails"
  "game_components|content/ContentLibrary.hpp|compiles"
  "game_scenes|app/LevelProbe.hpp|fails"
  "game|checker/ContentChecker.hpp|fails"
  "game_checker|scenes/CharacterPoser.hpp|compiles"
  "app|checker/ContentChecker.hpp|compiles")
set(probe_args)
set(index 0)
foreach(probe IN LISTS GLASSWALK_INCLUDE_PROBES)
  string(REPLACE "|" ";" fields "${probe}")
  list(GET fields 0 target)
  list(GET fields 1 header)
  list(GET fields 2 outcome)
  set(name glasswalk_include_probe_${index})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/include-probes/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_compile_options(${name} PRIVATE ${GLASSWALK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${target})
  list(APPEND probe_args "${name}|${target}|${header}|${outcome}")
  math(EXPR index "${index} + 1")
endforeach()
add_test(NAME layering.wrong_include_fails_to_compile
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_include_probes.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${probe_args})
set_tests_properties(layering.wrong_include_fails_to_compile PROPERTIES LABELS layering TIMEOUT 300)
