#!/usr/bin/env bash
# Builds and runs the radio link's benchmark on the real clock: the
# half-step pause at the calibrated delay_time, and a full 200-channel write
# and read against the simulated writer (about 40 seconds). Prints figures,
# each with its target and "meets" or "misses"; a miss still ends with
# status 0.
exec bash "$(dirname "$0")/bench_in_scratch.sh" bench_radio
