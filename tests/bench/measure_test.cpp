#include <gtest/gtest.h>

#include <memory>

#include "bench/measure.h"
#include "bench/timer.h"
#include "platform/dos/machine.h"
#include "platform/pc/cpu.h"
#include "platform/pc/machine.h"
#include "platform/pc/pit.h"
#include "tests/support/fake_pc.h"

namespace {

using namespace bench;

// A stand-in for the benchmark block whose speed the test sets: each call
// takes run_ns of virtual time, and the timer ticks ticks_per_call times in
// each call or once in every calls_per_tick; the call numbered preempted
// is held up for preempt_ticks ticks of 10 ms more.
struct Stand {
    std::uint64_t run_ns = 0;
    int ticks_per_call = 0;
    int calls_per_tick = 0;
    int preempted = 0;
    int preempt_ticks = 1;
    int seems_quick = 0;         // a call the host took the processor from that takes 0.1 ms
    bool all_preempted = false;  // the host takes the processor in every call
    // Each call takes half as long again but where the host's stack is at
    // one cache line of a page, which the first call is not at.
    bool quick_at_one_place = false;
    std::uintptr_t quick_line = 0;
    int calls = 0;
};
Stand stand;
fake::Script* script = nullptr;

void timed_code()
{
    ++stand.calls;
    if (stand.calls == stand.seems_quick) {
        ++script->preemptions;
        script->now_ns += 100000;
        return;
    }
    std::uint64_t run_ns = stand.run_ns;
    if (stand.quick_at_one_place) {
        // The frame itself, not a local: a sanitizer may keep locals elsewhere.
        const std::uintptr_t line = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) / 64 % 64;
        if (stand.calls == 1)
            stand.quick_line = (line + 32) % 64;
        if (line != stand.quick_line)
            run_ns += run_ns / 2;
    }
    script->now_ns += run_ns;
    script->preemptions += stand.all_preempted;
    for (int i = 0; i < stand.ticks_per_call; ++i)
        pc::pit_tick();
    if (stand.calls_per_tick > 0 && stand.calls % stand.calls_per_tick == 0)
        pc::pit_tick();
    if (stand.calls == stand.preempted) {
        for (int i = 0; i < stand.preempt_ticks; ++i) {
            script->now_ns += 10000000;
            pc::pit_tick();
        }
    }
}

constexpr std::uint16_t segment = 0x3000;

// The IBM PC's timer, read to the count between ticks, or the PC-9800's,
// which measures in whole ticks.
void start_machine(std::int16_t mode, const Stand& s)
{
    script = &fake::boot();
    pc::start_dos(mode == mode_ibm ? pc::Family::ibm_pc : pc::Family::pc9800, false);
    place_tick_routines();
    timer_mode = mode;
    pc::place_routine({segment, 0}, timed_code, pc::Return::far);
    stand = s;
}

// 0.3 ms a run: 358 counts of the 1.193182 MHz timer clock, under the
// sixteenth of a tick (745 of 11932 counts) a span must reach; 3 runs,
// 0.9 ms, are 1073 counts.
constexpr std::int64_t ratio_at_300us = 691000LL * 3 * 11932 / 1073;

TEST(Measure, ToTheCountQuickRunsAreTimedInSpansOfASixteenthOfATick)
{
    start_machine(mode_ibm, {.run_ns = 300000});
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ratio, ratio_at_300us);
    EXPECT_EQ(m->one_run.total, 0);
    // One run, then spans of 3 until 300 ms have gone: 0.3 + 333 x 0.9 ms.
    EXPECT_EQ(stand.calls, 1 + 333 * 3);
}

TEST(Measure, APreemptedSpanIsOutdoneByTheOthers)
{
    start_machine(mode_ibm, {.run_ns = 300000, .preempted = 1});
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ratio, ratio_at_300us);
}

TEST(Measure, ASpanTheHostTookTimeFromCountsOnlyWithoutAnother)
{
    // Preempted in its empty loop, a span would look short: call 6 falls in
    // the second span of 3 runs.
    start_machine(mode_ibm, {.run_ns = 300000, .seems_quick = 6});
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ratio, ratio_at_300us);
    // With nothing but such spans, they count.
    start_machine(mode_pc98, {.run_ns = 300000000, .ticks_per_call = 30, .all_preempted = true});
    const std::optional<Measurement> only = measure(segment);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->ratio, 691000 / 30);
}

// Where the host's stack lies in a page can slow every run down, and it
// lies elsewhere at every start: the spans try each place.
TEST(Measure, TheQuickPlaceOfTheHostsStackIsFound)
{
    start_machine(mode_ibm, {.run_ns = 300000, .quick_at_one_place = true});
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ratio, ratio_at_300us);
}

// The virtual clock, held up by 0.2 ms at one reading.
class StallingClock : public pc::Clock {
public:
    explicit StallingClock(int stall_at) : stall_at_(stall_at) {}
    void sleep_ms(unsigned) override {}
    std::uint64_t now_ns() override
    {
        if (++reads_ == stall_at_)
            script->now_ns += 200000;
        return script->now_ns;
    }

private:
    int stall_at_;
    int reads_ = 0;
};

TEST(Measure, AnEmptyLoopHeldUpDoesNotMakeTheBlockLookQuicker)
{
    // The clock is read at the start, then in each span at the two timer
    // starts, readings and stops and after it: the 10th reading ends the
    // second span's empty loop, 238 counts late.
    start_machine(mode_ibm, {.run_ns = 900000});
    pc::machine().clock = std::make_unique<StallingClock>(10);
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ratio, 691000LL * 11932 / 1073);  // 0.9 ms a run
}

TEST(Measure, ARunOfManyTicksIsTimedAlone)
{
    start_machine(mode_pc98, {.run_ns = 300000000, .ticks_per_call = 30});
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(stand.calls, 1);
    EXPECT_EQ(m->one_run.total, 30);
    EXPECT_EQ(m->ratio, 691000 / 30);
}

TEST(Measure, InWholeTicksAOneRunSpanUnder25TicksIsNeverTaken)
{
    // The machine runs 8 runs a tick, which the spans of more runs find,
    // however long the first run was preempted for.
    for (int ticks = 1; ticks <= 24; ++ticks) {
        start_machine(mode_pc98, {.run_ns = 1250000, .calls_per_tick = 8, .preempted = 1, .preempt_ticks = ticks});
        const std::optional<Measurement> m = measure(segment);
        ASSERT_TRUE(m) << ticks;
        EXPECT_EQ(m->ratio, 691000 * 8) << ticks;
    }
}

TEST(Measure, QuickRunsAreRepeatedUntilTheSpanIsLongEnough)
{
    // One tick in eight runs: R = 1 .. 32 show 0, 0, 0, 1, 2, 4 ticks; four
    // ticks in 32 runs ask for 240 runs to see 30.
    start_machine(mode_pc98, {.run_ns = 1250000, .calls_per_tick = 8});
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(stand.calls, 1 + 2 + 4 + 8 + 16 + 32 + 240);
    EXPECT_EQ(m->ratio, 691000LL * 240 / 30);
    EXPECT_EQ(m->one_run.total, 0);
}

TEST(Measure, AnEstimateThatFallsShortIsFollowedByAnother)
{
    // One tick in ten runs, the first after three: R = 2 .. 32 show 1, 0, 1,
    // 1, 4 ticks; the 240 runs that four ticks in 32 ask for show 24, and the
    // 300 that those ask for show 30.
    start_machine(mode_pc98, {.run_ns = 1000000, .calls_per_tick = 10, .calls = 7});
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(stand.calls, 7 + 1 + 2 + 4 + 8 + 16 + 32 + 240 + 300);
    EXPECT_EQ(m->ratio, 691000LL * 300 / 30);
}

TEST(Measure, ATimerThatNeverTicksEndsWithinTheHostTime)
{
    // 0.1 s a run: after the span of 16 runs 3.1 s are gone.
    start_machine(mode_pc98, {.run_ns = 100000000});
    EXPECT_FALSE(measure(segment));
    EXPECT_EQ(stand.calls, 1 + 2 + 4 + 8 + 16);
}

TEST(Measure, ATimerThatNeverMovesEndsAtTheMostRunsOnAStoppedClock)
{
    for (const std::int16_t mode : {mode_ibm, mode_pc98}) {
        start_machine(mode, {});  // the test's clock stands still
        EXPECT_FALSE(measure(segment)) << mode;
        EXPECT_EQ(stand.calls, 1 + 2 * max_runs - 2) << mode;  // 1, then 2, 4 .. 4096
    }
}

}  // namespace
