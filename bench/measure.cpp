#include "bench/measure.h"

#include <algorithm>

#include "bench/block.h"
#include "bench/timer.h"
#include "platform/host/processors.h"
#include "platform/pc/cpu.h"
#include "platform/pc/machine.h"

namespace bench {

namespace {

void empty_loop(std::int64_t iterations)
{
    for (std::int64_t i = 0; i < iterations; ++i)
        __asm__ __volatile__("" : "+r"(i));  // keeps the loop as code
}

void block_runs(std::uint16_t segment, std::int64_t runs)
{
    for (std::int64_t i = 0; i < runs; ++i)
        pc::far_call({segment, 0});
}

// A length of time in the timer's units: counts of its clock where it can
// be read between ticks, else ticks.
struct Span {
    std::int64_t length;
    std::int64_t per_tick;  // units in a tick
    bool preempted;         // the host ran another program meanwhile
};

// The block's time less the empty loop's, for runs runs in a row.
Span span(std::uint16_t segment, std::int64_t runs)
{
    pc::Clock& clock = *pc::machine().clock;
    const long preemptions = clock.preemptions();
    timer_start();
    empty_loop(runs * block_loops);
    const std::optional<std::uint64_t> empty_counts = timer_counts();
    timer_stop();
    const lap_time empty = set_lap_time(tick_count);

    timer_start();
    block_runs(segment, runs);
    const std::optional<std::uint64_t> block_counts = timer_counts();
    timer_stop();
    const bool preempted = clock.preemptions() != preemptions;
    if (empty_counts && block_counts)
        return {std::int64_t(*block_counts) - std::int64_t(*empty_counts), divisor, preempted};
    lap_time t = set_lap_time(tick_count);
    subtract_lap_time(t, empty);
    return {t.total, 1, preempted};
}

// The shortest span taken: in the timer's count a quarter of a tick is
// already a few thousand counts.
std::int64_t shortest(const Span& s)
{
    return s.per_tick == 1 ? min_span : s.per_tick / 4;
}

// Whether s, of runs runs, tells the speed better than best, of best_runs:
// a span the host took time from counts only while there is no other, and
// of two alike the shorter a run.
bool better(const Span& s, std::int64_t runs, const Span& best, std::int64_t best_runs)
{
    if (s.preempted != best.preempted)
        return best.preempted;
    return s.length * best_runs < best.length * runs;
}

constexpr int spans_per_processor = 2;

}  // namespace

std::optional<Measurement> measure(std::uint16_t segment)
{
    pc::Clock& clock = *pc::machine().clock;
    const std::uint64_t started = clock.now_ns();
    std::int64_t runs = 1;
    std::optional<Span> best;  // of best_runs runs
    std::int64_t best_runs = 0;
    int taken = 0;
    for (;;) {
        const Span s = span(segment, runs);
        const std::int64_t wanted = shortest(s);
        const std::uint64_t spent = clock.now_ns() - started;
        if (s.length >= wanted) {
            if (!best || better(s, runs, *best, best_runs)) {
                best = s;
                best_runs = runs;
            }
            if (++taken >= max_spans || spent >= measure_ns)
                break;
            // The first span on a processor finds its caches cold.
            if (taken % spans_per_processor == 0)
                pc::change_host_processor();
            continue;
        }
        if (runs >= max_runs || spent >= max_host_ns)
            break;
        // Double until a span tells the speed, then go straight to the runs
        // it asks for, aiming a fifth above the span wanted: doubling alone
        // would overshoot by up to twice.
        const std::int64_t aimed = wanted * 6 / 5;
        const std::int64_t next = s.length < wanted / 6 ? runs * 2 : (runs * aimed + s.length - 1) / s.length;
        runs = std::min(max_runs, std::max(runs + 1, next));
    }
    if (!best)
        return std::nullopt;
    const std::int64_t ticks_a_run = best->length / best->per_tick / best_runs;
    return Measurement{set_lap_time(std::uint32_t(ticks_a_run)),
                       speed_ratio(best->length, best_runs * best->per_tick)};
}

}  // namespace bench
