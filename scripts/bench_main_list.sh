#!/usr/bin/env bash
# Builds chanprog and prints what one Down in the main list costs on a
# pseudo-terminal: bytes written and milliseconds from key to screen, with
# "meets" or "misses" beside each figure that has a target (status 0 either way).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
exec python3 scripts/bench_main_list.py build/bin/chanprog "$@"
