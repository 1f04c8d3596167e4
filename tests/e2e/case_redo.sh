#!/bin/bash
# Redo: Space puts the moves BackSpace took back in place again one at a
# time, and after R replays the level move by move; the bar's counters
# follow the moves.
. "$(dirname "$0")/lib.sh"
e2e_begin

# Ball (2,2), floor, block (4,2), target (5,2), floor; a free row under it
# with a second target, so the single block never solves the level.
level_file "/04444444/04625324/04222234/04444444"
progress_file "0.003 1 0 1"
start_game && wait_board

undo() { hold_key BackSpace "$UNDO_HOLD"; wait_still "the undo"; }
redo() { hold_key space "$UNDO_HOLD"; wait_still "the redo"; }
# The bar's free middle, where the two counters stand.
counters() { crop_hash 180 0 440 30; }

start=$(screen_hash)
counted=$(counters)
step Right; walked=$(screen_hash)
expect_ne "$(counters)" "$counted" "the bar counts the move"
step Right; pushed=$(screen_hash)
step Down; down=$(screen_hash)

undo
expect_eq "$(screen_hash)" "$pushed" "BackSpace takes the last move back"
undo
expect_eq "$(screen_hash)" "$walked" "a second BackSpace takes the push back"
redo
expect_eq "$(screen_hash)" "$pushed" "Space puts the push back, counters too"
redo
expect_eq "$(screen_hash)" "$down" "a second Space puts the last move back"
redo
expect_eq "$(screen_hash)" "$down" "Space with nothing undone changes nothing"

hold_key r; wait_still "the restart"
expect_eq "$(screen_hash)" "$start" "R restarts the level"
expect_eq "$(counters)" "$counted" "R sets the counters to 0"
redo
expect_eq "$(screen_hash)" "$walked" "after R, Space replays the first move"
redo
expect_eq "$(screen_hash)" "$pushed" "then the push"
redo
expect_eq "$(screen_hash)" "$down" "then the last move"

# A new move forgets what could be redone.
undo
step Left
moved=$(screen_hash)
redo
expect_eq "$(screen_hash)" "$moved" "nothing to redo after a new move"

end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
