#!/bin/bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# one for SECONDS (default 60): scripts/fuzz.sh [SECONDS] [TARGET...]
#
# New inputs that reach new code go to build-fuzz/corpus/TARGET (the seeds
# in fuzz/corpus/ are read, never written); a crash leaves its input in
# build-fuzz/artifacts/ and makes the script fail. Environment:
#   FUZZ_BUILD_DIR  build folder (default build-fuzz)
#   FUZZ_JOBS       parallel processes per target (default 1; more use
#                   libFuzzer's -fork mode)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_file progress rules collection catalogue kept_moves)
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-1}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDODUVEZA_TOOLS=OFF -DBUILD_TESTING=OFF -DDODUVEZA_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

status=0
for t in "${targets[@]}"; do
    corpus=$root/$build/corpus/$t artifacts=$root/$build/artifacts/$t
    mkdir -p "$corpus" "$artifacts"
    log=$root/$build/fuzz_$t.log
    echo "fuzz_$t: ${seconds}s"
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs" -ignore_crashes=0)
    # The targets work in a /tmp folder of their own, so every path given
    # to them is absolute.
    if ! "$root/$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
            "${parallel[@]}" -artifact_prefix="$artifacts/" \
            "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
        status=1
        echo "fuzz_$t: FOUND A FAULT (input in $artifacts, log $log)"
        grep -m5 -E 'ERROR|check failed|runtime error' "$log" || tail -n 20 "$log"
    fi
    # The final stats line, or in fork mode the last progress line "#N: ...".
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{print $2}')
    [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -n1 | tr -d '#')
    echo "fuzz_$t: ${runs:-?} inputs run, corpus $(ls "$corpus" | wc -l) files"
done
exit $status
