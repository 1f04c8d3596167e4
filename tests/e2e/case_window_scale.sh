#!/bin/bash
# The window at other sizes: the picture scales uniformly and centred with
# black bars; the bar's MENU button and the level select are clicked at
# their scaled places; a box that waits for a key follows a resize; the
# size is kept in okno.txt for the next run; ekran.png stays 1020 x 710.
# With a window manager: F11 fills the screen and F11 again gives the
# window back, in play and in the menu, and a game kept in full screen
# shows its title scaled.
E2E_SCREEN=2200x1600
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111          # the frame the game draws round its boxes
MENU_BUTTON="960 15"       # the bar's MENU button
MENU_EDGE="360 360"        # on the left edge of the menu box
LEVEL_1="500 263"          # level 1's plate in the level select
BACK_BUTTON="700 450"      # "Powrót do gry"
PREVIEW="90 200 370 270"   # the window's part of the scaled board
# Level 2 is told from level 1 by the ball's place: (2,2) against (5,3).
# Level 3 is there so that the menu shows its box at level 2.
level_file "/0444444/0465324/0444444" "/0444444/0422224/0423564/0444444" \
    "/0444444/0465324/0444444"
progress_file "0.003 1 0 2"

# The view of the window's size "W H": scale, left and top, as the game
# fits the 1020 x 710 picture in it.
SCALE=1 LEFT=0 TOP=0
fit_view() {
    read -r SCALE LEFT TOP < <(awk -v w="$1" -v h="$2" 'BEGIN {
        s = w / 1020 < h / 710 ? w / 1020 : h / 710
        printf "%s %d %d\n", s, (w - int(1020 * s + 0.5)) / 2, (h - int(710 * s + 0.5)) / 2 }')
}
# Window pixel "X Y" of the game's pixel (x, y) in the current view.
at() { awk -v x="$1" -v y="$2" -v s="$SCALE" -v l="$LEFT" -v t="$TOP" \
    'BEGIN { printf "%d %d\n", l + x * s, t + y * s }'; }
# A rectangle "x y w h" of the game's picture in the current view.
scaled_rect() { awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v s="$SCALE" -v l="$LEFT" -v t="$TOP" \
    'BEGIN { printf "%d %d %d %d\n", l + x * s + 1, t + y * s + 1, w * s - 2, h * s - 2 }'; }

# Window size as the screenshot has it, "WxH".
shot_size() { identify -format '%wx%h' "${1:-$E2E_DIR/shot.png}" 2>/dev/null; }

# Points of the board at rest, "x y r,g,b", read off the picture at scale 1:
# a wall, a floor cell and the MENU button. Until the game draws at a new
# size the window keeps the picture of the old one, which may well show a
# wall where this one has a wall, but not all three in their places.
PROBES=()
read_probes() {
    local p
    PROBES=()
    for p in "60 60" "120 120" "$MENU_BUTTON"; do
        PROBES+=("$p $(pixel $p)")
    done
}

# Waits until the window has the size given and every probe after the
# description, "x y r,g,b" for a pixel of the game's picture, shows near
# its colour at its scaled place.
wait_scaled() {
    local size=$1 what=$2 i p x y want missed=""
    shift 2
    fit_view "${size%x*}" "${size#*x}"
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        shoot
        if [ "$(shot_size)" = "$size" ]; then
            missed=""
            for p in "$@"; do
                read -r x y want <<<"$p"
                colour_near "$(pixel $(at "$x" "$y"))" "$want" ||
                    { missed="($x,$y) is $(pixel $(at "$x" "$y")), not $want"; break; }
            done
            [ -z "$missed" ] && return 0
        fi
        sleep 0.2
    done
    fail "$what: in the $size window ${missed:-the size is $(shot_size)}"
    return 1
}

# The board at rest at the window size's scale.
wait_scaled_board() { wait_scaled "$1" "$2" "${PROBES[@]}"; }

resize_to() {
    xdotool windowsize "$WINDOW" "$1" "$2"
    wait_scaled_board "$1x$2" "the window resized to $1x$2"
}

start_game && wait_board
read_probes
WALL_CELL=$(cell_hash 1 1)
BOARD=$(board_hash)
[ -e "$E2E_DIR/game/okno.txt" ] && fail "okno.txt written without a change"

resize_to 1530 1065
# Twice the size and 100 rows taller: bars of 50 above and below.
resize_to 2040 1520
expect_eq "$(pixel 1000 10)" "0,0,0" "the bar above the picture"
expect_eq "$(pixel 1000 1510)" "0,0,0" "the bar below the picture"

click_at $(at $MENU_BUTTON)
wait_scaled 2040x1520 "the menu opened by a scaled click" "$MENU_EDGE $GREEN"
# The menu drew itself once and waits for a key: a new size shows it again.
xdotool windowsize "$WINDOW" 1530 1065
wait_scaled 1530x1065 "the menu after a resize" "$MENU_EDGE $GREEN"
# Keys go to the window under the pointer, which the smaller window left.
point_at 500 600
hold_key w
wait_still_dark "the level select at one and a half times"
blank_preview=$(crop_hash $(scaled_rect $PREVIEW))
point_at $(at $LEVEL_1)
wait_still_dark "the preview of level 1"
expect_ne "$(crop_hash $(scaled_rect $PREVIEW))" "$blank_preview" "the preview at its scaled place"
click_at $(at $BACK_BUTTON)
wait_scaled_board 1530x1065 "the board faded in after the back button"
wait_still "the board after the level select"

end_game_with_esc
expect_progress "0.003 1 0 2"
expect_eq "$(shot_size "$E2E_DIR/game/ekran.png")" "1020x710" "ekran.png size"
expect_eq "$(board_hash "$E2E_DIR/game/ekran.png")" "$BOARD" "ekran.png shows the board as at scale 1"
expect_eq "$(cat "$E2E_DIR/game/okno.txt")" "$(printf 'pelny_ekran 0\nrozmiar 1530 1065')" "okno.txt"

# The next run opens at the kept size.
start_game && wait_still "the board at the kept size"
expect_eq "$(shot_size)" "1530x1065" "the window opens at the kept size"
end_game_with_esc

# Full screen needs a window manager to grant it.
rm -f "$E2E_DIR/game/okno.txt"
openbox >/dev/null 2>&1 &
OPENBOX_PID=$!
trap 'kill $OPENBOX_PID 2>/dev/null; e2e_cleanup' EXIT
start_game && wait_board
hold_key F11
wait_scaled_board 2200x1600 "the board in full screen"
hold_key F11
wait_scaled_board 1020x710 "the board back in the window"
wait_still "the window at rest"
expect_eq "$(cell_hash 1 1)" "$WALL_CELL" "the window shows the board as before"
# F11 works on the screens that wait for a key, and keeps what they show.
click_at $MENU_BUTTON
wait_colour $MENU_EDGE "$GREEN" "the menu at scale 1"
hold_key F11
wait_scaled 2200x1600 "the menu in full screen" "$MENU_EDGE $GREEN"
hold_key F11
wait_scaled 1020x710 "the menu back in the window" "$MENU_EDGE $GREEN"
hold_key Return
wait_colour $MENU_EDGE "!$GREEN" "the menu to go"
end_game_with_esc
expect_eq "$GAME_STATUS" 0 "exit code after full screen"
[ -e "$E2E_DIR/game/okno.txt" ] && fail "okno.txt written though the window is as it was"

# Kept in full screen, the game opens there and its title is drawn at the
# screen's scale: "D O D U V E Z A" over its rule and the line below take
# 208 x 46 pixels at scale 1 and some 450 x 100 here (the dimmer line shows
# later in the fade). The title alone, not yet the board, is a short box
# once the black round it is trimmed.
printf 'pelny_ekran 1\n' >"$E2E_DIR/game/okno.txt"
start_game
title_box=""
for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
    shoot
    if [ "$(shot_size)" = 2200x1600 ]; then
        title_box=$(convert "$E2E_DIR/shot.png" -fuzz 3% -trim -format '%w %h' info: 2>/dev/null)
        read -r tw th <<<"${title_box:-0 0}"
        [ "$tw" -gt 100 ] && [ "$th" -le 300 ] && break
    fi
    sleep 0.1
done
read -r tw th <<<"${title_box:-0 0}"
[ "$tw" -ge 350 ] && [ "$th" -le 300 ] ||
    fail "the title in full screen: trimmed to $title_box, not some 450 wide"
wait_scaled_board 2200x1600 "the board after a full-screen start"
hold_key F11
wait_scaled_board 1020x710 "the window after a full-screen start"
end_game_with_esc
expect_eq "$GAME_STATUS" 0 "exit code after a full-screen start"
expect_eq "$(cat "$E2E_DIR/game/okno.txt")" "$(printf 'pelny_ekran 0\nrozmiar 1020 710')" "okno.txt after leaving full screen"
e2e_end
