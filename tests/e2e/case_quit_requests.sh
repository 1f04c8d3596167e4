#!/bin/bash
# Ends that come from outside the game lose nothing: the window's close
# button (in play and in the menu) and SIGTERM end it through its normal
# shutdown: screenshot, save, the record on standard output, exit code 0.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the menu box
CLOSE_WINDOW=${E2E_CLOSE_WINDOW:?}

# Two levels, so the menu box shows at level 1.
L1="/0444444/0465324/0425324/0444444"
L2="/0444444/0422224/0423564/0444444"
level_file "$L1" "$L2"

expect_normal_shutdown() {
    expect_progress "$1"
    [ -s "$E2E_DIR/game/ekran.png" ] || fail "$2: no ekran.png"
    rm -f "$E2E_DIR/game/ekran.png"
}

# The close button in play.
progress_file "0.003 1 0 2"
start_game && wait_board
"$CLOSE_WINDOW" "$WINDOW" || fail "close request not sent"
wait_exit
expect_normal_shutdown "0.003 1 0 2" "close in play"

# The close button while the menu waits for its keys (the menu box shows
# only before the last level).
progress_file "0.003 1 0 1"
start_game && wait_board
click_at 960 15
wait_colour $BOX_EDGE $GREEN "the menu"
"$CLOSE_WINDOW" "$WINDOW" || fail "close request not sent"
wait_exit
expect_normal_shutdown "0.003 1 0 1" "close in the menu"

# SIGTERM in play, as at logout.
progress_file "0.003 1 0 2"
start_game && wait_board
kill -TERM "$GAME_PID"
wait_exit
expect_normal_shutdown "0.003 1 0 2" "SIGTERM in play"

e2e_end
