#!/usr/bin/env bash
# Builds, then runs the benchmark program build/tests/NAME in a scratch
# folder, where it may write clock.dat, with the built programs (pacetest)
# on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build >/dev/null
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
PATH="$root/build/bin:$PATH" "$root/build/tests/$1"
