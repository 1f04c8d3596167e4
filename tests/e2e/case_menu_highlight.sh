#!/bin/bash
# The menu and the level select steered as with a gamepad's d-pad, here by
# the arrows that mean the same: a lit line or cell moves with each press
# and Enter (the pad's A) takes it. Nothing is lit until an arrow is
# pressed.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
MENU_EDGE="360 360" # on the left edge of the menu box
GREY=200,200,200    # the lit line's frame
FIRST_LINE="391 347" LAST_LINE="391 407"   # left edges of the lit frames
LIT=180,180,180 UNLIT=60,60,60   # the level select's buttons' frames
BACK_FRAME="700 438" COLLECTIONS_FRAME="700 473"   # their top lines
BAR_CORNER="870 12"   # black but in play, where the button strip is

L1="/0444444/0465324/0444444"
L2="/0444444/0422224/0423564/0444444"
level_file "$L1" "$L2" "$L2"
progress_file "0.003 1 0 2"
start_game && wait_board
ball=$(cell_hash 5 3)

click_at 960 15
wait_colour $MENU_EDGE $GREEN "the menu"
colour_near "$(pixel $FIRST_LINE)" $GREY && fail "a line is lit before any arrow"
hold_key Down
wait_colour $FIRST_LINE $GREY "Down lighting the first line"
hold_key Down; hold_key Up
wait_still "the first line lit again"
expect_colour_near "$(pixel $FIRST_LINE)" $GREY "Down, Up: the first line"
hold_key Return
wait_still_dark "the level select from the lit line"

# The first press lights the level in view (2), Left steps to level 1.
hold_key Down; wait_still_dark "level 2 lit"
hold_key Left; wait_still_dark "level 1 lit"
hold_key Return
wait_still "level 1 taken"
expect_eq "$(cell_hash 2 2)" "$ball" "Enter takes the lit level 1"

# Down past the grid lights "Powrót do gry", then "Kolekcje"; Enter opens
# the list, Down and Enter a collection, whose level select then waits:
# the Enter that opened it takes nothing there.
mkdir -p "$E2E_DIR/game/kolekcje"
printf '; Jedna\n#####\n#@$.#\n#####\n' >"$E2E_DIR/game/kolekcje/jedna.xsb"
click_at 960 15
wait_colour $MENU_EDGE $GREEN "the menu for the level select"
hold_key w
wait_still_dark "the level select"
hold_key Down; wait_still_dark "level 1 lit"
hold_key Down; wait_colour $BACK_FRAME $LIT "Down past the grid lighting the back button"
hold_key Down; wait_colour $COLLECTIONS_FRAME $LIT "Down again lighting Kolekcje"
hold_key Return
wait_colour $BACK_FRAME "!$UNLIT" "the list of collections"
hold_key Down; hold_key Return
wait_colour $BACK_FRAME $UNLIT "the collection's level select"
wait_still_dark "the collection's level select at rest"
expect_colour_near "$(pixel $BACK_FRAME)" $UNLIT "still the level select after the Enter that opened it"
hold_key Left; wait_still_dark "the collection's level 1 lit"
hold_key Return
wait_colour $BAR_CORNER "!0,0,0" "the collection's level 1 taken"

# Up from nothing lit goes round to the last line: leave the game.
click_at 960 15
wait_colour $MENU_EDGE $GREEN "the menu again"
hold_key Up
wait_colour $LAST_LINE $GREY "Up lighting the last line"
hold_key Return 0.3
wait_exit
expect_progress "0.003 1 0 2"
e2e_end
