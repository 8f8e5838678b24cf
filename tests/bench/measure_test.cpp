#include <gtest/gtest.h>

#include <memory>

#include "bench/measure.h"
#include "bench/timer.h"
#include "platform/pc/cpu.h"
#include "platform/dos/machine.h"
#include "platform/pc/machine.h"
#include "platform/pc/pit.h"
#include "tests/support/fake_pc.h"

namespace {

using namespace bench;

// A stand-in for the benchmark block whose speed the test sets: the timer
// ticks ticks_per_call times in each call, or once in every calls_per_tick.
int ticks_per_call = 0;
int calls_per_tick = 0;
int calls = 0;

void timed_code()
{
    ++calls;
    for (int i = 0; i < ticks_per_call; ++i)
        pc::pit_tick();
    if (calls_per_tick > 0 && calls % calls_per_tick == 0)
        pc::pit_tick();
}

constexpr std::uint16_t segment = 0x3000;

void start_machine(int per_call, int per_tick)
{
    fake::boot();
    pc::start_dos(pc::Family::ibm_pc, false);
    place_tick_routines();
    timer_mode = mode_ibm;
    pc::place_routine({segment, 0}, timed_code, pc::Return::far);
    ticks_per_call = per_call;
    calls_per_tick = per_tick;
    calls = 0;
}

TEST(Measure, ARunLongerThanATickIsTimedOnce)
{
    start_machine(3, 0);
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m->one_run.total, 3);
    EXPECT_EQ(m->ratio, 691000 / 3);
}

TEST(Measure, QuickRunsAreRepeatedUntilTheSpanIsLongEnough)
{
    // One tick in eight runs: R = 2 .. 32 show 0, 0, 1, 2, 4 ticks; four
    // ticks in 32 runs ask for 240 runs to see 30.
    start_machine(0, 8);
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(calls, 1 + 2 + 4 + 8 + 16 + 32 + 240);
    EXPECT_EQ(m->ratio, 691000LL * 240 / 30);
    EXPECT_EQ(m->one_run.total, 0);
}

TEST(Measure, AnEstimateThatFallsShortIsFollowedByAnother)
{
    // One tick in ten runs, the first after three: R = 2 .. 32 show 1, 0, 1,
    // 1, 4 ticks; the 240 runs that four ticks in 32 ask for show 24, and the
    // 300 that those ask for show 30.
    start_machine(0, 10);
    calls = 7;
    const std::optional<Measurement> m = measure(segment);
    ASSERT_TRUE(m);
    EXPECT_EQ(calls, 7 + 1 + 2 + 4 + 8 + 16 + 32 + 240 + 300);
    EXPECT_EQ(m->ratio, 691000LL * 300 / 30);
}

class SteppingClock : public pc::Clock {
public:
    void sleep_ms(unsigned) override {}
    std::uint64_t now_ns() override { return now += 400000000u; }
    std::uint64_t now = 0;
};

TEST(Measure, ATimerThatNeverTicksEndsWithinTheHostTime)
{
    start_machine(0, 0);
    pc::machine().clock = std::make_unique<SteppingClock>();
    EXPECT_FALSE(measure(segment));
    // 0.4 s a look: after the round of 32 runs the 2 s are gone.
    EXPECT_EQ(calls, 1 + 2 + 4 + 8 + 16 + 32);
}

TEST(Measure, ATimerThatNeverTicksEndsAtTheMostRunsOnAStoppedClock)
{
    start_machine(0, 0);  // the test's clock stands still
    EXPECT_FALSE(measure(segment));
    EXPECT_EQ(calls, 1 + 2 * max_runs - 2);  // 1, then 2, 4 .. 4096
}

}  // namespace
