# The one list of the data files the game loads from its folder, and the
# forms the rest of the tree reads it in: a C header for start-up and the
# sound tool, and a space-separated line for the shell scripts.
include_guard(GLOBAL)

# Start-up checks them in this order and names the first one missing, so
# the order is part of what the player sees.
set(GAME_DATA_FILES gr.png palab.ttf pala.ttf s1.wav s2.wav s3.wav mapy.txt)

string(REPLACE ";" " " GAME_DATA_FILES_WORDS "${GAME_DATA_FILES}")
string(REPLACE ";" "\", \"" GAME_DATA_FILES_C "\"${GAME_DATA_FILES}\"")
set(GAME_DATA_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/game_data_files.h.in
               ${GAME_DATA_INCLUDE_DIR}/game_data_files.h @ONLY)
