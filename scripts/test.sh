#!/bin/bash
# Sets up, builds and runs the whole test suite: unit tests, asset and
# level checks, and the end-to-end cases (each starts and stops its own
# virtual X server, so no display is needed).
# Then the same tests under the sanitizers, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/show_retries.sh
# Warnings are errors here, so none come in unnoticed.
scripts/setup.sh -DDODUVEZA_WERROR=ON
ctest --test-dir build --output-on-failure -j2 --timeout 900
show_retries build
# The same tests again on a build with AddressSanitizer and UBSan.
scripts/sanitize.sh
# A short run of each fuzz target (scripts/fuzz.sh SECONDS for longer ones).
scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
