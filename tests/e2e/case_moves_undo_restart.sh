#!/bin/bash
# Walking, pushing, the two refusals (a wall, a block against a wall), undo
# one move at a time and restart by key and by the REPLAY button.
. "$(dirname "$0")/lib.sh"
e2e_begin

# Ball (2,2), floor (3,2), block (4,2), floor (5,2), wall (6,2); two
# targets in row 4 and a single block, so the level is never solved.
level_file "/0444444/0462524/0422224/0433224/0444444"
progress_file "0.003 1 0 1"
start_game && wait_board
start=$(screen_hash)
cp "$E2E_DIR/shot.png" "$E2E_DIR/start.png"
ball=$(cell_hash 2 2)
floor=$(cell_hash 3 2)
block=$(cell_hash 4 2)
expect_ne "$ball" "$floor" "the ball shows on its start cell"

# BackSpace undoes one move, then rests a tenth of a second: a short hold
# is exactly one undo.
undo() { hold_key BackSpace "$UNDO_HOLD"; wait_still "the undo"; }

step Up
expect_eq "$(screen_hash)" "$start" "a wall refuses the ball"

step Right
walked=$(screen_hash)
expect_eq "$(cell_hash 3 2)" "$ball" "the ball walked one cell right"
expect_eq "$(cell_hash 2 2)" "$floor" "the start cell is bare floor again"
expect_eq "$(cell_hash 4 2)" "$block" "a walk leaves the block alone"

step Right
pushed=$(screen_hash)
expect_eq "$(cell_hash 5 2)" "$block" "the push moved the block one cell"
expect_eq "$(cell_hash 4 2)" "$ball" "the ball followed the block"
expect_eq "$(cell_hash 3 2)" "$floor" "the ball left its cell"

step Right
expect_eq "$(screen_hash)" "$pushed" "a block against a wall does not move"

undo
expect_eq "$(screen_hash)" "$walked" "BackSpace takes the push back, block and all"
undo
expect_eq "$(screen_hash)" "$start" "a second BackSpace takes the walk back"
undo
expect_eq "$(screen_hash)" "$start" "BackSpace with no moves left changes nothing"

# Several moves, the last a push to the left: R brings the first board back
# and forgets the moves, so BackSpace then has nothing to undo.
for key in Down Right Right Right Up Left; do
    step "$key"
done
expect_eq "$(cell_hash 3 2)" "$block" "the block was pushed left"
expect_eq "$(cell_hash 4 2)" "$ball" "the ball stands where the block stood"
hold_key r; wait_still "the restart"
expect_eq "$(screen_hash)" "$start" "R restarts the level"
undo
expect_eq "$(screen_hash)" "$start" "no move survives a restart"

# The REPLAY button does the same; the pointer over it lights it, so only
# the board is compared.
step Down
step Right
click_at 870 15; wait_still "the restart by button"
expect_eq "$(board_hash)" "$(board_hash "$E2E_DIR/start.png")" "REPLAY restarts the level"

end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
