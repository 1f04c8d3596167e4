#!/bin/bash
# Screenshots for docs/, taken of the real game: the build's run folder in
# a private X server, played with xdotool through the end-to-end harness.
#
#   packaging/make_screenshots.sh [BUILD_DIR]     (default: build)
#
# Writes docs/play.png (a level half solved), docs/menu.png,
# docs/level-select.png and docs/level-complete.png (level 1 solved).
# PLAY_LEVEL picks the level in play (default 12, or the last one if the
# level file is shorter); its solution comes from doduveza-levels solve.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 1
export E2E_GAME_BIN=$BUILD/game/doduveza E2E_GAME_DATA=$BUILD/game
# The data files the game loads, from the one list the build keeps.
E2E_GAME_FILES=$(sed -n 's/^set(GAME_DATA_FILES \(.*\))$/\1/p' "$ROOT/cmake/game_data.cmake")
export E2E_GAME_FILES
if [ ! -x "$E2E_GAME_BIN" ]; then
    echo "no game in $BUILD/game: build it first" >&2
    exit 1
fi
if [ ! -x "$BUILD/tools/levels/doduveza-levels" ]; then
    echo "no doduveza-levels in $BUILD/tools/levels: build it first" >&2
    exit 1
fi
. "$ROOT/tests/e2e/lib.sh"
DOCS=$ROOT/docs
SOLVER=$BUILD/tools/levels/doduveza-levels
mkdir -p "$DOCS"

trap 'exit 143' TERM INT HUP
e2e_begin

LEVELS=$(( $(stat -c %s "$E2E_DIR/game/mapy.txt") / 730 ))
PLAY_LEVEL=${PLAY_LEVEL:-12}
[ "$PLAY_LEVEL" -le "$LEVELS" ] || PLAY_LEVEL=$LEVELS

# The level's push-optimal solution in LURD, as arrow key names, one a line.
solution() {
    local lurd
    lurd=$("$SOLVER" solve "$E2E_DIR/game/mapy.txt" "$1" 2>/dev/null) ||
        { fail "no solution found for level $1"; e2e_end; }
    fold -w1 <<<"$lurd" | sed -e 's/^[lL]$/Left/' -e 's/^[rR]$/Right/' \
        -e 's/^[uU]$/Up/' -e 's/^[dD]$/Down/' >"$E2E_DIR/solution"
}

# One arrow at a time, each move allowed to finish before the next.
play_keys() {
    local key
    for key in "$@"; do
        hold_key "$key"
        wait_still "the move $key" || e2e_end
    done
}

save() {
    wait_still "$1" || e2e_end
    cp "$E2E_DIR/shot.png" "$DOCS/$1.png"
    echo "docs/$1.png"
}

# A level in play, with the menu and the level select over it. The ball
# stops about half way through the solution.
solution "$PLAY_LEVEL"
mapfile -t keys <"$E2E_DIR/solution"
progress_file "0.003 2 0 $PLAY_LEVEL"
start_game && wait_board || e2e_end
play_keys "${keys[@]:0:$(( ${#keys[@]} / 2 ))}"
save play
click_at 960 15
save menu
hold_key w
# Hovering over a reached level shows it in the preview.
xdotool mousemove --window "$WINDOW" 500 263
save level-select
end_game_with_esc

# Level 1 solved: the congratulations over the finished board.
solution 1
mapfile -t keys <"$E2E_DIR/solution"
progress_file "0.003 2 0 1"
start_game && wait_board || e2e_end
play_keys "${keys[@]}"
save level-complete
end_game_with_esc
e2e_end
