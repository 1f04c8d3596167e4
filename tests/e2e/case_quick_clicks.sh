#!/bin/bash
# Quick clicks and taps: a press and its release sent back to back, as a
# fast click or a touchpad's tap sends them, fall between two of the
# game's polls; each still acts once. Five on MENU open the menu once, one
# on the board walks, one in the level select picks a level, and a tap of
# each one-shot key used here (Enter, R, W, M, S, Esc) acts.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
MENU_EDGE="360 360" # on the left edge of the menu box

quick_click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" sleep 0.1 mousedown 1 mouseup 1
}
tap() { xdotool keydown --delay 0 "$1" keyup --delay 0 "$1"; }

# Level 1: ball (2,2), floor to (5,2). Level 2: ball (5,3). A target each
# and no block on it: never solved. A third level, so that the progress
# at level 2 is not at the last one and the menu shows its box.
L1="/0444444/0462224/0432224/0444444"
L2="/0444444/0432224/0422264/0444444"
level_file "$L1" "$L2" "$L2"
progress_file "0.003 1 0 2"
start_game && wait_board
cp "$E2E_DIR/shot.png" "$E2E_DIR/level2.png"
ball=$(cell_hash 5 3)

for i in 1 2 3 4 5; do quick_click 960 15; done
wait_colour $MENU_EDGE $GREEN "the menu after five quick clicks on MENU"
tap Return
wait_colour $MENU_EDGE "!$GREEN" "the menu to go on a tap of Enter"
wait_still "the board after the menu"
expect_eq "$(board_hash)" "$(board_hash "$E2E_DIR/level2.png")" \
    "the menu closed and stayed closed: the clicks made while it was open are gone"

quick_click 120 180
wait_still "the walk of a quick click"
expect_eq "$(cell_hash 2 3)" "$ball" "a quick click on the board walks the ball"
tap r
wait_still "the restart"
expect_eq "$(cell_hash 5 3)" "$ball" "a tap of R restarts"

quick_click 960 15
wait_colour $MENU_EDGE $GREEN "the menu after one quick click"
tap w
wait_still_dark "the level select on a tap of W"
point_at 500 263
wait_still_dark "the preview of level 1"
quick_click 500 263
wait_still "level 1 picked by a quick click"
expect_eq "$(cell_hash 2 2)" "$ball" "a quick click in the level select picks level 1"

# M and S tapped within one frame: each acts (the wait for S to come up
# once swallowed the M tapped with it).
xdotool keydown --delay 0 m keyup --delay 0 m keydown --delay 0 s keyup --delay 0 s
frame_after_input
tap Escape
wait_exit
expect_progress "0.002 2 1 2"
e2e_end
