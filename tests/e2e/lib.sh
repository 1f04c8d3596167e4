# End-to-end harness: the real game in its own virtual X server, driven by
# xdotool, checked by what the window shows and the files it leaves.
#
# A case script sources this file, then:
#   e2e_begin                   # private X server + a scratch game folder
#   level_file L1 L2 ...        # mapy.txt from level pictures (see below)
#   progress_file "0.003 1 0 1" # dane.txt holding this plain record
#   start_game; wait_board      # run it; wait for the first resting frame
#   hold_key Right; wait_still  # play; wait until the screen stops moving
#   end_game_with_esc           # Esc, then wait for the exit
#   expect_progress "0.003 1 0 2"
# Everything synchronises on what the screen shows; nothing sleeps for a
# fixed time except to hold a key down long enough for a poll to see it.

set -u

E2E_GAME_BIN=${E2E_GAME_BIN:?}
E2E_GAME_DATA=${E2E_GAME_DATA:?}
# The data files the game needs, from the build's list (ctest sets it).
E2E_GAME_FILES=${E2E_GAME_FILES:?}
E2E_TIMEOUT=${E2E_TIMEOUT:-60}
# The virtual screen's size; a case that scales the window sets a larger one.
E2E_SCREEN=${E2E_SCREEN:-1280x800}
KEY_HOLD=${KEY_HOLD:-0.15}
# BackSpace and Space act once, then the game rests a tenth of a second
# before it looks again: a hold of a little over half that is one undo or
# redo. It is long enough for a frame on a loaded machine to see the key,
# and leaves room for a late key-up (a busy machine wakes xdotool late)
# before a second undo could come.
UNDO_HOLD=${UNDO_HOLD:-0.06}

E2E_FAILURES=0
# Starts that had to be tried again, and the attempt the latest one took:
# a case that passes only thanks to them says so at its end.
E2E_RETRIES=0
E2E_RETRY_ATTEMPT=0
E2E_RETRY_REASON=""
E2E_DIR=""
XVFB_PID=""
GAME_PID=""
WINDOW=""

e2e_log() { printf '  %s\n' "$*" >&2; }

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    E2E_FAILURES=$((E2E_FAILURES + 1))
    if [ -n "${E2E_DIR}" ] && [ -f "${E2E_DIR}/shot.png" ]; then
        cp "${E2E_DIR}/shot.png" "/tmp/e2e-fail-$(basename "$0" .sh)-$E2E_FAILURES.png" 2>/dev/null
    fi
}

e2e_cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$E2E_DIR" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_DIR"
}

# A fresh game folder holding every data file the build ships.
copy_game_data() {
    local f
    rm -rf "$E2E_DIR/game"
    mkdir "$E2E_DIR/game"
    for f in $E2E_GAME_FILES; do
        cp "$E2E_GAME_DATA/$f" "$E2E_DIR/game/"
    done
}

e2e_begin() {
    trap e2e_cleanup EXIT
    E2E_DIR=$(mktemp -d /tmp/doduveza-e2e.XXXXXX)
    chmod 755 "$E2E_DIR"
    copy_game_data
    # A private X server on a free display number, so cases never share
    # a keyboard focus and can run side by side. Without -noreset the
    # server resets each time its last client leaves, and a game starting
    # during the reset finds no display.
    Xvfb -displayfd 8 -noreset -screen 0 "${E2E_SCREEN}x24" -nolisten tcp 8>"$E2E_DIR/display" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        [ -s "$E2E_DIR/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$E2E_DIR/display")"
    for i in $(seq 1 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "virtual X server did not start"
    exit 1
}

# mapy.txt from level pictures: one argument per level, rows separated by
# "/", one digit per cell (game codes), missing cells become 0 and row 0
# becomes 1. Each record is laid out exactly as the shipped file is.
level_file() {
    python3 - "$E2E_DIR/game/mapy.txt" "$@" <<'EOF'
import sys
out = b""
for level in sys.argv[2:]:
    rows = level.split("/")
    record = ""
    for r in range(13):
        row = rows[r] if r < len(rows) else ""
        row = (row + "0" * 18)[:18] if r else "1" * 18
        record += "".join(d + "  " for d in row) + "\r\n"
    record += "\r\n"
    assert len(record) == 730
    out += record.encode()
open(sys.argv[1], "wb").write(out)
EOF
}

# dane.txt holding a plain progress record, scrambled as the game stores it.
progress_file() {
    python3 - "$E2E_DIR/game/dane.txt" "$1" <<'EOF'
import sys
plain = sys.argv[2].encode()
open(sys.argv[1], "wb").write(bytes((b + i) % 256 for i, b in enumerate(plain)))
EOF
}

# The plain record held by dane.txt now.
read_progress() {
    python3 - "$E2E_DIR/game/dane.txt" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
print(bytes((b - i) % 256 for i, b in enumerate(data)).decode("latin-1"))
EOF
}

start_game() {
    start_in "$E2E_DIR/game" "$E2E_GAME_BIN"
}

# Runs a command in a folder and waits for the game's window. The game
# gives up at once when its X connection fails, which a loaded machine's
# fresh server now and then does; a start that dies before any window is
# tried again, so only a game that never opens one fails. Every retry is
# printed, and counted for e2e_end.
start_in() {
    local dir=$1 attempt
    shift
    for attempt in 1 2 3 4 5; do
        if launch_in "$dir" "$@"; then
            [ "$attempt" -gt 1 ] && E2E_RETRY_ATTEMPT=$attempt
            return 0
        fi
        [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null && break
        E2E_RETRIES=$((E2E_RETRIES + 1))
        E2E_RETRY_REASON="start $attempt died before its window: $(head -c 200 "$E2E_DIR/stderr" | tr '\n' ' ')"
        echo "RETRY: $E2E_RETRY_REASON"
    done
    fail "no game window (stderr: $(head -c 300 "$E2E_DIR/stderr"))"
    return 1
}

launch_in() {
    local dir=$1 i
    shift
    ( cd "$dir" && exec "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ) &
    GAME_PID=$!
    WINDOW=""
    for i in $(seq 1 $((E2E_TIMEOUT * 10))); do
        WINDOW=$(xdotool search --name '^Doduveza$' 2>/dev/null | head -n1)
        [ -n "$WINDOW" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || return 1
    # Input goes to the window under the pointer: park it on the board.
    xdotool mousemove 500 600
}

# A screenshot of the game window as shot.png (1020 x 710 unless the case
# changes the window's size).
shoot() {
    # Without a window, import would wait for a window to be picked by hand.
    [ -n "$WINDOW" ] || { rm -f "$E2E_DIR/shot.png"; return 1; }
    # Without the date chunks the same pixels give the same file, so the
    # file's own hash tells still screens apart without decoding it.
    # A window that changes size or goes away under import can leave it
    # waiting for ever; a shot that takes too long is simply missed.
    timeout 20 import -silent -window "$WINDOW" -define png:exclude-chunks=date,time \
        "$E2E_DIR/shot.png" 2>/dev/null
}

# Hash of the window's pixels; two equal hashes in a row mean a still screen.
screen_hash() {
    shoot && md5sum <"$E2E_DIR/shot.png" | cut -c1-32
}

# "r,g,b" of one pixel of shot.png (or of the file given).
pixel() {
    convert "${3:-$E2E_DIR/shot.png}" -format '%[fx:int(255*p{'"$1"','"$2"'}.r)],%[fx:int(255*p{'"$1"','"$2"'}.g)],%[fx:int(255*p{'"$1"','"$2"'}.b)]' info: 2>/dev/null
}

# Mean brightness 0..255 of shot.png.
brightness() {
    convert "$E2E_DIR/shot.png" -colorspace gray -format '%[fx:int(255*mean)]' info: 2>/dev/null
}

# Waits until three screenshots in a row are the same and not black: the
# loop is at rest (or a screen waits for a key). Fails after the timeout.
wait_still() {
    settle "${1:-screen to settle}" 8
}

# The same for screens that are nearly all black (the level select).
wait_still_dark() {
    settle "${1:-screen to settle}" -1
}

settle() {
    local what=$1 min_brightness=$2 last="" same=0 h i
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        h=$(screen_hash)
        if [ -n "$h" ] && [ "$h" = "$last" ] &&
            [ "$(brightness)" -gt "$min_brightness" ]; then
            same=$((same + 1))
            [ $same -ge 2 ] && return 0
        else
            same=0
        fi
        last=$h
        sleep 0.1
    done
    fail "timed out waiting for $what"
    return 1
}

# Waits until pixel (x, y) comes near the colour "r,g,b" (with "!" in front:
# until it is no longer near it). The green frame of the game's boxes is
# drawn by the game itself, so its colour holds whatever the art is.
wait_colour() {
    local x=$1 y=$2 want=$3 what=$4 i
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        shoot
        if [ "${want#!}" != "$want" ]; then
            colour_near "$(pixel "$x" "$y")" "${want#!}" || return 0
        else
            colour_near "$(pixel "$x" "$y")" "$want" && return 0
        fi
        sleep 0.1
    done
    fail "timed out waiting for $what (pixel $x,$y is $(pixel "$x" "$y"))"
    return 1
}

colour_near() {
    python3 - "$1" "$2" <<'PY'
import sys
a = [int(v) for v in sys.argv[1].split(",") if v]
b = [int(v) for v in sys.argv[2].split(",")]
sys.exit(0 if len(a) == 3 and max(abs(x - y) for x, y in zip(a, b)) <= 24 else 1)
PY
}

# Waits until the screen differs from the hash given, then until it rests.
wait_change() {
    local before=$1 what=$2 i
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        [ "$(screen_hash)" != "$before" ] && { wait_still "$what"; return $?; }
        sleep 0.1
    done
    fail "timed out waiting for $what"
    return 1
}

# Returns once the screen shows a frame the game drew after every input
# sent so far, so that what is absent from it is really absent. M switches
# the sound off and on again: the game reads the mouse from the poll
# before the latest, so the frame that shows the second switch, a later
# loop than the first, reads the mouse as it was at the first. Leaves the
# sound setting as it was.
frame_after_input() {
    local before
    before=$(screen_hash)
    hold_key m
    wait_change "$before" "the sound indicator after the first M" || return 1
    before=$(screen_hash)
    hold_key m
    wait_change "$before" "the sound indicator after the second M"
}

# The first resting frame of play, after the title and both fades. The
# title holds still for a second but leaves the top right corner black,
# where play always shows the button strip (and the board's fade-in moves).
wait_board() {
    local i
    for i in $(seq 1 $((E2E_TIMEOUT * 5))); do
        shoot
        if [ "$(pixel 870 12)" != "0,0,0" ]; then
            wait_still "the first board"
            return $?
        fi
        sleep 0.2
    done
    fail "timed out waiting for the board"
    return 1
}

# md5 of a rectangle of shot.png (or of the file given as 5th argument).
crop_hash() {
    convert "${5:-$E2E_DIR/shot.png}" -crop "$3x$4+$1+$2" +repage rgb:- 2>/dev/null | md5sum | cut -c1-32
}

# The words tesseract reads in a rectangle of shot.png, on one line: the
# game's light text on dark ground, enlarged and inverted for the reader.
read_text() {
    convert "$E2E_DIR/shot.png" -crop "$3x$4+$1+$2" +repage -resize 300% \
        -colorspace gray -negate png:- 2>/dev/null |
        tesseract stdin - --psm 6 2>/dev/null | tr '\n' ' '
}

# Fails unless every word given stands in the text read ($1).
expect_words() {
    local text=$1 what=$2 word
    shift 2
    for word in "$@"; do
        case $text in
            *"$word"*) ;;
            *) fail "$what: no '$word' in '$text'" ;;
        esac
    done
}

# The language cases' game: the English catalogue beside it, two levels
# solved by one push to the left (a second level keeps the ending away),
# and a best result of 3 moves for level 1 to beat, so the bar shows a new
# record.
language_game() {
    cp "$E2E_GAME_DATA/en.mo" "$E2E_DIR/game/"
    level_file "/0444444/0422224/0423564/0444444" "/0444444/0422224/0423564/0444444"
    progress_file "0.003 1 0 1"
    printf '1 3 2 3 2\n' >"$E2E_DIR/game/wyniki.txt"
}

# Starts the game with no language variable set but the ones given
# (NAME=value ...), and waits for the board.
start_in_language() {
    start_in "$E2E_DIR/game" env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG \
        "$@" "$E2E_GAME_BIN" && wait_board
}

# Solves the language game's level and waits for the level-complete box
# (its green frame).
solve_to_box() {
    hold_key Left 0.1
    wait_colour 360 360 111,222,111 "the level-complete box" && shoot
}

# Screen rectangle of board cell (column, row).
cell_x() { echo $(($1 * 60 - 30)); }
cell_y() { echo $(($1 * 60 - 30)); }
cell_hash() { crop_hash "$(cell_x "$1")" "$(cell_y "$2")" 60 60 "${3:-}"; }

# The board below the bar of texts and buttons (where the pointer's
# highlights and the level number show).
board_hash() { crop_hash 0 40 1020 670 "${1:-}"; }

# Moves the pointer to (x, y) of the window.
point_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2"
}

# One xdotool run for press, hold and release: a second process would add
# its start-up time to the hold, and on a loaded machine that is enough to
# let a held arrow start a second move.
hold_key() {
    xdotool keydown "$1" sleep "${2:-$KEY_HOLD}" keyup "$1"
}

# One move at rest: a hold shorter than a move at speed 1 (60 frames of at
# least 3 ms), then the wait for the ball to stop.
step() {
    hold_key "$1" 0.1
    wait_still "the move $1"
}

# One move that must happen: a loaded machine can miss a short press, and
# a press that moved nothing changed nothing, so it is simply given again.
move() {
    local before try
    before=$(board_hash)
    for try in 1 2 3 4 5; do
        step "$1"
        [ "$(board_hash)" != "$before" ] && return 0
    done
    fail "the move $1 never came"
}

# Holds a key down until the given wait returns: for screens that sleep
# before they read the keys (the level-complete box holds for a second),
# a press of fixed length could end before they look.
hold_key_during() {
    local key=$1 status
    shift
    xdotool keydown "$key"
    "$@"
    status=$?
    xdotool keyup "$key"
    return $status
}

# Clicks with the left button at (x, y) of the window, held for a poll.
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" sleep 0.1 \
        mousedown 1 sleep "${3:-$KEY_HOLD}" mouseup 1
}

# Esc, then wait for the game to end; its exit code lands in GAME_STATUS.
end_game_with_esc() {
    hold_key Escape 0.3
    wait_exit
}

wait_exit() {
    local i
    GAME_STATUS=""
    for i in $(seq 1 $((E2E_TIMEOUT * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID"
            GAME_STATUS=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "game did not end"
    return 1
}

expect_eq() {
    [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}

expect_ne() {
    [ "$1" != "$2" ] || fail "$3: did not expect '$2'"
}

# Checks the exit, the echoed record and the scrambled dane.txt.
expect_progress() {
    expect_eq "${GAME_STATUS:-}" 0 "exit code"
    expect_eq "$(cat "$E2E_DIR/stdout")" "$1" "record on standard output"
    expect_eq "$(read_progress)" "$1" "record in dane.txt"
    [ -e "$E2E_DIR/game/xh.txt" ] && fail "xh.txt left behind"
    return 0
}

# Pixel colours are compared with a tolerance for the blending of frames.
expect_colour_near() {
    python3 - "$1" "$2" "$3" <<'EOF' || fail "$3: colour $1, expected near $2"
import sys
a = [int(v) for v in sys.argv[1].split(",")]
b = [int(v) for v in sys.argv[2].split(",")]
sys.exit(0 if len(a) == 3 and max(abs(x - y) for x, y in zip(a, b)) <= 24 else 1)
EOF
}

e2e_end() {
    if [ "$E2E_FAILURES" -eq 0 ]; then
        if [ "$E2E_RETRIES" -gt 0 ]; then
            echo "PASSED ON RETRY $E2E_RETRY_ATTEMPT: $(basename "$0" .sh): $E2E_RETRIES start(s) tried again; last: $E2E_RETRY_REASON"
        else
            echo "PASS: $(basename "$0" .sh)"
        fi
        exit 0
    fi
    echo "FAILED: $(basename "$0" .sh) ($E2E_FAILURES)"
    exit 1
}
