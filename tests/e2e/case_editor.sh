#!/bin/bash
# The level editor from play: E opens it on the level in play; a block and
# a target painted by mouse are saved by Ctrl+S into
# kolekcje/moje-plansze.xsb exactly as drawn, cut to the walls; Ctrl+C
# puts the same rows in the clipboard; P plays the level as drawn and,
# solved, goes back to the editor with it; a wall taken away by the keys
# alone opens the level, which is then
# refused with nothing written; Esc with changes asks, N leaves.
. "$(dirname "$0")/lib.sh"
e2e_begin

GAME="$E2E_DIR/game"
SAVED="$GAME/kolekcje/moje-plansze.xsb"
BAR="0 0 1020 30"

ctrl_key() {
    xdotool keydown ctrl keydown "$1" sleep 0.15 keyup "$1" keyup ctrl
}

# The middle of board cell (column, row).
cell_middle() { echo $(($1 * 60)) $(($2 * 60)); }

# Waits for the bar to change from the hash given.
wait_bar_change() {
    local before=$1 what=$2 i
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        shoot
        [ "$(crop_hash $BAR)" != "$before" ] && return 0
        sleep 0.2
    done
    fail "the bar never showed $what"
    return 1
}

# Waits for the board below the bar to show the picture given.
wait_board_is() {
    local want=$1 what=$2 i
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        shoot
        [ "$(board_hash)" = "$want" ] && return 0
        sleep 0.2
    done
    fail "timed out waiting for $what"
    return 1
}

# Ball, a floor cell, a block, a floor cell, a target; one row of floor.
level_file "/04444444/04625234/04222224/04444444"
progress_file "0.003 1 0 1"
start_game && wait_board
before=$(screen_hash)
hold_key e
wait_change "$before" "the editor"

hold_key 4
click_at $(cell_middle 3 3)
hold_key 3
click_at $(cell_middle 5 3)
point_at 500 700
wait_still "the painted cells"
drawn=$(board_hash)

bar=$(crop_hash $BAR)
ctrl_key s
for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
    [ -f "$SAVED" ] && break
    sleep 0.2
done
LEVEL=$'#######\n#@ $ .#\n# $ . #\n#######'
expect_eq "$(cat "$SAVED" 2>/dev/null)" $'Title: Moje plansze\n\n'"$LEVEL" "the saved collection"
wait_bar_change "$bar" "the word of the save"

ctrl_key c
copied=""
for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
    copied=$(xclip -selection clipboard -o 2>/dev/null)
    [ -n "$copied" ] && break
    sleep 0.2
done
expect_eq "$copied" "$LEVEL" "the level in the clipboard"

# Test play: the first block right twice, back, down, the second right
# twice; solved, the editor shows the level as drawn again.
hold_key p
for key in Right Right Right Left Left Left Down Right; do step $key; done
hold_key Right 0.1
wait_board_is "$drawn" "the editor after the level was solved"

# A wall taken away by the keys alone (the first arrow lights cell 2,2,
# the next moves the light onto the wall) opens the level: refused,
# nothing written.
cp "$SAVED" "$E2E_DIR/saved.before"
before=$(screen_hash)
hold_key Right
wait_change "$before" "the lit cell"
hold_key Left
hold_key 6
hold_key Return
hold_key Right
wait_still "the opened wall"
expect_eq "$(cell_hash 1 2)" "$(cell_hash 8 2)" "open ground where the wall was"
bar=$(crop_hash $BAR)
ctrl_key s
wait_bar_change "$bar" "the refusal"
cmp -s "$SAVED" "$E2E_DIR/saved.before" || fail "an open level was written: $(cat "$SAVED")"
ls "$GAME/kolekcje" | grep -v '^moje-plansze.xsb$' | grep -q . &&
    fail "something else was written: $(ls "$GAME/kolekcje")"

# Esc asks, since the change is not saved; N leaves for play.
bar=$(crop_hash $BAR)
hold_key Escape
wait_bar_change "$bar" "the question"
before=$(screen_hash)
hold_key n
wait_change "$before" "play again"
end_game_with_esc
expect_eq "$GAME_STATUS" 0 "exit code"
cmp -s "$SAVED" "$E2E_DIR/saved.before" || fail "leaving wrote the level"
e2e_end
