#!/bin/bash
# S steps the speed 1, 2, 3, 4 and round to 1, saving the matching rest;
# M switches the sound off and on, and the bar's sound icon follows it.
. "$(dirname "$0")/lib.sh"
e2e_begin

level_file "/0444444/0465324/0444444"
SPEED_TEXT="30 6 150 24"    # "Szybkość: n" in the bar
SOUND_ICON="690 0 60 30"

# Each key waits for its release before the game goes on, so every hold
# is one step however long it lasts.
press() { hold_key "$1"; wait_still "the key $1"; }

progress_file "0.003 1 0 1"
start_game && wait_board
speed1=$(crop_hash $SPEED_TEXT)
sound_on=$(crop_hash $SOUND_ICON)
press s
expect_ne "$(crop_hash $SPEED_TEXT)" "$speed1" "the bar shows the new speed"
press s
press m
expect_ne "$(crop_hash $SOUND_ICON)" "$sound_on" "the icon shows the sound off"
end_game_with_esc
expect_progress "0.001 3 1 1"

# From the fastest speed S goes round to the slowest; M turns the sound on.
progress_file "0.0005 4 1 1"
start_game && wait_board
press s
expect_eq "$(crop_hash $SPEED_TEXT)" "$speed1" "the bar shows speed 1 again"
press m
expect_eq "$(crop_hash $SOUND_ICON)" "$sound_on" "the icon shows the sound on"
end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
