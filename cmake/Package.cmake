# The installed game: bin/glasswalk, its content beside it in share/glasswalk/content, a desktop
# entry and the icon. `cpack` (scripts/package) turns the installed tree into a Debian package.
include(GNUInstallDirs)

install(TARGETS glasswalk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/glasswalk/content
        COMPONENT game PATTERN README.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/install/glasswalk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/content/sprites/app/icon_512.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME glasswalk.png COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/content/sprites/app/icon_128.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME glasswalk.png COMPONENT game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glasswalk)
set(CPACK_PACKAGE_VENDOR "Glasswalk developers")
set(CPACK_PACKAGE_CONTACT "Glasswalk developers <glasswalk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D game: fit through the glass walls")
set(CPACK_PACKAGE_INSTALL_DIRECTORY glasswalk)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links (dpkg-shlibdeps), and Mesa for OpenGL ES where no other driver is.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
