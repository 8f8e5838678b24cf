#!/usr/bin/env bash
# Installs what is missing, builds the programs and the help files (not the
# tests: scripts/test.sh builds those) and starts chanprog on the simulated
# radio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_TARGETS="chanprog pacetest chanprog-cli copy_help_files" bash scripts/build.sh build
# The demo default: LPT1 is the simulated writer with a radio image kept in
# the user's data folder, unless the caller says otherwise.
export CHANPROG_LPT1="${CHANPROG_LPT1-sim:}"
exec build/bin/chanprog "$@"
