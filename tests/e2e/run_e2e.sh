#!/bin/bash
# Runs one end-to-end case (or all of them): run_e2e.sh GAME_BIN GAME_DATA DIR [CASE]
# E2E_GAME_FILES names the data files to copy from GAME_DATA (ctest sets it).
export E2E_GAME_BIN=$1 E2E_GAME_DATA=$2
dir=$3
status=0
for case in "${4:-$dir/case_*.sh}"; do
    for c in $case; do
        bash "$c" || status=1
    done
done
exit $status
