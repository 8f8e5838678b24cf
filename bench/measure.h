// Timing the benchmark block against an empty loop of the same length.
#pragma once
#include <cstdint>
#include <optional>

#include "bench/lap_time.h"

namespace bench {

struct Measurement {
    lap_time one_run;    // the time of one run, less the empty loop's
    std::int64_t ratio;  // in hundredths
};

// Times the block at offset 0 of the segment in spans of R runs in a row,
// each less an empty loop as long. R starts at 1; a span shorter than the
// shortest that shows the speed well is never taken: R = 2, 4, 8 ... follow
// until a span tells the speed, then the R that should give that span, until
// one reaches it. Where the timer's count can be read between ticks, spans
// are timed to the count and of at least a sixteenth of a tick; elsewhere to the
// tick and of at least min_span ticks. A busy host only ever lengthens a
// run or an empty loop, so spans of that R are then timed again, on another
// host processor after every second, until measure_ns of host time have
// passed (or max_spans have been taken), and the quickest block and the
// quickest empty loop a run count; a span in which the host ran another
// program counts only while there is no other. Each span runs the block a
// cache line deeper in the host's stack than the one before, through a
// page: at some places of the stack every run is slower. Nothing when no span long
// enough comes within max_runs runs in a row and max_host_ns of host time.
std::optional<Measurement> measure(std::uint16_t segment);

constexpr std::uint32_t min_span = 25;
constexpr std::int64_t max_runs = 4096;
constexpr std::uint64_t max_host_ns = 2000000000u;
constexpr std::uint64_t measure_ns = 300000000u;
constexpr int max_spans = 1024;

}  // namespace bench
