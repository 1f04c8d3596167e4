#!/bin/bash
# The installed game, played as a player would: installs into a scratch
# prefix whose path has a space, starts the launcher from an unrelated
# folder (through a link on the PATH, then through the desktop entry's
# Exec line) and checks where the game found its data and left its files.
#
#   test_install.sh CMAKE BUILD_DIR GAME_DIR   (E2E_GAME_FILES: the data files, set by ctest)
set -u
CMAKE=$1 BUILD=$2
export E2E_GAME_BIN=/bin/false E2E_GAME_DATA=$3
. "$(dirname "$0")/../e2e/lib.sh"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)

# e2e_begin's exit trap stops the game and the X server; a signal (a
# timeout, Ctrl-C) must end the script through it too.
trap 'exit 143' TERM INT HUP
e2e_begin
E2E_DIR=$(cd "$E2E_DIR" && pwd -P)
PREFIX="$E2E_DIR/pre fix"
HOME_DIR="$E2E_DIR/home dir"
ELSEWHERE="$E2E_DIR/some where"      # the folder the player starts from
XDG_DIR="$E2E_DIR/xdg data"
DEFAULT_PLAYER="$HOME_DIR/.local/share/doduveza"
XDG_PLAYER="$XDG_DIR/doduveza"
DESKTOP="$PREFIX/share/applications/doduveza.desktop"
mkdir -p "$HOME_DIR" "$ELSEWHERE" "$E2E_DIR/path dir"

if ! "$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$E2E_DIR/install.log" 2>&1; then
    fail "cmake --install: $(tail -n 5 "$E2E_DIR/install.log")"
    e2e_end
fi

# --- The installed tree: the launcher on the PATH, the program beside it ----
expect_eq "$(head -c 9 "$PREFIX/bin/doduveza")" '#!/bin/sh' "bin/doduveza is the launcher"
[ -x "$PREFIX/libexec/doduveza/doduveza" ] || fail "no program in libexec/doduveza"
for f in $E2E_GAME_FILES; do
    cmp -s "$E2E_GAME_DATA/$f" "$PREFIX/share/doduveza/$f" ||
        fail "share/doduveza/$f differs from the run folder's"
done
for page in man6/doduveza.6 pl/man6/doduveza.6; do
    [ -s "$PREFIX/share/man/$page" ] || fail "no manual page share/man/$page"
done
if [ -f "$SOURCE/assets/doduveza.png" ]; then
    cmp -s "$SOURCE/assets/doduveza.png" "$PREFIX/share/icons/hicolor/256x256/apps/doduveza.png" ||
        fail "icon not installed"
fi

# --- The software centres' metainfo ------------------------------------------
# Its id is the desktop entry's own name, `doduveza`, not a reverse domain
# name: that one warning is shown as information, every other one fails.
METAINFO="$PREFIX/share/metainfo/doduveza.metainfo.xml"
[ -f "$METAINFO" ] || fail "no share/metainfo/doduveza.metainfo.xml"
out=$(appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$METAINFO" 2>&1)
expect_eq "$?" 0 "appstreamcli validate: $out"
grep -q '<launchable type="desktop-id">doduveza.desktop</launchable>' "$METAINFO" ||
    fail "the metainfo does not name doduveza.desktop"

# --- The desktop entry ------------------------------------------------------
out=$(desktop-file-validate "$DESKTOP" 2>&1)
expect_eq "$?:$out" "0:" "desktop-file-validate says nothing"
# The Exec line as a menu would run it: string escapes, then the quoting.
mapfile -d '' DESKTOP_EXEC < <(python3 - "$DESKTOP" <<'PY'
import re, shlex, sys
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("Exec="):
        value = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t",
                       "r": "\r"}.get(m.group(1), m.group(1)), line[5:].rstrip("\n"))
        sys.stdout.write("\0".join(a.replace("%%", "%") for a in shlex.split(value)))
PY
)
[ ${#DESKTOP_EXEC[@]} -gt 0 ] || fail "no Exec line in the desktop entry"
expect_eq "${DESKTOP_EXEC[-1]}" "%f" "the desktop entry passes a file on"
unset 'DESKTOP_EXEC[-1]'

# --- The type of collection files -------------------------------------------
# The entry opens it, and the installed definition makes *.xsb and *.sok
# files of that type once the database is built.
MIME_TYPE=application/x-doduveza-collection
grep -qx "MimeType=$MIME_TYPE;" "$DESKTOP" || fail "the desktop entry does not open $MIME_TYPE"
MIME_XML="$PREFIX/share/mime/packages/doduveza.xml"
xmllint --noout "$MIME_XML" 2>/dev/null || fail "no valid share/mime/packages/doduveza.xml"
update-mime-database "$PREFIX/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
for pattern in '*.xsb' '*.sok'; do
    grep -qxF "$MIME_TYPE:$pattern" "$PREFIX/share/mime/globs" 2>/dev/null ||
        fail "$pattern is not of type $MIME_TYPE"
done

# Starts a command in ELSEWHERE with the scratch HOME as the game and
# waits for its window.
launch() {
    start_in "$ELSEWHERE" env -u XDG_DATA_HOME HOME="$HOME_DIR" "$@" || e2e_end
}

progress_in() {
    cp "$1" "$E2E_DIR/game/dane.txt" && read_progress
}

# --- 1: XDG_DATA_HOME unset, started through a link on the PATH -------------
# Links left by an install elsewhere must be pointed at this one (the game
# cannot even start on the dangling gr.png).
mkdir -p "$DEFAULT_PLAYER"
ln -s "$E2E_DIR/old prefix/share/doduveza/gr.png" "$DEFAULT_PLAYER/gr.png"
ln -s "$E2E_DIR/old prefix/share/doduveza/mapy.txt" "$DEFAULT_PLAYER/mapy.txt"
ln -s "$PREFIX/bin/doduveza" "$E2E_DIR/path dir/doduveza"
launch env PATH="$E2E_DIR/path dir:$PATH" doduveza
wait_board
SHIPPED_BOARD=$(crop_hash 0 30 1020 680)
end_game_with_esc
expect_eq "$GAME_STATUS" 0 "exit code (PATH)"
[ -s "$DEFAULT_PLAYER/dane.txt" ] || fail "no dane.txt in ~/.local/share/doduveza"
[ -s "$DEFAULT_PLAYER/ekran.png" ] || fail "no ekran.png in ~/.local/share/doduveza"
for f in $E2E_GAME_FILES; do
    expect_eq "$(readlink "$DEFAULT_PLAYER/$f")" "$PREFIX/share/doduveza/$f" "link $f"
done

# --- 2: XDG_DATA_HOME with a space, started by the desktop entry ------------
# The player's own levels (a regular mapy.txt) and progress stay theirs.
mkdir -p "$XDG_PLAYER"
level_file "/04444444444/04622225322/04444444444"
mv "$E2E_DIR/game/mapy.txt" "$XDG_PLAYER/mapy.txt"
cp "$XDG_PLAYER/mapy.txt" "$E2E_DIR/own-levels.txt"
progress_file "0.003 1 0 1"
mv "$E2E_DIR/game/dane.txt" "$XDG_PLAYER/dane.txt"
launch env XDG_DATA_HOME="$XDG_DIR" "${DESKTOP_EXEC[@]}"
wait_board
PLAYER_BOARD=$(crop_hash 0 30 1020 680)
expect_ne "$PLAYER_BOARD" "$SHIPPED_BOARD" "board from the player's own mapy.txt"
end_game_with_esc
expect_eq "$GAME_STATUS" 0 "exit code (desktop entry)"
expect_eq "$(progress_in "$XDG_PLAYER/dane.txt")" "0.003 1 0 1" "the player's progress, kept"
[ ! -L "$XDG_PLAYER/mapy.txt" ] && cmp -s "$XDG_PLAYER/mapy.txt" "$E2E_DIR/own-levels.txt" ||
    fail "the player's own mapy.txt was replaced"
expect_eq "$(readlink "$XDG_PLAYER/gr.png")" "$PREFIX/share/doduveza/gr.png" "link gr.png (XDG)"

# --- 3: a collection file, named relative to where the player starts --------
# The desktop entry's file argument reaches the game, which plays it; the
# launcher makes the folder for the player's collections.
printf '; Jedna\n######\n#@ $.#\n######\n' >"$ELSEWHERE/moja plansza.xsb"
launch env XDG_DATA_HOME="$XDG_DIR" "${DESKTOP_EXEC[@]}" "moja plansza.xsb"
wait_board
expect_ne "$(crop_hash 0 30 1020 680)" "$PLAYER_BOARD" "the collection's board"
end_game_with_esc
expect_eq "$GAME_STATUS" 0 "exit code (collection file)"
[ -d "$XDG_PLAYER/kolekcje" ] || fail "the launcher made no kolekcje/ folder"
expect_eq "$(progress_in "$XDG_PLAYER/dane.txt")" "0.003 1 0 1" "the player's progress after a collection"

# --- Nothing written anywhere but the two per-player folders ----------------
written=$(cd "$E2E_DIR" && find . -path ./game -prune -o \
    \( -name dane.txt -o -name ekran.png -o -name xh.txt \) -print | sort)
expected=$(printf '%s\n' "./home dir/.local/share/doduveza/dane.txt" \
    "./home dir/.local/share/doduveza/ekran.png" \
    "./xdg data/doduveza/dane.txt" "./xdg data/doduveza/ekran.png" | sort)
expect_eq "$written" "$expected" "files the game wrote"
e2e_end
