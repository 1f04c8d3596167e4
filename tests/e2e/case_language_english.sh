#!/bin/bash
# English where the environment asks for it, though the machine has no
# English locale: the bar and the level-complete box read English.
. "$(dirname "$0")/lib.sh"
e2e_begin
language_game
start_in_language LANG=en_US.UTF-8
expect_words "$(read_text 0 0 1020 30)" "the bar" Speed: Moves: Pushes: Level INFO MENU

solve_to_box
expect_words "$(read_text 360 300 300 120)" "the level-complete box" \
    "WELL DONE" "level 1 of 2 solved" Enter
expect_words "$(read_text 0 0 1020 30)" "the bar over the box" \
    "Moves: 1" "Pushes: 1" "New record!"
# Esc at the box leaves the saved level where it was.
hold_key_during Escape wait_exit
expect_progress "0.003 1 0 1"
e2e_end
