#!/usr/bin/env bash
# Installs what is missing, builds and starts chanprog on the simulated radio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
# The demo default: LPT1 is the simulated writer with a radio image kept in
# the user's data folder, unless the caller says otherwise.
export CHANPROG_LPT1="${CHANPROG_LPT1-sim:}"
exec build/bin/chanprog "$@"
