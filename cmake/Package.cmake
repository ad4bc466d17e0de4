# The Debian package for players (cmake --build --preset release --target package): the game and the
# game server in /usr/lib/squad-game, the shipped data and the voice patch in /usr/share/squad-game,
# the launcher /usr/bin/squad-game (cmake/package/squad-game: the server and the game, as
# ./scripts/play starts them), a desktop entry and the game's icon.
include(GNUInstallDirs)

install(TARGETS game_app gameserver_app RUNTIME DESTINATION lib/squad-game)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/cmake/package/squad-game DESTINATION bin)
# What the game reads at run time; the voice sources become the patch below, the credits stay.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/squad-game/data PATTERN Patch EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/patch/ DESTINATION share/squad-game/patch)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/squad-game.desktop.in ${CMAKE_BINARY_DIR}/squad-game.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/squad-game.desktop DESTINATION share/applications)
# The icon of the art set, when the data holds one.
install(FILES ${CMAKE_SOURCE_DIR}/data/Resources/AppIcon.png DESTINATION share/icons/hicolor/256x256/apps
    RENAME squad-game.png OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME squad-game)
set(CPACK_PACKAGE_VENDOR "Squad Battle developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${GAME_DISPLAY_NAME}: a squad action game with its local game server")
set(CPACK_PACKAGE_INSTALL_DIRECTORY squad-game)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(NOT CPACK_PACKAGE_VERSION)
    if(PROJECT_VERSION)
        set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    else()
        set(CPACK_PACKAGE_VERSION 1.0.0)
    endif()
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Squad Battle developers <squad-game@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link, found by dpkg-shlibdeps; libcurl, which the game opens at its
# first request, and libmicrohttpd, which the game server opens as it starts; and the fonts the
# texts are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libmicrohttpd12, fonts-noto-core, fonts-noto-cjk")
include(CPack)
