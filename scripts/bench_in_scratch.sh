#!/usr/bin/env bash
# Builds the benchmark program build/tests/NAME and pacetest (not the
# tests), then runs it in a scratch folder, where it may write clock.dat,
# with pacetest on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TARGETS="$1 pacetest" bash scripts/build.sh build >/dev/null
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
PATH="$root/build/bin:$PATH" "$root/build/tests/$1"
