#!/bin/bash
# Walking by mouse: a click on a cell the ball can reach walks it there
# round a corner, one move per cell; a click on a block next to the ball
# pushes it; BackSpace takes those moves back one at a time.
. "$(dirname "$0")/lib.sh"
e2e_begin

# Row 2: ball (2,2), target (3,2), floor to (6,2); row 3: only (6,3) open;
# row 4: target (2,4), floor (3,4), block (4,4), floor (5,4) and (6,4).
# Two targets and one block: never solved.
level_file "/04444444/04632224/04444424/04325224/04444444"
progress_file "0.003 1 0 1"
start_game && wait_board

ball=$(cell_hash 2 2)
floor=$(cell_hash 5 4)
block=$(cell_hash 4 4)

# The ball's cell: the walk ends there and rests.
centre() { echo $(($1 * 60)); }
click_cell() { click_at "$(centre "$1")" "$(centre "$2")"; }

click_cell 5 4
wait_still "the walk round the corner"
expect_eq "$(cell_hash 5 4)" "$ball" "the click walked the ball round the corner"
expect_eq "$(cell_hash 2 2)" "$(cell_hash 5 2)" "the start cell is bare floor"

click_cell 4 4
wait_still "the push by click"
expect_eq "$(cell_hash 3 4)" "$block" "the click pushed the block away from the ball"
expect_eq "$(cell_hash 4 4)" "$ball" "the ball followed the block"

hold_key BackSpace "$UNDO_HOLD"; wait_still "the first undo"
expect_eq "$(cell_hash 4 4)" "$block" "BackSpace takes the push back"
expect_eq "$(cell_hash 5 4)" "$ball" "and the ball with it"
hold_key BackSpace "$UNDO_HOLD"; wait_still "the second undo"
expect_eq "$(cell_hash 6 4)" "$ball" "the walk comes back one cell at a time"
expect_eq "$(cell_hash 5 4)" "$floor" "the cell it left is floor again"

end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
