#!/bin/bash
# The saves come before anything that can cost them: a SIGKILL that
# follows a SIGTERM closely, and a standard output whose reader has gone
# (doduveza | tee log, the terminal closed), both find dane.txt saved; an
# ekran.png that cannot be written is said in one line and costs nothing.
. "$(dirname "$0")/lib.sh"
e2e_begin

level_file "/0444444/0465324/0444444"

# SIGTERM, then SIGKILL before the screenshot and the closing fade could
# be through: the progress (S pressed: speed 2) is saved all the same.
progress_file "0.003 1 0 1"
start_game && wait_board
hold_key s
frame_after_input
kill -TERM "$GAME_PID"
sleep 0.4
kill -KILL "$GAME_PID" 2>/dev/null
wait_exit
expect_eq "$(read_progress)" "0.002 2 0 1" "saved before a kill that follows SIGTERM"
[ -e "$E2E_DIR/game/xh.txt" ] && fail "xh.txt left behind"

# Standard output a pipe that nobody reads: the record line cannot be
# written, and the game still saves and ends normally.
progress_file "0.003 1 0 1"
start_in "$E2E_DIR/game" bash -c '"$0" | true; exit "${PIPESTATUS[0]}"' "$E2E_GAME_BIN" &&
    wait_board
hold_key s
frame_after_input
end_game_with_esc
expect_eq "${GAME_STATUS:-}" 0 "exit code with the output gone"
expect_eq "$(read_progress)" "0.002 2 0 1" "saved with the output gone"

# A folder named ekran.png stands where the picture goes (root, as CI
# runs, writes through any file mode): the game says so and still saves.
progress_file "0.003 1 0 1"
rm -f "$E2E_DIR/game/ekran.png"
mkdir "$E2E_DIR/game/ekran.png"
start_game && wait_board
hold_key s
frame_after_input
end_game_with_esc
expect_eq "${GAME_STATUS:-}" 0 "exit code without ekran.png"
expect_eq "$(read_progress)" "0.002 2 0 1" "saved without ekran.png"
expect_eq "$(grep -c 'cannot write ekran.png' "$E2E_DIR/stderr")" 1 "the line naming ekran.png"
rmdir "$E2E_DIR/game/ekran.png"
e2e_end
