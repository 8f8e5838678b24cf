#!/usr/bin/env bash
# Builds and runs the radio link's benchmark on the real clock: the
# half-step pause of 10 start-ups and its spread, then the full-screen
# Write and Read of 200 channels against the simulated writer, three times
# each in turn, each time beside its physical limit and as a ratio to it,
# and the timing violations (about three minutes). Asserts nothing.
exec bash "$(dirname "$0")/bench_in_scratch.sh" bench_radio
