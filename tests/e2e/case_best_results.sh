#!/bin/bash
# Best results: a solved level's fewest moves and pushes land in
# wyniki.txt as soon as the box shows (Esc there keeps them), a worse
# solution leaves the line as it was, and the level select shows it.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box

# Level 1: ball (2,2), floor, block (4,2), target (5,2), with a free row
# under it: Right Right solves it in 2 moves and 1 push, Down Right Up
# Right in 4 moves and 1 push. Level 2 keeps level 1 from being the last.
L1="/04444444/04625324/04222224/04444444"
level_file "$L1" "$L1"
progress_file "0.003 1 0 1"

solve() {
    local key
    for key in "$@"; do step "$key"; done
    wait_colour $BOX_EDGE $GREEN "the level-complete box"
    hold_key_during Escape wait_exit
}

start_game && wait_board
[ -e "$E2E_DIR/game/wyniki.txt" ] && fail "no result before a level is solved"
solve Right Right
expect_eq "$(cat "$E2E_DIR/game/wyniki.txt")" "1 2 1 2 1" "the solution's line"

start_game && wait_board
solve Down Right Up Right
expect_eq "$(cat "$E2E_DIR/game/wyniki.txt")" "1 2 1 2 1" "a worse solution leaves the line"
[ -e "$E2E_DIR/game/wyniki.txt.new" ] && fail "wyniki.txt.new left behind"

# The level select shows the record under the preview of level 1.
start_game && wait_board
click_at 960 15
hold_key w
wait_still_dark "the level select"
point_at 500 263
wait_still_dark "the preview of level 1"
lit=$(convert "$E2E_DIR/shot.png" -crop 300x30+140+508 +repage -format '%[fx:int(255*maxima)]' info: 2>/dev/null)
[ "${lit:-0}" -gt 100 ] || fail "the record shows under the preview (brightest $lit)"
end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
