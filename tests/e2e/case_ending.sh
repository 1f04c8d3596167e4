#!/bin/bash
# Solving the last level reached when it is the file's last: the ending
# covers the window with walls, the record starts over at level 1 and
# speed 2 (the sound setting kept), and Enter begins level 1.
. "$(dirname "$0")/lib.sh"
e2e_begin

# Level 1's ball at (2,2); level 2's at (5,3), one push left solves it.
level_file "/0444444/0465324/0444444" "/0444444/0422224/0423564/0444444"

solve_level_2() {
    start_game && wait_board
    ball=$(cell_hash 5 3)
    wall=$(cell_hash 1 3)
    hold_key Left 0.1
    wait_still "the ending"
    # Cell (16,11) is ground on the board; the wipe leaves a wall there
    # (the picture and the texts stay clear of that corner).
    expect_eq "$(cell_hash 16 11)" "$wall" "the ending's wall wipe"
    colour_near "$(pixel 360 360)" 111,222,111 &&
        fail "the level-complete box shows instead of the ending"
}

progress_file "0.001 3 0 2"
solve_level_2
end_game_with_esc
expect_progress "0.002 2 0 1"

progress_file "0.001 3 1 2"
solve_level_2
ending=$(screen_hash)
hold_key_during Return wait_change "$ending" "level 1 after the ending"
expect_eq "$(cell_hash 2 2)" "$ball" "level 1 starts with its ball at (2,2)"
level1=$(screen_hash)
hold_key BackSpace "$UNDO_HOLD"; wait_still "BackSpace on level 1"
expect_eq "$(screen_hash)" "$level1" "level 2's push cannot be undone on level 1"
end_game_with_esc
expect_progress "0.002 2 1 1"
e2e_end
