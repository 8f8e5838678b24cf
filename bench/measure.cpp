#include "bench/measure.h"

#include <algorithm>

#include <alloca.h>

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

// The host puts the program's stack at another place at every start, and
// at some places the block's frames on it and its data in the PC's memory
// hold each other up (their addresses alike in the low bits): every run of
// such a start is up to a third slower. Each span therefore runs the block
// deeper in the stack by another cache line of a page, and the quickest
// run comes from a place where nothing holds it up.
constexpr std::size_t stack_step = 64;
constexpr std::size_t stack_steps = 4096 / stack_step;

void block_runs(std::uint16_t segment, std::int64_t runs, std::size_t depth)
{
    // cppcheck-suppress allocaCalled ; only room on the stack itself moves the block's frames
    volatile char* deeper = static_cast<volatile char*>(alloca(depth + 1));
    deeper[0] = 0;  // keeps the room made
    for (std::int64_t i = 0; i < runs; ++i)
        pc::far_call({segment, 0});
}

// The time of runs runs in a row, in the timer's units: counts of its clock
// where it can be read between ticks, else ticks.
struct Rate {
    std::int64_t length = 0;
    std::int64_t runs = 1;

    bool quicker_than(const Rate& other) const { return length * other.runs < other.length * runs; }
};

struct Span {
    Rate block;
    Rate empty;             // the empty loop as long
    std::int64_t per_tick;  // units in a tick
    bool preempted;         // the host ran another program meanwhile

    std::int64_t length() const { return block.length - empty.length; }
};

// The empty loop, then the block, for runs runs in a row, span number n.
Span span(std::uint16_t segment, std::int64_t runs, int n)
{
    pc::Clock& clock = *pc::machine().clock;
    const long preemptions = clock.preemptions();
    timer_start();
    empty_loop(runs * block_loops);
    const std::optional<std::uint64_t> empty_counts = timer_counts();
    timer_stop();
    const std::uint32_t empty_ticks = tick_count;

    timer_start();
    block_runs(segment, runs, std::size_t(n) % stack_steps * stack_step);
    const std::optional<std::uint64_t> block_counts = timer_counts();
    timer_stop();
    const bool preempted = clock.preemptions() != preemptions;
    if (empty_counts && block_counts)
        return {{std::int64_t(*block_counts), runs}, {std::int64_t(*empty_counts), runs}, divisor, preempted};
    return {{std::int64_t(tick_count), runs}, {std::int64_t(empty_ticks), runs}, 1, preempted};
}

// The shortest span taken: in the timer's count a sixteenth of a tick is
// still several hundred counts, and the shorter the spans the more of them
// a busy host leaves alone.
std::int64_t shortest(const Span& s)
{
    return s.per_tick == 1 ? min_span : s.per_tick / 16;
}

// The quickest block and the quickest empty loop a run, of the spans taken.
// A busy host only ever lengthens either, and an empty loop it held up would
// make the block look quicker than it is. A span in which the host ran
// another program counts only while there is no other.
struct Quickest {
    Rate block;
    Rate empty;
    std::int64_t per_tick;
    bool preempted;
};

void take(std::optional<Quickest>& q, const Span& s)
{
    if (!q || (q->preempted && !s.preempted)) {
        q = Quickest{s.block, s.empty, s.per_tick, s.preempted};
        return;
    }
    if (s.preempted && !q->preempted)
        return;
    if (s.block.quicker_than(q->block))
        q->block = s.block;
    if (s.empty.quicker_than(q->empty))
        q->empty = s.empty;
}

constexpr int spans_per_processor = 2;

}  // namespace

std::optional<Measurement> measure(std::uint16_t segment)
{
    pc::Clock& clock = *pc::machine().clock;
    const std::uint64_t started = clock.now_ns();
    std::int64_t runs = 1;
    std::optional<Quickest> quickest;
    int taken = 0;
    for (int n = 0;; ++n) {
        const Span s = span(segment, runs, n);
        const std::int64_t wanted = shortest(s);
        const std::uint64_t spent = clock.now_ns() - started;
        if (s.length() >= wanted) {
            take(quickest, s);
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
        const std::int64_t next = s.length() < wanted / 6 ? runs * 2 : (runs * aimed + s.length() - 1) / s.length();
        runs = std::min(max_runs, std::max(runs + 1, next));
    }
    if (!quickest)
        return std::nullopt;
    const Rate& block = quickest->block;
    const Rate& empty = quickest->empty;
    // block / its runs - empty / its runs, over the product of the runs.
    const std::int64_t total = block.length * empty.runs - empty.length * block.runs;
    if (total <= 0)
        return std::nullopt;
    const std::int64_t per_tick = quickest->per_tick;
    lap_time one_run = set_lap_time(std::uint32_t(block.length / block.runs / per_tick));
    subtract_lap_time(one_run, set_lap_time(std::uint32_t(empty.length / empty.runs / per_tick)));
    return Measurement{one_run, speed_ratio(total, block.runs * empty.runs * per_tick)};
}

}  // namespace bench
