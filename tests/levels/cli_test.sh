#!/bin/bash
# doduveza-levels on files: import leaves its output alone when it had to
# leave a level out (unless told --skip-bad), and solve and bench read the
# common text format with blocks and the ball on targets.
# Usage: cli_test.sh DODUVEZA_LEVELS
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

printf '; kept\n#####\n#@$.#\n#####\n\n; too wide\n65#\n#@$.60-#\n65#\n' >"$dir/two.xsb"
printf 'old bytes' >"$dir/out.txt"

"$tool" import "$dir/two.xsb" -o "$dir/out.txt" 2>"$dir/err"
[ $? -ne 0 ] || fail "import with a level left out exits 0"
[ "$(cat "$dir/out.txt")" = "old bytes" ] || fail "import with a level left out changed the output"
grep -q "level 2 (too wide) skipped" "$dir/err" || fail "import does not say what it left out"

"$tool" import "$dir/two.xsb" -o "$dir/out.txt" --skip-bad 2>/dev/null ||
    fail "import --skip-bad exits non-zero"
[ "$(stat -c %s "$dir/out.txt")" = 730 ] || fail "import --skip-bad did not write one record"
ls "$dir" | grep -q '\.new$' && fail "import left its temporary file behind"

# A block and the ball on targets, only the common format can hold them.
printf 'Title: mine\n\n######\n#+$  #\n# $ .#\n#  * #\n#    #\n######\n' >"$dir/targets.xsb"
solution=$("$tool" solve "$dir/targets.xsb" 1 2>/dev/null) || fail "solve exits non-zero"
[ -n "$solution" ] && [ -z "$(printf %s "$solution" | tr -d 'lurdLURD')" ] ||
    fail "solve printed '$solution', not LURD"
"$tool" solve "$dir/two.xsb" 2 2>"$dir/err" && fail "solve of a level too wide exits 0"
grep -q "larger than the 64x64" "$dir/err" || fail "solve does not say why it cannot"
# Larger than the game's board, up to 64 by 64: solve and bench still read it.
printf '; wide\n40#\n#@$.35-#\n40#\n' >"$dir/wide.xsb"
[ "$("$tool" solve "$dir/wide.xsb" 1 2>/dev/null)" = R ] || fail "solve of a 40-wide level"

bench=$("$tool" bench "$dir/two.xsb" --seconds 2)
echo "$bench" | grep -q '^level 1: solved, 1 pushes' || fail "bench: $bench"
echo "$bench" | tail -n 1 | grep -q '^solved 1 of 2 in ' || fail "bench last line: $bench"

# check measures a text file of levels as the game would play it, and
# refuses one with a level import would leave out.
printf '; one\n#####\n#@$.#\n#####\n' >"$dir/one.xsb"
"$tool" check "$dir/one.xsb" >"$dir/out" 2>&1 || fail "check of a text file: $(cat "$dir/out")"
grep -q 'all valid and solved' "$dir/out" || fail "check of a text file: $(cat "$dir/out")"
"$tool" check "$dir/two.xsb" >/dev/null 2>"$dir/err" && fail "check with a level left out exits 0"
grep -q "level 2 (too wide) skipped" "$dir/err" || fail "check does not say what it left out"
# A level larger than the screen is solved and passes the check: the game
# plays it fitted to the window. One that does not solve fails.
cat "$dir/one.xsb" "$dir/wide.xsb" >"$dir/mixed.xsb"
"$tool" check "$dir/mixed.xsb" >"$dir/out" 2>&1 || fail "check of a large level exits non-zero: $(cat "$dir/out")"
grep -q '^    2  large: 40x3, played fitted; 1 pushes, 1 moves' "$dir/out" ||
    fail "check of a large level: $(cat "$dir/out")"
printf '; stuck\n40#\n#$@.35-#\n40#\n' >"$dir/stuck.xsb"
"$tool" check "$dir/stuck.xsb" >"$dir/out" 2>&1 && fail "check of a large level with no solution exits 0"
grep -q '^    1  large: 40x3, played fitted;.*UNSOLVABLE' "$dir/out" ||
    fail "check of a large unsolvable level: $(cat "$dir/out")"

[ $failed -eq 0 ] && echo "levels_cli: all passed"
exit $failed
