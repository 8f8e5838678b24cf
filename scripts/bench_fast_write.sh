#!/usr/bin/env bash
# Builds and runs the side-by-side benchmark of chanprog-cli's normal and
# fast write: a full 200-channel write of the simulated radio at the
# calibrated pace, with and without the backup before it, and the timing
# violations (about a minute and a half). Prints figures; asserts nothing.
exec bash "$(dirname "$0")/bench_in_scratch.sh" bench_fast_write
