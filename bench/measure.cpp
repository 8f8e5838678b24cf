#include "bench/measure.h"

#include <algorithm>

#include "bench/block.h"
#include "bench/timer.h"
#include "platform/pc/cpu.h"
#include "platform/pc/machine.h"

namespace bench {

namespace {

void empty_loop(std::int64_t iterations)
{
    for (std::int64_t i = 0; i < iterations; ++i)
        __asm__ __volatile__("" : "+r"(i));  // keeps the loop as code
}

lap_time timed_empty_loop(std::int64_t runs)
{
    timer_start();
    empty_loop(runs * block_loops);
    timer_stop();
    return set_lap_time(tick_count);
}

lap_time timed_block(std::uint16_t segment, std::int64_t runs)
{
    timer_start();
    for (std::int64_t i = 0; i < runs; ++i)
        pc::far_call({segment, 0});
    timer_stop();
    return set_lap_time(tick_count);
}

// The block's time less the empty loop's, for runs runs in a row.
lap_time span(std::uint16_t segment, std::int64_t runs)
{
    const lap_time empty = timed_empty_loop(runs);
    lap_time t = timed_block(segment, runs);
    subtract_lap_time(t, empty);
    return t;
}

// Spans under this many ticks say too little about the speed to aim with.
constexpr std::int32_t aiming_span = 4;
// Aim a fifth above the span wanted, so that one more round is rarely needed.
constexpr std::int64_t aimed_span = min_span * 6 / 5;

}  // namespace

std::optional<Measurement> measure(std::uint16_t segment)
{
    const lap_time one = span(segment, 1);
    if (one.total > 0)
        return Measurement{one, speed_ratio(one.total, 1)};

    pc::Clock& clock = *pc::machine().clock;
    const std::uint64_t started = clock.now_ns();
    std::int64_t runs = 2;
    lap_time t{};
    for (;;) {
        t = span(segment, runs);
        if (t.total >= std::int32_t(min_span) || runs >= max_runs || clock.now_ns() - started >= max_host_ns)
            break;
        // Double until the span tells the speed, then go straight to the
        // runs it asks for: doubling alone would overshoot by up to twice.
        const std::int64_t next = t.total < aiming_span ? runs * 2 : (runs * aimed_span + t.total - 1) / t.total;
        runs = std::min(max_runs, std::max(runs + 1, next));
    }
    if (t.total <= 0)
        return std::nullopt;
    return Measurement{set_lap_time(std::uint32_t(t.total / runs)), speed_ratio(t.total, runs)};
}

}  // namespace bench
