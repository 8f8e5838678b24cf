#!/usr/bin/env bash
# Installs what is missing, builds everything (the tests too) and runs every
# test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
# Every fuzz target under libFuzzer, briefly (built only when clang is there).
bash scripts/fuzz.sh 15
