#!/bin/bash
# The game starts at the saved level, ends on Esc with exit code 0, echoes
# the record and saves it scrambled; a first start begins at level 1.
. "$(dirname "$0")/lib.sh"
e2e_begin

# Level 2's ball stands one cell further right than level 1's.
level_file "/0444444/0462532/0444444" "/0444444/0426532/0444444"
progress_file "0.003 1 0 2"
start_game && wait_board
shoot
ball=$(cell_hash 3 2)
expect_eq "$(cell_hash 2 2)" "$(cell_hash 6 2)" "resumed at level 2 (level 1's start is bare floor)"
expect_ne "$ball" "$(cell_hash 6 2)" "the ball stands on level 2's start"
end_game_with_esc
expect_progress "0.003 1 0 2"
[ -s "$E2E_DIR/game/ekran.png" ] || fail "no ekran.png"
expect_eq "$(cell_hash 3 2 "$E2E_DIR/game/ekran.png")" "$ball" "ekran.png is the last frame"

# First start: no dane.txt at all.
rm -f "$E2E_DIR/game/dane.txt"
start_game && wait_board
end_game_with_esc
expect_progress "0.002 2 0 1"
e2e_end
