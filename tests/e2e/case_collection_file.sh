#!/bin/bash
# A collection in the common text format, played from a file named on the
# command line: a block that starts on a target counts and can be pushed
# on with the rest, a level whose blocks all start on targets is solved at
# once, the results go to the collection's own file, and dane.txt and
# wyniki.txt stay exactly as they were. A file that cannot be played stops
# the game before anything is opened or written.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111   # the frame the game draws round its boxes
BOX_EDGE="360 360"  # on the left edge of the level-complete box
GAME="$E2E_DIR/game"
SHELF="$E2E_DIR/shelf"
mkdir -p "$SHELF"

# moje.xsb, level 1: one block already on a target, one to push on with
# three steps to the right (a move and two pushes); level 2 keeps level 1
# from being the last; a third, without a ball, is left out. gotowa.xsb:
# its only block starts on its target.
cat >"$SHELF/moje.xsb" <<'EOF'
Title: Moje plansze

; Pierwsza
#######
#@ $ .#
#  *  #
#######

; Druga
#####
#@$.#
#####

; Bez kulki
#####
# $.#
#####
EOF
printf '#####\n#@* #\n#####\n' >"$SHELF/gotowa.xsb"
progress_file "0.003 1 0 3"
printf '1 10 2 12 1\n' >"$GAME/wyniki.txt"
cp "$GAME/dane.txt" "$E2E_DIR/dane.before"
cp "$GAME/wyniki.txt" "$E2E_DIR/wyniki.before"

start_in "$GAME" "$E2E_GAME_BIN" "$SHELF/moje.xsb" && wait_board
move Right
move Right
colour_near "$(pixel $BOX_EDGE)" $GREEN &&
    fail "the block that started on a target alone counts as solved"
move Right
wait_colour $BOX_EDGE $GREEN "the level-complete box of level 1"
hold_key_during Escape wait_exit
expect_eq "$GAME_STATUS" 0 "exit code"
expect_eq "$(cat "$SHELF/moje.wyniki" 2>/dev/null)" "1 3 2 3 2" "level 1's result, beside the collection"

# A level whose blocks all start on targets is solved as it starts.
start_in "$GAME" "$E2E_GAME_BIN" "$SHELF/gotowa.xsb" &&
    wait_colour $BOX_EDGE $GREEN "the box of a level solved as it starts"
hold_key_during Escape wait_exit
expect_eq "$GAME_STATUS" 0 "exit code"
expect_eq "$(cat "$SHELF/gotowa.wyniki" 2>/dev/null)" "1 0 0 0 0" "its result"
cmp -s "$GAME/dane.txt" "$E2E_DIR/dane.before" || fail "dane.txt changed by a collection"
cmp -s "$GAME/wyniki.txt" "$E2E_DIR/wyniki.before" || fail "wyniki.txt changed by a collection"

# The level select of that file: solved level 1 lit, its replay button
# stands clear of the line naming the level left out.
LEFT_OUT_ORANGE='rgb(200,140,100)'
REPLAY_BUTTON="340x24+120+594"
start_in "$GAME" "$E2E_GAME_BIN" "$SHELF/moje.xsb" && wait_board
click_at 960 15
wait_colour $BOX_EDGE $GREEN "the menu"
hold_key w
wait_still_dark "the level select"
point_at 500 263
wait_still_dark "level 1 lit"
orange=$(convert "$E2E_DIR/shot.png" -crop "$REPLAY_BUTTON" +repage -fuzz 6% \
    -fill white -opaque "$LEFT_OUT_ORANGE" -fill black +opaque white \
    -format '%[fx:mean>0]' info:)
expect_eq "$orange" 0 "left-out text inside the replay button"
end_game_with_esc

# Files that cannot be played: one line naming the file, status 2, and no
# file of the player's folder made or changed.
printf 'Title: bez planszy\n\nzwykły tekst\n' >"$SHELF/tekst.xsb"
printf '####\n#@$#\n####\n' >"$SHELF/zamknieta.xsb"
before=$(cd "$GAME" && ls -l --time-style=full-iso | md5sum)
for bad in "$SHELF/brak.xsb" "$SHELF/tekst.xsb" "$SHELF/zamknieta.xsb" "$SHELF"; do
    (cd "$GAME" && exec "$E2E_GAME_BIN" "$bad" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr")
    expect_eq "$?" 2 "exit status for $bad"
    expect_eq "$(wc -l <"$E2E_DIR/stderr")" 1 "one line for $bad"
    grep -qF "$bad" "$E2E_DIR/stderr" || fail "the line does not name $bad: $(cat "$E2E_DIR/stderr")"
    expect_eq "$(cat "$E2E_DIR/stdout")" "" "nothing on standard output for $bad"
done
expect_eq "$(cd "$GAME" && ls -l --time-style=full-iso | md5sum)" "$before" "the game's folder after the bad files"
e2e_end
