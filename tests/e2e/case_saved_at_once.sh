#!/bin/bash
# A solved level is saved the moment the next one appears, so even kill -9
# keeps it; and while S is held the game rests instead of spinning a core.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box

# Level 1: two blocks for two targets (Right; Left, Down, Right).
L1="/0444444/0465324/0425324/0444444"
L2="/0444444/0422224/0423564/0444444"
level_file "$L1" "$L2"

# Processor time while S is held: the game waits for the key to come up.
# The game is in that wait a frame after the press; the hold before the
# measurement leaves it ample time to get there.
progress_file "0.003 1 0 1"
start_game && wait_board
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
xdotool keydown s sleep 0.5
before=$(ticks); start=$(date +%s.%N)
sleep 2
after=$(ticks); end=$(date +%s.%N)
xdotool keyup s
share=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v a="$start" -v b="$end" \
    'BEGIN { printf "%.3f", t / hz / (b - a) }')
e2e_log "processor time while S is held: $share of one core"
awk -v s="$share" 'BEGIN { exit !(s < 0.2) }' ||
    fail "the wait for S to come up uses $share of a core"
wait_still "the speed change"
end_game_with_esc
expect_progress "0.002 2 0 1"

# kill -9 as soon as the next level shows: it is saved already.
progress_file "0.003 1 0 1"
start_game && wait_board
for key in Right Left Down Right; do
    step "$key"
done
wait_colour $BOX_EDGE $GREEN "the level-complete box"
hold_key_during Return wait_colour $BOX_EDGE "!$GREEN" "the box to go"
wait_still "level 2"
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
expect_eq "$(read_progress)" "0.003 1 0 2" "dane.txt after kill -9 on level 2"
e2e_end
