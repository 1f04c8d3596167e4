#!/bin/bash
# Help when stuck: H makes the next push of a solution as ordinary moves
# (counted, undone, redone), a level solved with help keeps no result; a
# push into a dead corner is marked and an undo clears the mark, H there
# moves nothing; Esc during a search ends the game at once, saved, and a
# search that finds nothing in time says so.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box
RED=220,30,30       # the cross over a lost block

# The bar's middle, where the counters stand and the messages replace them.
bar_hash() { crop_hash 160 0 450 30 "${1:-}"; }

# Waits until the bar's middle differs from the hashes given (the last
# argument says what is waited for).
wait_bar_change() {
    local what=${*: -1} i h known
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        shoot && h=$(bar_hash) && known=0
        for before in "${@:1:$#-1}"; do [ "$h" = "$before" ] && known=1; done
        [ "$known" = 0 ] && return 0
        sleep 0.1
    done
    fail "timed out waiting for $what"
    return 1
}

# Two blocks: (4,2) one push from its target (5,2), (3,4) two from (5,4).
TWO="/04444444/04625324/04222224/04252324/04444444"
# A block at (4,3) that one push right sends into the dead column 5.
CORNER="/0444444/0462224/0422524/0432224/0444444"
# Five blocks in a cluttered room with no solution that the quick checks
# see: the search runs to its time limit.
HOPELESS="/044444444444444/042222223222244/042322225222524/042222252222244/042222522222424/042232326223224/043222222522524/042422242242224/044444444444444"

# --- H pushes, as ordinary moves; the level solved with help keeps no result.
level_file "$TWO" "$TWO"
progress_file "0.003 1 0 1"
start_game && wait_board
start=$(screen_hash)
counters=$(bar_hash)
hold_key h
wait_still "the hint's walk and push"
expect_ne "$(bar_hash)" "$counters" "the counters show the hint's moves"
after_hint=$(screen_hash)
expect_ne "$after_hint" "$start" "H moved the ball and a block"
for i in 1 2 3 4 5 6 7 8; do
    [ "$(screen_hash)" = "$start" ] && break
    hold_key BackSpace "$UNDO_HOLD"; wait_still "an undo of the hint"
done
expect_eq "$(screen_hash)" "$start" "BackSpace takes the hint's moves back one by one"
for i in 1 2 3 4 5 6 7 8; do
    [ "$(screen_hash)" = "$after_hint" ] && break
    hold_key space "$UNDO_HOLD"; wait_still "a redo of the hint"
done
expect_eq "$(screen_hash)" "$after_hint" "Space redoes them"
for i in 1 2 3 4; do
    shoot
    colour_near "$(pixel $BOX_EDGE)" "$GREEN" && break
    hold_key h
    wait_still "the next hint"
done
wait_colour $BOX_EDGE $GREEN "the level-complete box after following the hints"
hold_key_during Escape wait_exit
[ -e "$E2E_DIR/game/wyniki.txt" ] && fail "a level solved with hints entered wyniki.txt"
expect_progress "0.003 1 0 1"

# --- A lost push: the mark and the message, H moves nothing, undo clears.
level_file "$CORNER" "$CORNER"
progress_file "0.003 1 0 1"
start_game && wait_board
# Clicks (each taken from the event queue) walk down and right, then push
# the block: a loaded machine can miss a short arrow press between polls.
click_at 120 180; wait_still "the walk down"
click_at 180 180; wait_still "the walk right"
point_at 500 600; wait_still "the pointer off the board"
counters=$(bar_hash)
click_at 240 180; wait_still "the push"
point_at 500 600; wait_still "the pointer off the board"
shoot
expect_colour_near "$(pixel 300 180)" "$RED" "the block pushed into the dead column is marked"
expect_ne "$(bar_hash)" "$counters" "the bar says the block is stuck"
lost=$(board_hash)
stuck_bar=$(bar_hash)
hold_key h
wait_bar_change "$stuck_bar" "$counters" "the message that the level cannot be solved"
wait_still "the message"
expect_eq "$(board_hash)" "$lost" "H in a lost position moves nothing"
hold_key BackSpace "$UNDO_HOLD"; wait_still "the undo of the lost push"
colour_near "$(pixel 300 180)" "$RED" && fail "the mark stays after the undo"
colour_near "$(pixel 240 180)" "$RED" && fail "the block back on (4,3) is marked"
expect_eq "$(bar_hash)" "$counters" "the undo brings the counters back"
end_game_with_esc
expect_progress "0.003 1 0 1"

# --- Esc during a search ends the game at once, everything saved.
level_file "$HOPELESS" "$HOPELESS"
progress_file "0.003 1 0 1"
start_game && wait_board
counters=$(bar_hash)
hold_key h
wait_bar_change "$counters" "the searching message"
began=$(date +%s.%N)
end_game_with_esc
took=$(awk -v a="$began" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
awk -v t="$took" 'BEGIN { exit !(t < 5) }' || fail "Esc during a search took $took s"
expect_progress "0.003 1 0 1"

# --- The search gives up after its time and says so; nothing moves.
start_game && wait_board
counters=$(bar_hash)
board=$(board_hash)
hold_key h
wait_bar_change "$counters" "the searching message"
wait_bar_change "$(bar_hash)" "the message that no hint was found"
expect_ne "$(bar_hash)" "$counters" "a message stands after the search"
expect_eq "$(board_hash)" "$board" "a search without an answer moves nothing"
end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
