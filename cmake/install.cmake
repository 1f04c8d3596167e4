# Installing Doduveza: the game, its data, a launcher on the PATH, a desktop
# entry, an icon and a manual page; and the Debian package made from them.
#
# The game reads everything from, and writes the progress to, the folder it
# runs in. An installed game therefore cannot run where its data lies (that
# folder is shared and usually read-only): the launcher, bin/doduveza, makes
# each player a folder of their own, links the shared data into it, and
# starts the program there. The program itself lives out of the PATH.

include(GNUInstallDirs)

set(DODUVEZA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/doduveza)
set(DODUVEZA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/doduveza)

install(TARGETS doduveza RUNTIME DESTINATION ${DODUVEZA_PROGRAM_DIR})

# The data exactly as the run folder has it, fonts under the names the
# game opens.
install(FILES ${GAME_DATA_OUTPUTS} DESTINATION ${DODUVEZA_DATA_DIR})

# The launcher finds the program and the data relative to its own folder,
# so an installed tree still works after it is moved or unpacked elsewhere.
# A directory given as an absolute path stays absolute.
function(doduveza_path_from_bindir dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    file(RELATIVE_PATH rel /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${dir})
    set(${out} "${rel}" PARENT_SCOPE)
  endif()
endfunction()
doduveza_path_from_bindir(${DODUVEZA_PROGRAM_DIR} LAUNCHER_TO_PROGRAM)
doduveza_path_from_bindir(${DODUVEZA_DATA_DIR} LAUNCHER_TO_DATA)
configure_file(${CMAKE_SOURCE_DIR}/packaging/doduveza.sh.in
               ${CMAKE_BINARY_DIR}/packaging/doduveza @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/doduveza
  DESTINATION ${CMAKE_INSTALL_BINDIR})

# The icon is painted by tools/art; a tree without it still installs.
install(FILES ${CMAKE_SOURCE_DIR}/assets/doduveza.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps OPTIONAL)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/doduveza.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# man finds the Polish page by the reader's language, as man-db looks.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/doduveza.pl.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man6 RENAME doduveza.6)

# The type of level collection files (*.xsb, *.sok), so that a file
# manager opens them with the game; the desktop entry names it.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/doduveza-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME doduveza.xml)

# The software centres' description: keys, content rating, the desktop entry.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/doduveza.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entry is written at install time, when the real prefix is
# known (`cmake --install --prefix` may differ from the configured one): a
# menu does not search the PATH of a prefix it was never told about, so
# Exec names the launcher by its full path. The icon goes by its theme name
# where desktops look for themes anyway, by its full path elsewhere.
install(CODE "
  set(DODUVEZA_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/packaging/doduveza.desktop.in\")
  set(DODUVEZA_DESKTOP_OUT \"${CMAKE_BINARY_DIR}/packaging/doduveza.desktop\")
  set(DODUVEZA_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(DODUVEZA_DATAROOT \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${CMAKE_SOURCE_DIR}/packaging/desktop_entry.cmake\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"\${DODUVEZA_DESKTOP_OUT}\")
")

if(BUILD_TESTING)
  find_program(BASH bash REQUIRED)
  # Installs into a scratch prefix and plays through the launcher and the
  # desktop entry in a private X server.
  add_test(NAME install_launcher
    COMMAND ${BASH} ${CMAKE_SOURCE_DIR}/tests/install/test_install.sh
            ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${GAME_DIR})
  set_tests_properties(install_launcher PROPERTIES TIMEOUT 600 LABELS "install;e2e"
    ENVIRONMENT "E2E_GAME_FILES=${GAME_DATA_FILES_WORDS} ${GAME_CATALOGUES_WORDS}")
endif()

# Debian package: `cd build && cpack -G DEB`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doduveza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Doduveza")
set(CPACK_PACKAGE_CONTACT "Doduveza developers <doduveza@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "box-pushing puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
"Steer the ball over the board and push every block onto a target.
Moves are animated pixel by pixel, can be taken back one at a time, and every
level can be restarted or picked again from the level select. Progress,
speed and sound are kept for each player.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps turns the program's libraries into package names, so the
# Allegro addons it links come in with apt.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES /\\.git/ /build/ /build-.*/)
include(CPack)
