#!/usr/bin/env bash
# Builds every fuzz target (a clang build in build-fuzz) and runs them one
# after another, each for its share of SECONDS (default 60):
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# Prints the executions of each. Fails when a target finds a crash; the
# input that caused it is kept in build-fuzz/fuzz/crashes/. Without clang it
# says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzzing skipped"
  exit 0
fi
dir=build-fuzz
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHANPROG_FUZZ=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz >/dev/null

# One line per target: name, program, seed folder, longest input, dictionary.
declared=()
while IFS= read -r line; do
  declared+=("$line")
done < "$dir/fuzz/targets"
chosen=()
for line in "${declared[@]}"; do
  name=${line%%$'\t'*}
  if (($# == 0)) || [[ " $* " == *" $name "* ]]; then
    chosen+=("$line")
  fi
done
if ((${#chosen[@]} == 0)); then
  echo "fuzz: no such target: $*" >&2
  exit 2
fi
share=$(( seconds / ${#chosen[@]} ))
((share > 0)) || share=1

mkdir -p "$dir/fuzz/crashes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
printf '%-10s %8s %14s %12s\n' target seconds executions per-second
for line in "${chosen[@]}"; do
  IFS=$'\t' read -r name program seeds max_len dict <<<"$line"
  mkdir "$work/$name"
  args=(-max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len"
        -artifact_prefix="$dir/fuzz/crashes/$name-")
  [[ -n "$dict" ]] && args+=(-dict="$dict")
  status=0
  "$program" "${args[@]}" "$work/$name" "$seeds" >"$work/$name.log" 2>&1 || status=$?
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$work/$name.log" | tail -1)
  read -r executions took <<<"${runs:-0 0}"
  printf '%-10s %8s %14s %12s\n' "$name" "$took" "$executions" "$(( took > 0 ? executions / took : 0 ))"
  if ((status != 0)); then
    failed=1
    echo "fuzz: $name failed (status $status):" >&2
    tail -40 "$work/$name.log" >&2
  fi
done
exit "$failed"
