#!/bin/bash
# Sets up, builds and runs the whole test suite: unit tests, asset and
# level checks, and the end-to-end cases (each starts and stops its own
# virtual X server, so no display is needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
ctest --output-on-failure -j2 --timeout 900
