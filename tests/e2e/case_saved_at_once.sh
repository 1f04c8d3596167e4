#!/bin/bash
# A solved level is saved the moment the next one appears, so even kill -9
# keeps it; and holding S costs the processor no more than play at rest.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box

# Level 1: two blocks for two targets (Right; Left, Down, Right).
L1="/0444444/0465324/0425324/0444444"
L2="/0444444/0422224/0423564/0444444"
level_file "$L1" "$L2"

# Processor time while S is held: S acts once per press, and the game goes
# on drawing its frames at rest as it does with no key held, so the share
# of a core is the same as at rest.
progress_file "0.003 1 0 1"
start_game && wait_board
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
share_over() {   # share of one core over the next $1 seconds
    local before after start end
    before=$(ticks); start=$(date +%s.%N)
    sleep "$1"
    after=$(ticks); end=$(date +%s.%N)
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v a="$start" -v b="$end" \
        'BEGIN { printf "%.3f", t / hz / (b - a) }'
}
at_rest=$(share_over 2)
xdotool keydown s sleep 0.5
held=$(share_over 2)
xdotool keyup s
e2e_log "processor time at rest: $at_rest of one core; with S held: $held"
awk -v s="$held" -v r="$at_rest" 'BEGIN { exit !(s < 1.5 * r + 0.1) }' ||
    fail "holding S uses $held of a core, at rest $at_rest"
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
