/*
 * Starts and cancels timers through the interrupt itself and plays the clock by calling int97_tick
 * by hand. A request block in the machine's memory names a far routine and an interval; when a
 * timer is due, the service calls that routine, and its host function adds to a shared counter.
 * start_machine must come first in a test, since it boots the machine, places the routine and
 * clears the counter.
 */
#include <gtest/gtest.h>

#include "platform/pc/cpu.h"
#include "platform/dos/machine.h"
#include "platform/bios/int97.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"
#include "tests/support/fake_pc.h"

namespace {

int calls = 0;
void count()
{
    ++calls;
}

constexpr pc::FarAddr routine{0x0810, 0x0200};

std::uint8_t start_timer(std::uint16_t flags, std::uint16_t high, std::uint16_t low)
{
    const std::uint16_t block[5] = {flags, routine.offset, routine.segment, high, low};
    for (int i = 0; i < 5; ++i)
        pc::pokew(0x0810, std::uint16_t(0x300 + 2 * i), block[i]);
    pc::Regs r;
    r.ax = 0x0000;
    r.es = 0x0810;
    r.di = 0x300;
    pc::int86(pc::int97_vector, r);
    // The handle comes back in AL. Handles count from 1, and 0 means the request was refused.
    return std::uint8_t(r.ax);
}

void cancel(std::uint8_t handle)
{
    pc::Regs r;
    r.ax = std::uint16_t(0x0100 | handle);
    pc::int86(pc::int97_vector, r);
}

void start_machine()
{
    fake::boot();
    pc::start_dos(pc::Family::ibm_pc, false);
    pc::place_routine(routine, count, pc::Return::far);
    calls = 0;
}

TEST(Int97Service, CallsTheRoutineAtItsIntervalUntilCancelled)
{
    start_machine();
    const std::uint8_t every_tick = start_timer(0, 0, 1);
    const std::uint8_t every_third = start_timer(0, 0, 3);
    EXPECT_EQ(every_tick, 1);
    EXPECT_EQ(every_third, 2);
    const std::uint16_t sp = pc::cpu().sp;
    for (int i = 0; i < 6; ++i)
        pc::int97_tick();
    // In six ticks the first timer fires six times, and the second on ticks 3 and 6.
    EXPECT_EQ(calls, 6 + 2);
    EXPECT_EQ(pc::cpu().sp, sp);
    cancel(every_tick);
    cancel(every_third);
    EXPECT_EQ(pc::int97_active(), 0);
    pc::int97_tick();
    EXPECT_EQ(calls, 8);
}

TEST(Int97Service, RefusesBadBlocksAndRunsOutOfHandles)
{
    start_machine();
    EXPECT_EQ(start_timer(1, 0, 1), 0);
    EXPECT_EQ(start_timer(0, 0, 0), 0);
    for (int handle = 1; handle <= 4; ++handle)
        EXPECT_EQ(start_timer(0, 0, 1), handle);
    EXPECT_EQ(start_timer(0, 0, 1), 0);
    cancel(9);  // no such handle
    EXPECT_EQ(pc::int97_active(), 4);
}

TEST(Int97Service, WaitsWhileInterruptsAreOff)
{
    start_machine();
    start_timer(0, 0, 1);
    pc::disable();
    pc::int97_tick();
    pc::enable();
    // The tick made no call, and enable() alone does not make up for it.
    EXPECT_EQ(calls, 0);
}

}  // namespace
