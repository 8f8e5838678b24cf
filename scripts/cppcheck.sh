#!/usr/bin/env bash
# Runs cppcheck over every file the build compiles (configured, not built,
# in build-tidy, as scripts/tidy.sh has it). Any finding fails; the ones not
# reported are in scripts/cppcheck_suppressions, or at their line as
# "cppcheck-suppress id ; reason".
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tidy
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cppcheck --project="$dir/compile_commands.json" --library=googletest --library=posix \
  --enable=warning,performance,portability --std=c++20 --inline-suppr \
  --suppressions-list=scripts/cppcheck_suppressions --error-exitcode=1 -j "$(nproc)" --quiet \
  --template='{file}:{line}:{column}: {severity}: {message} [{id}]'
echo "cppcheck: no findings"
