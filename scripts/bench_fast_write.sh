#!/usr/bin/env bash
# Builds and runs the side-by-side benchmark of chanprog-cli's normal and
# fast write: a full 200-channel write of the simulated radio at the
# calibrated pace, with and without the backup before it, and the timing
# violations (about a minute and a half). Prints figures; asserts nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build >/dev/null
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # clock.dat goes here
PATH="$root/build/bin:$PATH" "$root/build/tests/bench_fast_write"
