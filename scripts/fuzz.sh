#!/usr/bin/env bash
# Builds the channel table reader's fuzz target with clang and runs it for a
# bounded time: scripts/fuzz.sh [SECONDS] (default 60). Without clang it
# says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzzing skipped"
  exit 0
fi
dir=build-fuzz
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHANPROG_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_reader
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$dir/tests/fuzz_reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict=tests/files/fuzz_reader.dict "$corpus" tests/files/fuzz_corpus
