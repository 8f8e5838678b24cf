#!/usr/bin/env bash
# Builds and runs the simulated writer's benchmark on the real clock; an
# optional argument is the half-step in nanoseconds (default 5000).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
exec build/tests/sim_bench "$@"
