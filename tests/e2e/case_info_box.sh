#!/bin/bash
# The info box shows for as long as I or the left button on INFO is held,
# and leaves the screen as it was.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
LEFT_EDGE="300 360"
TOP_EDGE="510 210"

level_file "/0444444/0465324/0444444"
progress_file "0.003 1 0 1"
start_game && wait_board
board=$(screen_hash)

xdotool keydown i
wait_colour $LEFT_EDGE $GREEN "the info box while I is held"
expect_colour_near "$(pixel $TOP_EDGE)" $GREEN "top edge of the info box"
xdotool keyup i
wait_colour $LEFT_EDGE "!$GREEN" "the info box to go"
wait_still "the board"
expect_eq "$(screen_hash)" "$board" "the board is back as it was"

# The INFO button lights under the pointer; the box shows while the left
# button is held there, and not for the right one.
point_at 775 15
wait_change "$board" "the lit INFO button"
lit=$(screen_hash)
xdotool mousedown 3
frame_after_input
shoot
colour_near "$(pixel $LEFT_EDGE)" $GREEN && fail "the right button shows the info box"
expect_eq "$(screen_hash)" "$lit" "only the lit INFO button with the right button held"
xdotool mouseup 3
xdotool mousedown 1
wait_colour $LEFT_EDGE $GREEN "the info box while INFO is held"
xdotool mouseup 1
wait_colour $LEFT_EDGE "!$GREEN" "the info box to go"
wait_still "the board"
expect_eq "$(screen_hash)" "$lit" "the board is back as it was"

end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
