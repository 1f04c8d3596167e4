#!/bin/bash
# Sets up, builds and starts the game from its ready-to-run folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build/game
exec ./doduveza
