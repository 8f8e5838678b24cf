#!/usr/bin/env bash
# Builds and runs the file prompt's benchmark: how long the prompt takes to
# open on a folder of 2,000 files, beside one of 20. Prints figures; asserts
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build >/dev/null
build/tests/bench_file_prompt
