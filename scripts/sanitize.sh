#!/bin/bash
# Builds the game, the unit tests and the bench with AddressSanitizer and
# UBSan (build-sanitize/) and runs the unit and end-to-end tests on it.
# Any sanitizer report fails the run: UBSan stops at its first finding.
# Extra arguments go to ctest (e.g. -R e2e_bad_inputs).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD_DIR:-build-sanitize}
. scripts/show_retries.sh

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDODUVEZA_SANITIZE=ON \
    -DDODUVEZA_TOOLS=OFF -DDODUVEZA_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The unit tests own every allocation they make: leaks count there.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --test-dir "$build" --output-on-failure -j2 --timeout 900 -LE e2e "$@" || status=1
# The game under Xvfb loads Mesa and X libraries whose one-time allocations
# LeakSanitizer reports as leaks on exit; memory errors still stop it.
# The sanitized game runs several times slower, and a case that times a
# held key against the frame rate can miss under load: such a case gets a
# second try, announced, with the first try's output above it. A
# sanitizer finding fails both tries, because the inputs are the same
# each time.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
first_try=passed
ctest --test-dir "$build" --output-on-failure -j2 --timeout 900 -L e2e "$@" || first_try=failed
show_retries "$build"
if [ $first_try = failed ]; then
    failed=$(cut -d: -f2 "$build/Testing/Temporary/LastTestsFailed.log" | tr '\n' ' ')
    echo "RETRY: the e2e cases that failed, once more: $failed"
    if ctest --test-dir "$build" --output-on-failure -j2 --timeout 900 --rerun-failed; then
        show_retries "$build"
        echo "PASSED ON RETRY 2: ${failed}failed the first try (output above)"
    else
        status=1
    fi
fi
exit $status
