# Run by CPack once the package's files are staged: moves the executables from usr/bin to
# usr/games, where Debian keeps games. The game finds its data the same way from either folder
# (../share/corvane-chess beside the executable's folder).
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${staged}/bin)
  message(FATAL_ERROR "games_folder.cmake: no ${staged}/bin to move")
endif()
file(RENAME ${staged}/bin ${staged}/games)
