#!/usr/bin/env bash
# Builds and runs the benchmark of chanprog-cli's radio jobs side by side:
# the normal and the fast write of 200 channels, each with its backup, the
# fast restore and the backup of the simulated radio at the calibrated pace,
# three times each in turn, each time beside its physical limit and as a
# ratio to it, and the timing violations (about three minutes). Asserts
# nothing.
exec bash "$(dirname "$0")/bench_in_scratch.sh" bench_fast_write
