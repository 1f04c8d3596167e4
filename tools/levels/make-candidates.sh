#!/bin/bash
# Remakes the candidate rooms that the previous set (commit cd115b1, generated-rooms.xsb) was
# chosen from: generator runs and the set before, each placed at its
# deepest playable position and simplified (about 25 minutes on 2 cores).
#
#   tools/levels/make-candidates.sh TOOL OUT_DIR
#
# TOOL is the built doduveza-levels. OUT_DIR gets one candidates-*.xsb per
# group and the check table of each.
set -eu
TOOL=$1
OUT=$2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$OUT"
cd "$OUT"

# Rooms of one generator run as xsb, titled with band, seed and room.
rooms_of() {
    local band=$1 seed=$2
    shift 2
    "$TOOL" generate --band "$band" --seed "$seed" --threads 2 "$@" -o "b$band-s$seed.txt"
    "$TOOL" export "b$band-s$seed.txt" | sed "s/^; level /; band $band seed $seed room /"
}

# Places and simplifies the rooms of one file, then checks the result.
candidates() {
    local name=$1 states=$2
    "$TOOL" place "rooms-$name.xsb" --threads 1 --states "$states" >"placed-$name.xsb"
    "$TOOL" simplify "placed-$name.xsb" >"candidates-$name.xsb"
    "$TOOL" import "candidates-$name.xsb" -o "candidates-$name.txt"
    "$TOOL" check "candidates-$name.txt" >"check-$name.txt" || true
}

git -C "$ROOT" show 4d27aaa:assets/mapy.txt >before.txt
"$TOOL" export before.txt | sed "s/^; level /; old level /" >before.xsb
# Levels 11-40 and 41-50 of the set before, in two files.
awk '/^; old level /{n=$4} n>=11 && n<=40' before.xsb >rooms-old11-40.xsb
awk '/^; old level /{n=$4} n>=41' before.xsb >rooms-old41-50.xsb
{ rooms_of 4 3001; rooms_of 5 3001; rooms_of 5 3002; } >rooms-band4-5.xsb
{ rooms_of 3 3001; rooms_of 3 3002; } >rooms-band3.xsb
rooms_of 6 3001 --pool 50 >rooms-band6-3001.xsb
rooms_of 6 3002 --pool 50 >rooms-band6-3002.xsb

candidates old11-40 1500000
candidates old41-50 1000000
candidates band4-5 1500000
candidates band3 1500000
candidates band6-3001 1000000
candidates band6-3002 1000000
