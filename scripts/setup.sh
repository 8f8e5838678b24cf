#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
# dpkg-dev gives cpack the run-time dependencies (dpkg-shlibdeps); groff-base
# checks the man pages; clang with its runtime libraries (libFuzzer) runs
# scripts/fuzz.sh and builds the tests a second time; clang-format, clang-tidy
# and cppcheck are CI's gates (scripts/check_format.sh, tidy.sh, cppcheck.sh).
# python3's json module reads chanprog-cli's JSON answers back in the tests,
# and tidy validates its HTML channel card.
packages=(g++ cmake make libncurses-dev libgtest-dev tmux dpkg-dev groff-base clang libclang-rt-dev clang-format
          clang-tidy cppcheck python3 tidy)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
