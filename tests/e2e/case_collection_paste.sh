#!/bin/bash
# Ctrl+V in play: clipboard text with no level only says so in the bar and
# saves nothing; text with a level is kept in kolekcje/ under its title and
# its first level starts at once. The list of collections (menu, W, K)
# shows it after the game's own levels, and Down and Enter open it.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box
GAME="$E2E_DIR/game"
BAR="200 0 360 30"  # the bar's middle, where the counters stand

# Fills the clipboard; xclip serves it from the background until another
# client takes the selection.
clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i 2>/dev/null
}

# One Ctrl+V, then the wait for the rectangle given to change. One press
# must do it: a paste that read the clipboard as it was before the last
# copy once needed a second press, which a retry here would hide.
paste_once() {
    local before i
    before=$(crop_hash "$@")
    xdotool keydown ctrl keydown v sleep 0.15 keyup v keyup ctrl
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        shoot
        [ "$(crop_hash "$@")" != "$before" ] && return 0
        sleep 0.2
    done
    fail "Ctrl+V changed nothing at $*"
    return 1
}

# A key on the nearly black pages of the level select and the list, given
# again while the page has not changed (a loaded machine can miss a short
# press, and a missed one did nothing), then the wait for the page to rest.
press_on_dark_page() {
    local key=$1 what=$2 before try i
    before=$(screen_hash)
    for try in 1 2 3 4 5; do
        hold_key "$key"
        for i in 1 2 3 4 5 6 7 8 9 10; do
            [ "$(screen_hash)" != "$before" ] && { wait_still_dark "$what"; return $?; }
            sleep 0.1
        done
    done
    fail "$key never brought $what"
    return 1
}

progress_file "0.003 1 0 1"
cp "$GAME/dane.txt" "$E2E_DIR/dane.before"
start_game && wait_board
own_board=$(board_hash)

clipboard "zwykły tekst, żadnej planszy"
paste_once $BAR
expect_eq "$(board_hash)" "$own_board" "plain text leaves the board"
[ -e "$GAME/kolekcje" ] && [ -n "$(ls -A "$GAME/kolekcje")" ] &&
    fail "plain text saved something: $(ls "$GAME/kolekcje")"

LEVEL=$'Title: Wklejona próba\n\n#####\n#@$.#\n#####\n'
clipboard "$LEVEL"
paste_once 0 40 1020 670
wait_still "the pasted level"
pasted_board=$(board_hash)
SAVED="$GAME/kolekcje/Wklejona-proba.xsb"
[ -f "$SAVED" ] || fail "no $SAVED: $(ls "$GAME/kolekcje" 2>&1)"
expect_eq "$(cat "$SAVED" 2>/dev/null)" "${LEVEL%$'\n'}" "the pasted text, kept as it was"
# Its one push: held until the box shows, since walls stop any more.
hold_key_during Right wait_colour $BOX_EDGE $GREEN "the pasted level solved"
hold_key_during Escape wait_exit
expect_eq "$GAME_STATUS" 0 "exit code"
expect_eq "$(cat "$GAME/kolekcje/Wklejona-proba.wyniki" 2>/dev/null)" "1 1 1 1 1" "its result"
cmp -s "$GAME/dane.txt" "$E2E_DIR/dane.before" || fail "dane.txt changed by a pasted collection"

# The list: the game's own levels, then the pasted collection.
start_game && wait_board
expect_eq "$(board_hash)" "$own_board" "a new start plays the game's own levels"
click_at 960 15
wait_colour 360 360 $GREEN "the menu"
hold_key w
wait_still_dark "the level select"
press_on_dark_page k "the list of collections"
press_on_dark_page Down "the second row chosen"
press_on_dark_page Return "the collection's level select"
click_at 500 263
wait_still "the collection's level 1"
expect_eq "$(board_hash)" "$pasted_board" "level 1 of the pasted collection is played"

# A second copy pasted in the list: one press keeps exactly that text, once
# (play, which the paste opens, once took the same press again).
clipboard $'Title: Druga\n\n######\n#@$ .#\n######\n'
click_at 960 15
wait_colour 360 360 $GREEN "the menu"
hold_key w
wait_still_dark "the level select"
press_on_dark_page k "the list of collections"
paste_once 0 40 1020 670
wait_still "the second pasted level"
expect_eq "$(ls "$GAME/kolekcje" | grep -c '\.xsb$')" 2 "one new file for one Ctrl+V: $(ls "$GAME/kolekcje")"
[ -f "$GAME/kolekcje/Druga.xsb" ] || fail "no Druga.xsb: $(ls "$GAME/kolekcje")"
end_game_with_esc
expect_eq "$GAME_STATUS" 0 "exit code"
e2e_end
