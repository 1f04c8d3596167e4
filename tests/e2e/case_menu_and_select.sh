#!/bin/bash
# The menu and the level select: back to the game, the preview of reached
# levels only, playing a picked level, the back button, leaving from the
# level select, and a new game (also with the menu box hidden at the last
# level).
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
MENU_EDGE="360 360" # on the left edge of the menu box
PREVIEW="90 200 370 270"   # the window's part of the scaled board

# Each level is told by where its ball stands: (2,2), (5,3), (5,3) with
# other walls round it.
L1="/0444444/0465324/0444444"
L2="/0444444/0422224/0423564/0444444"
L3="/0444444/0432224/0422264/0452224/0444444"
level_file "$L1" "$L2" "$L3"

open_menu() { click_at 960 15; wait_colour $MENU_EDGE $GREEN "the menu"; }
open_level_select() {
    open_menu
    hold_key w
    wait_still_dark "the level select"
    expect_eq "$(pixel 5 5)" "0,0,0" "the level select's black page"
}

progress_file "0.003 1 0 2"
start_game && wait_board
cp "$E2E_DIR/shot.png" "$E2E_DIR/level2.png"
ball=$(cell_hash 5 3)

open_menu
hold_key Return
wait_colour $MENU_EDGE "!$GREEN" "the menu to go"
wait_still "the board after the menu"
expect_eq "$(board_hash)" "$(board_hash "$E2E_DIR/level2.png")" "Enter goes back to the same board"

open_level_select
level2_preview=$(crop_hash $PREVIEW)
point_at 500 263; wait_still_dark "the preview of level 1"
level1_preview=$(crop_hash $PREVIEW)
expect_ne "$level1_preview" "$level2_preview" "hovering level 1 previews it"
point_at 590 263; wait_still_dark "the pointer on level 3"
expect_eq "$(crop_hash $PREVIEW)" "$level1_preview" "level 3 is not reached: no preview"
click_at 700 450
wait_still "the board after the back button"
expect_eq "$(board_hash)" "$(board_hash "$E2E_DIR/level2.png")" "the back button returns to level 2"

open_level_select
click_at 500 263
wait_still "level 1 from the level select"
expect_eq "$(cell_hash 2 2)" "$ball" "level 1 is played"
expect_ne "$(cell_hash 5 3)" "$ball" "level 2's ball is gone"

open_level_select
end_game_with_esc
expect_progress "0.003 1 0 2"

# At the last level the menu box is not drawn, but X still starts anew.
progress_file "0.003 1 0 3"
start_game && wait_board
click_at 960 15
wait_still "the hidden menu"
colour_near "$(pixel $MENU_EDGE)" $GREEN && fail "the menu box shows at the last level"
hidden_menu=$(screen_hash)
hold_key x
wait_change "$hidden_menu" "level 1 after X"
expect_eq "$(cell_hash 2 2)" "$ball" "X starts level 1"
end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
