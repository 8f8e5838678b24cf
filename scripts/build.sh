#!/usr/bin/env bash
# Configures and builds into the given folder (default: build). Extra
# arguments go to CMake. BUILD_TARGETS, when set, names the only targets
# built (the default: all of them, the tests too).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" "$@" >/dev/null
# shellcheck disable=SC2086 # the targets are words
cmake --build "$dir" -j "$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
