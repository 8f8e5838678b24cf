#!/usr/bin/env bash
# Runs clang-tidy, as .clang-tidy sets it, over every file the build
# compiles (configured, not built, in build-tidy). Fails on any finding, but
# for cppcoreguidelines-avoid-non-const-global-variables: of those it counts
# the places, which may not be more than the number in
# scripts/non_const_globals. That number may only go down: when there are
# fewer, it says to lower it.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tidy
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$dir/compile_commands.json" | sort -u >"$dir/tidy_files"
# clang-tidy fails on a file it cannot compile; that is reported below as
# the error it printed.
xargs -P "$(nproc)" -n 8 clang-tidy -p "$dir" --quiet --use-color=false <"$dir/tidy_files" >"$dir/tidy.log" 2>&1 || true
# A header's findings come once for each file that includes it, and under
# the build's include folders too, which link to the sources: each place is
# counted once, under its path in the sources.
root="$PWD/"
grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$dir/tidy.log" |
  sed -e "s|^$root||" -e "s|^$dir/include/[^/]*/||" | sort -u >"$dir/tidy_findings" || true
global_check=cppcoreguidelines-avoid-non-const-global-variables
grep -v "\[$global_check\]\$" "$dir/tidy_findings" >"$dir/tidy_faults" || true
globals=$(grep "\[$global_check\]\$" "$dir/tidy_findings" | cut -d: -f1-3 | sort -u | wc -l)
limit=$(grep -v '^#' scripts/non_const_globals)
status=0
if [ -s "$dir/tidy_faults" ]; then
  cat "$dir/tidy_faults"
  echo "tidy: findings: $(wc -l <"$dir/tidy_faults")"
  status=1
fi
if ((globals > limit)); then
  echo "tidy: $globals non-const globals, more than the $limit of scripts/non_const_globals: make the new one const," \
    "or pass it (every place is in $dir/tidy_findings)"
  status=1
elif ((globals < limit)); then
  echo "tidy: $globals non-const globals, fewer than $limit: lower the number in scripts/non_const_globals to $globals"
  status=1
fi
((status)) || echo "tidy: no findings; $globals non-const globals, as scripts/non_const_globals allows"
exit $status
