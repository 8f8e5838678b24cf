// Timing the benchmark block against an empty loop of the same length.
#pragma once
#include <cstdint>
#include <optional>

#include "bench/lap_time.h"

namespace bench {

struct Measurement {
    lap_time one_run;     // the time of one run, less the empty loop's
    std::int64_t ratio;   // in hundredths
};

// Times the block at offset 0 of the segment. Where one run is too quick for
// the tick, R runs in a row are timed, R = 2, 4, 8 ... until a span of a few
// ticks shows the speed, then the R that should give min_span ticks, until
// the span reaches min_span. Nothing when the tick never measures a span,
// within max_runs runs in a row and max_host_ns of host time.
std::optional<Measurement> measure(std::uint16_t segment);

constexpr std::uint32_t min_span = 25;
constexpr std::int64_t max_runs = 4096;
constexpr std::uint64_t max_host_ns = 2000000000u;

}  // namespace bench
