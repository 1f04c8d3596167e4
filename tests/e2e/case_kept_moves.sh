#!/bin/bash
# Moves kept and played again: a level solved by keys leaves its moves in
# rozwiazania.txt, and O in the level select replays them to the solved
# board without touching a kept file; Ctrl+V of moves in the run-length
# form solves the level in play; F5 keeps a position that F9 brings back
# after another move; a level left by Esc starts fresh next time, F9
# brings back where it was left, and BackSpace undoes its last move.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box
GAME="$E2E_DIR/game"

clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i 2>/dev/null
}

# Level 1: a step and a push to the right (rR). Level 2: the ball at
# (2,2), its block at (3,3) and the target at (5,3): dRR solves it, and
# the row above the block is free to walk. A third level keeps the ending
# away from level 2.
L1="/0444444/0462534/0444444"
L2="/04444444/04622224/04252324/04444444"
level_file "$L1" "$L2" "$L1"
progress_file "0.003 1 0 1"

start_game && wait_board
step Right
hold_key Right 0.1
wait_colour $BOX_EDGE $GREEN "level 1 solved by keys"
solved=$(cell_hash 5 2)
ball_at_end=$(cell_hash 4 2)
hold_key_during Escape wait_exit
expect_eq "$(cat "$GAME/rozwiazania.txt" 2>/dev/null)" "1 rR" "the solution kept"
expect_eq "$(cat "$GAME/wyniki.txt" 2>/dev/null)" "1 2 1 2 1" "its result"

# O on level 1 in the level select: the replay ends on the solved board,
# and Esc goes back to the level select with every kept file as it was.
for f in wyniki.txt rozwiazania.txt dane.txt; do cp "$GAME/$f" "$E2E_DIR/$f.before"; done
start_game && wait_board
click_at 960 15
wait_colour $BOX_EDGE $GREEN "the menu"
hold_key w
wait_still_dark "the level select"
point_at 500 263
wait_still_dark "level 1 lit"
hold_key o
wait_still "the replay's end"
expect_eq "$(cell_hash 5 2)" "$solved" "the replay pushes the block onto its target"
expect_eq "$(cell_hash 4 2)" "$ball_at_end" "the ball where the solution left it"
colour_near "$(pixel $BOX_EDGE)" $GREEN && fail "a replay shows the level-complete box"
hold_key Escape
wait_still_dark "the level select again"
hold_key_during Escape wait_exit
for f in wyniki.txt rozwiazania.txt dane.txt; do
    cmp -s "$GAME/$f" "$E2E_DIR/$f.before" || fail "$f changed by a replay"
done
[ -e "$GAME/pozycje.txt" ] && fail "a replay kept a position: $(cat "$GAME/pozycje.txt")"

# Ctrl+V of moves on level 2 (reached: the progress stands there).
progress_file "0.003 1 0 2"
start_game && wait_board
fresh=$(board_hash)
clipboard "d2R"
xdotool keydown ctrl keydown v sleep 0.15 keyup v keyup ctrl
wait_colour $BOX_EDGE $GREEN "level 2 solved by pasted moves"
hold_key_during Escape wait_exit
expect_eq "$(sed -n 2p "$GAME/wyniki.txt")" "2 3 2 3 2" "the pasted moves' result"
expect_eq "$(sed -n 2p "$GAME/rozwiazania.txt")" "2 dRR" "the pasted moves kept as played"

# F5, a move, F9: the F5 position.
start_game && wait_board
step Right
hold_key F5
wait_still "F5"
kept=$(board_hash)
step Right
expect_ne "$(board_hash)" "$kept" "a move after F5"
hold_key F9
wait_still "F9"
expect_eq "$(board_hash)" "$kept" "F9 brings back the F5 position"
step Right
left=$(board_hash)
end_game_with_esc
expect_eq "$(cat "$GAME/pozycje.txt" 2>/dev/null)" $'2 r\n2+ rr' "the positions kept"

# A new start is fresh; F9 brings back where the level was left, and
# BackSpace undoes its last move.
start_game && wait_board
expect_eq "$(board_hash)" "$fresh" "level 2 starts fresh"
hold_key F9
wait_still "F9 after a new start"
expect_eq "$(board_hash)" "$left" "F9 brings back where the level was left"
hold_key BackSpace "$UNDO_HOLD"
wait_still "BackSpace"
expect_eq "$(board_hash)" "$kept" "BackSpace undoes the last move brought back"
end_game_with_esc
e2e_end
