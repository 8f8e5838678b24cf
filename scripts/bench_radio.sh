#!/usr/bin/env bash
# Builds and runs the radio link's benchmark on the real clock: the
# half-step pause at the calibrated delay_time, and a full 200-channel write
# and read against the simulated writer (about 40 seconds). Prints figures,
# each with its target and "meets" or "misses"; a miss still ends with
# status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build >/dev/null
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # clock.dat goes here
PATH="$root/build/bin:$PATH" "$root/build/tests/bench_radio"
