#!/usr/bin/env bash
# Fails when a C++ file in the repository is not as .clang-format has it,
# naming each such file and the first lines clang-format would change.
# To format them all: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" 2>/dev/null; then
    unformatted+=("$file")
    clang-format --dry-run "$file" 2>&1 | head -n 6 >&2 || true
  fi
done < <(git ls-files '*.cpp' '*.h')
if ((${#unformatted[@]})); then
  echo "check_format: ${#unformatted[@]} files not formatted: ${unformatted[*]}" >&2
  exit 1
fi
echo "check_format: every file formatted"
