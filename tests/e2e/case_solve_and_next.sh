#!/bin/bash
# Solving a level: the box comes only when every target is covered, Enter
# goes on to the next level with nothing carried over, and the saved level
# becomes the one after the level solved. Replaying an earlier level never
# takes the saved level back. Leaving at the box keeps the record as it was.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box

# Level 1: two blocks for two targets, one push each (Right; Left, Down,
# Right). Level 2: one push to the left, its ball at (5,3). Levels 3 and 4
# only have to look different from level 1.
L1="/0444444/0465324/0425324/0444444"
L2="/0444444/0422224/0423564/0444444"
L3="/0444444/0432224/0422264/0452224/0444444"
level_file "$L1" "$L2" "$L3" "$L3"
progress_file "0.003 1 0 1"
start_game && wait_board
cp "$E2E_DIR/shot.png" "$E2E_DIR/level1.png"
ball=$(cell_hash 2 2)

step Right
colour_near "$(pixel $BOX_EDGE)" $GREEN &&
    fail "one target of two covered already counts as solved"

for key in Left Down Right; do
    step "$key"
done
wait_colour $BOX_EDGE $GREEN "the level-complete box"
# The box holds for a second before it reads the keys.
hold_key_during Return wait_colour $BOX_EDGE "!$GREEN" "the box to go"
wait_still "level 2"
expect_eq "$(cell_hash 5 3)" "$ball" "level 2 starts with its ball at (5,3)"
level2=$(screen_hash)
hold_key BackSpace "$UNDO_HOLD"; wait_still "BackSpace on a fresh level"
expect_eq "$(screen_hash)" "$level2" "level 1's moves cannot be undone on level 2"
end_game_with_esc
expect_progress "0.003 1 0 2"

# Level 3 reached; level 1 played again from the level select and solved:
# the game goes on to level 2 and the record stays at level 3. Solving
# level 2 and leaving at the box leaves it there too.
progress_file "0.003 1 0 3"
start_game && wait_board
click_at 960 15
hold_key w
wait_still_dark "the level select"
click_at 500 263
wait_still "level 1 from the level select"
expect_eq "$(board_hash)" "$(board_hash "$E2E_DIR/level1.png")" "level 1 is played"
for key in Right Left Down Right; do
    step "$key"
done
wait_colour $BOX_EDGE $GREEN "the level-complete box"
hold_key_during Return wait_colour $BOX_EDGE "!$GREEN" "the box to go"
wait_still "level 2"
expect_eq "$(cell_hash 5 3)" "$ball" "level 2 follows level 1"
hold_key Left 0.1
wait_colour $BOX_EDGE $GREEN "the box of level 2"
hold_key_during Escape wait_exit
expect_progress "0.003 1 0 3"
e2e_end
