#!/bin/bash
# Every screen in one loop: a level picked with the mouse (in the game's
# level select and in a collection's) starts with its ball at rest; the
# menu's lines take a click; the level-complete box takes a click; the
# right button takes a move back; F1 shows every key and closes again; a
# tap of BackSpace takes back one move.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
MENU_EDGE="360 360" # on the left edge of the menu box
BOX_EDGE="360 360"  # and of the level-complete box

# Level 1: one push to the right solves it. Level 2: a wide room whose
# floor lies under the level select's cells, so a click there taken for a
# click on the board would walk the ball away from (2,2).
L1="/0444444/0465324/0444444"
L2="/04444444444444/04622222222534/04222222222224/04222222222224/04222222222224/04222222222224/04444444444444"
# A third level keeps the menu's box on screen at level 2.
level_file "$L1" "$L2" "$L1"

open_menu() { click_at 960 15; wait_colour $MENU_EDGE $GREEN "the menu"; }
open_level_select() {
    open_menu
    hold_key w
    wait_still_dark "the level select"
}

# --- A pick by mouse leaves the ball where the level puts it.
progress_file "0.003 1 0 2"
start_game && wait_board
level2=$(board_hash)
open_level_select
click_at 545 263 0.12     # level 2's cell; the pointer stays on it
wait_still "level 2 from the level select"
frame_after_input
expect_eq "$(board_hash)" "$level2" "the picked level's ball stays at its start"

# --- A menu line taken by a click: "graj dalej" closes the menu.
open_menu
click_at 510 387
wait_colour $MENU_EDGE "!$GREEN" "the menu to close on a click"
wait_still "the board after the menu"
expect_eq "$(board_hash)" "$level2" "back on the same board"

# --- The right button takes a move back; a tap of BackSpace takes one.
step Down
one_down=$(board_hash)
step Down
two_down=$(board_hash)
step Up
xdotool mousemove --window "$WINDOW" 500 650 click 3
wait_still "the right button's undo"
frame_after_input
expect_eq "$(board_hash)" "$two_down" "the right button takes the last move back"
hold_key BackSpace 0.12
wait_still "a tap of BackSpace"
frame_after_input
expect_eq "$(board_hash)" "$one_down" "one tap takes back one move"

# --- F1 shows the keys, and F1 closes them again.
before=$(screen_hash)
hold_key F1
wait_change "$before" "the keys screen"
expect_words "$(read_text 300 55 420 50)" "the keys screen's heading" Klawisze
hold_key F1
wait_still "the board after the keys screen"
expect_eq "$(board_hash)" "$one_down" "F1 again goes back to the board"
end_game_with_esc
expect_progress "0.003 1 0 2"

# --- The level-complete box takes a click.
progress_file "0.003 1 0 1"
level_file "$L1" "$L1" "$L2"
start_game && wait_board
step Right
wait_colour $BOX_EDGE $GREEN "the level-complete box"
sleep 1.2   # the box holds still for a second before it takes an answer
click_at 510 400
wait_colour $BOX_EDGE "!$GREEN" "the box to go on a click"
end_game_with_esc
expect_progress "0.003 1 0 2"

# --- In a collection's level select too, a pick by mouse walks nothing.
SHELF="$E2E_DIR/shelf"
mkdir -p "$SHELF"
cat >"$SHELF/szeroka.xsb" <<'XSB'
Title: Szeroka

; Pierwsza
#####
#@$.#
#####

; Druga
#############
#@         $.#
#            #
#            #
#            #
#            #
#############
XSB
start_in "$E2E_DIR/game" "$E2E_GAME_BIN" "$SHELF/szeroka.xsb" && wait_board
open_level_select
click_at 545 263 0.12
wait_still "the collection's level 2"
frame_after_input
shoot
second=$(board_hash)
hold_key r
wait_still "level 2 restarted"
frame_after_input
expect_eq "$(board_hash)" "$second" "the collection's picked level is at its start"
end_game_with_esc

e2e_end
