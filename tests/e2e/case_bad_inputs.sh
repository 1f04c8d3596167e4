#!/bin/bash
# Damaged, missing and unwritable game files, each run through the real
# game. Two outcomes are allowed: start-up stops at once with one line
# naming the file (and touches nothing), or the game plays on, ends on Esc
# with exit code 0 and saves the record it prints. A folder it cannot
# write, or a disk that fills up, must leave the old dane.txt as it was.
. "$(dirname "$0")/lib.sh"
e2e_begin

# Two small levels; level 2's ball stands one cell right of level 1's.
LEVELS=("/0444444/0462532/0444444" "/0444444/0426532/0444444")
DISK=""
# Xvfb resets itself whenever its last client leaves, and a game starting
# during that reset finds no display (Allegro then reports no mouse). One
# client that stays connected for the whole table keeps the server up.
xdotool search --sync --name '^no window is ever called this$' >/dev/null 2>&1 &
KEEPER_PID=$!
cleanup_bad_inputs() {
    kill "$KEEPER_PID" 2>/dev/null
    # The game first: a mounted disk stays busy while it runs.
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    [ -n "$DISK" ] && umount "$DISK" 2>/dev/null
    e2e_cleanup
}
trap cleanup_bad_inputs EXIT

# A game folder as shipped, with the two levels and no dane.txt.
fresh_game_folder() {
    copy_game_data
    level_file "${LEVELS[@]}"
}

# ---- damage, run in the game folder ---------------------------------------

# mapy.txt holding these bytes (python literal).
mapy_bytes() {
    python3 -c "import sys; open('mapy.txt', 'wb').write($1)"
}

# mapy.txt of one level in the shipped layout, one byte short of a record.
mapy_short_record() {
    level_file "${LEVELS[0]}"
    truncate -s 729 mapy.txt
}

# Numbers past 32 bits, below zero and beyond the code table: wall, start,
# target, block, terrain -7 and INT_MIN, then a number too large, after
# which every cell repeats the last value read (2147483647, floor).
mapy_odd_numbers() {
    mapy_bytes "b'4 6 3 5 -7 -2147483648 2147483647 99999999999 4 4'.ljust(730)"
}

# A level nothing encloses: ground all round, the ball near the top left
# corner, a block and a target far away so the level is not won at once.
mapy_open_level() {
    level_file "/06/0/000000000030005"
}

# dane.txt holding these stored (already scrambled) bytes, python literal.
dane_bytes() {
    python3 -c "import sys; open('dane.txt', 'wb').write($1)"
}

# "0.003 1 0 2 " scrambled, then a megabyte more of the same line.
dane_long_line() {
    dane_bytes "bytes((b + i) % 256 for i, b in enumerate(b'0.003 1 0 2 ')) + b'A' * 1000000"
}

dane_garbage() {
    python3 -c "import random; open('dane.txt', 'wb').write(bytes(random.Random(5).randrange(256) for _ in range(300)))"
}

# ---- outcomes ---------------------------------------------------------------

dane_hash() {
    if [ -e "$E2E_DIR/game/dane.txt" ]; then md5sum <"$E2E_DIR/game/dane.txt"; else echo none; fi
}
DANE_BEFORE=""
remember_dane() { DANE_BEFORE=$(dane_hash); }
expect_dane_unchanged() { expect_eq "$(dane_hash)" "$DANE_BEFORE" "$1: dane.txt untouched"; }

# Start-up must stop: non-zero exit, exactly one line of the game's own on
# stderr and it names the file; nothing saved.
refuses() {
    local name=$1 file=$2 status=0
    remember_dane
    ( cd "$E2E_DIR/game" && exec timeout "$E2E_TIMEOUT" "$E2E_GAME_BIN" \
        >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ) || status=$?
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "$name: exit code $status"
    expect_eq "$(grep -c '^doduveza: ' "$E2E_DIR/stderr")" 1 "$name: lines on stderr"
    grep -q "^doduveza: .*$file" "$E2E_DIR/stderr" || fail "$name: stderr does not name $file: $(head -c 200 "$E2E_DIR/stderr")"
    expect_eq "$(cat "$E2E_DIR/stdout")" "" "$name: nothing on stdout"
    expect_dane_unchanged "$name"
}

press_keys() {
    local key
    for key in "$@"; do
        hold_key "$key"
        wait_still "the move after $key"
    done
}

# The game plays, takes the keys given, ends on Esc with exit code 0 and
# prints the record it saves ("any" accepts any well-formed record).
plays() {
    local name=$1 record=$2
    shift 2
    start_game && wait_board || return 0
    press_keys "$@"
    end_game_with_esc || return 0
    expect_eq "${GAME_STATUS:-}" 0 "$name: exit code"
    local printed
    printed=$(cat "$E2E_DIR/stdout")
    if [ "$record" = any ]; then
        [[ "$printed" =~ ^-?[0-9][0-9.e+-]*\ -?[0-9]+\ -?[0-9]+\ -?[0-9]+$ ]] ||
            fail "$name: printed record '$printed'"
    else
        expect_eq "$printed" "$record" "$name: printed record"
    fi
    expect_eq "$(read_progress)" "$printed" "$name: record in dane.txt"
    [ -e "$E2E_DIR/game/xh.txt" ] && fail "$name: xh.txt left behind"
    return 0
}

# The ball walks to the grid's corner and tries to walk on past it.
walks_off() {
    local name=$1
    start_game && wait_board || return 0
    shoot
    local corner
    corner=$(crop_hash 0 0 30 30)
    press_keys Left Up Left Up
    kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game died"
    shoot
    expect_ne "$(crop_hash 0 0 30 30)" "$corner" "$name: the ball stands in the corner cell"
    end_game_with_esc || return 0
    expect_eq "${GAME_STATUS:-}" 0 "$name: exit code"
    expect_eq "$(cat "$E2E_DIR/stdout")" "0.0005 4 0 1" "$name: printed record"
}

# Resumes at level 2 where it cannot write, takes one speed change (so
# the record it would save differs), ends on Esc with exit code 0 and
# leaves dane.txt and the folder as they were. $2 wraps the game's command.
keeps_old_record() {
    local name=$1 wrapper=${2:-}
    remember_dane
    local bin=$E2E_GAME_BIN started=0
    [ -n "$wrapper" ] && E2E_GAME_BIN=$wrapper
    start_game && wait_board && started=1
    E2E_GAME_BIN=$bin
    [ $started = 1 ] || return 0
    shoot
    expect_eq "$(cell_hash 2 2)" "$(cell_hash 6 2)" "$name: resumed at level 2 (level 1's start is bare floor)"
    expect_ne "$(cell_hash 3 2)" "$(cell_hash 6 2)" "$name: the ball stands on level 2's start"
    press_keys s
    end_game_with_esc || return 0
    expect_eq "${GAME_STATUS:-}" 0 "$name: exit code"
    expect_eq "$(cat "$E2E_DIR/stdout")" "0.002 2 0 2" "$name: printed record"
    expect_dane_unchanged "$name"
    local left
    left=$(ls "$E2E_DIR/game" | grep -E '^(xh\.txt|dane\.txt\.new)$')
    expect_eq "$left" "" "$name: temporary files left behind"
}

read_only_folder() {
    local name=$1
    if [ "$(id -u)" -ne 0 ]; then
        e2e_log "$name: skipped (needs root to run the game as nobody)"
        return 0
    fi
    chown -R root:root "$E2E_DIR/game"
    chmod 755 "$E2E_DIR/game"
    # Run as nobody: the folder and its files are root's, mode 755 / 644.
    printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s"\n' \
        "$E2E_GAME_BIN" >"$E2E_DIR/as_nobody"
    chmod 755 "$E2E_DIR/as_nobody"
    keeps_old_record "$name" "$E2E_DIR/as_nobody"
}

full_disk() {
    local name=$1
    DISK=$E2E_DIR/disk
    mkdir -p "$DISK"
    if ! mount -t tmpfs -o size=2m,mode=755 tmpfs "$DISK" 2>/dev/null; then
        e2e_log "$name: skipped (cannot mount a tmpfs here)"
        DISK=""
        return 0
    fi
    cp -a "$E2E_DIR/game/." "$DISK/"
    rm -rf "$E2E_DIR/game"
    ln -s "$DISK" "$E2E_DIR/game"
    # Fill every free page: a file can still be made, but not written.
    dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null
    keeps_old_record "$name"
    rm -f "$E2E_DIR/game"
    umount "$DISK" && DISK=""
}

# ---- the table --------------------------------------------------------------
# name | damage, run in a fresh game folder | outcome and its arguments
CASES=(
    "mapy.txt missing          | progress_file '0.003 1 0 2'; rm mapy.txt   | refuses mapy.txt"
    "mapy.txt empty            | : >mapy.txt                                 | plays '0.002 2 0 1'"
    "mapy.txt a byte short     | mapy_short_record                           | plays '0.002 2 0 1' Right Down"
    "mapy.txt odd numbers      | mapy_odd_numbers                            | plays '0.002 2 0 1' Right Right Down"
    "mapy.txt words            | mapy_bytes \"b'four walls and a ball\\r\\n' * 40\" | plays '0.002 2 0 1'"
    "level without walls       | mapy_open_level; progress_file '0.0005 4 0 1' | walks_off"
    "dane.txt missing          | :                                           | plays '0.002 2 0 1'"
    "dane.txt empty            | : >dane.txt                                 | plays '0 0 0 0'"
    "dane.txt binary garbage   | dane_garbage                                | plays any"
    "dane.txt a megabyte line  | dane_long_line                              | plays '0.003 1 0 2'"
    "speed 7 and sound 5       | progress_file '0.001 7 5 2'                 | plays '0.001 7 5 2' Left"
    "level 0                   | progress_file '0.002 2 0 0'                 | plays '0.002 2 0 0'"
    "negative level            | progress_file '0.002 2 0 -3'                | plays '0.002 2 0 -3'"
    "level past the last       | progress_file '0.002 2 0 99'                | plays '0.002 2 0 99'"
    "folder not writable       | progress_file '0.003 1 0 2'                 | read_only_folder"
    "disk full on save         | progress_file '0.003 1 0 2'                 | full_disk"
    "font missing              | progress_file '0.003 1 0 2'; rm pala.ttf    | refuses pala.ttf"
    "bold font missing         | rm palab.ttf                                | refuses palab.ttf"
    "font not a font           | head -c 5000 /dev/urandom >pala.ttf         | refuses pala.ttf"
    "sound missing             | progress_file '0.003 1 0 2'; rm s2.wav      | refuses s2.wav"
    "tile sheet missing        | rm gr.png                                   | refuses gr.png"
    "tile sheet not an image   | progress_file '0.003 1 0 2'; printf 'not a png' >gr.png | refuses gr.png"
)

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

for row in "${CASES[@]}"; do
    IFS='|' read -r name damage outcome <<<"$row"
    name=$(trim "$name")
    e2e_log "$name"
    fresh_game_folder
    (cd "$E2E_DIR/game" && eval "$damage") || fail "$name: could not damage the folder"
    eval "set -- $(trim "$outcome")"
    outcome=$1
    shift
    "$outcome" "$name" "$@"
done
e2e_end
