#!/bin/bash
# The bar's buttons light exactly while the pointer is inside their zones
# (INFO x 751-799, REPLAY 831-909, MENU 933-987, all y 6-24), one pixel
# outside stays dark, and a press just outside INFO does nothing.
. "$(dirname "$0")/lib.sh"
e2e_begin

STRIP="750 6 240 22"   # the three buttons

level_file "/0444444/0465324/0444444"
progress_file "0.003 1 0 1"
start_game && wait_board
dark=$(crop_hash $STRIP)

declare -A lit
# Every row lights or darkens a button against the row before, so each
# waits for that change rather than for a still screen that may be stale.
while read -r x y zone <&3; do
    before=$(screen_hash)
    point_at "$x" "$y"
    wait_change "$before" "the pointer at $x,$y"
    strip=$(crop_hash $STRIP)
    if [ "$zone" = "-" ]; then
        expect_eq "$strip" "$dark" "no button lit with the pointer at $x,$y"
    elif [ -z "${lit[$zone]:-}" ]; then
        expect_ne "$strip" "$dark" "$zone lit with the pointer at $x,$y"
        lit[$zone]=$strip
    else
        expect_eq "$strip" "${lit[$zone]}" "$zone lit with the pointer at $x,$y"
    fi
done 3<<'ZONES'
751 15 INFO
750 15 -
799 15 INFO
800 15 -
775 6 INFO
775 5 -
775 24 INFO
775 25 -
831 15 REPLAY
830 15 -
909 15 REPLAY
910 15 -
933 15 MENU
932 15 -
987 15 MENU
988 15 -
ZONES
expect_ne "${lit[INFO]}" "${lit[REPLAY]}" "INFO and REPLAY light differently"
expect_ne "${lit[REPLAY]}" "${lit[MENU]}" "REPLAY and MENU light differently"

# A press one pixel left of INFO: no info box. One xdotool run moves and
# presses, so the game sees the press only with the pointer there.
xdotool mousemove --window "$WINDOW" 750 15 mousedown 1
frame_after_input
shoot
colour_near "$(pixel 300 360)" 111,222,111 && fail "a press beside INFO shows the info box"
expect_eq "$(crop_hash $STRIP)" "$dark" "no button lit with the left button held beside INFO"
xdotool mouseup 1

end_game_with_esc
expect_progress "0.003 1 0 1"
e2e_end
