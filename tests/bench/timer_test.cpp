/*
 * Drives the benchmark's timer through start, ticks and stop on simulated machines and compares
 * the interrupt vector, timer chip and interrupt controller before, during and after. Ticks are
 * delivered by hand, so the counts are exact. Each case begins with a fresh boot, since the mode,
 * the saved vector and the tick count are globals that outlive a stop.
 */
#include <gtest/gtest.h>

#include "bench/timer.h"
#include "platform/bios/data.h"
#include "platform/bios/rom.h"
#include "platform/dos/machine.h"
#include "platform/bios/int97.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"
#include "platform/pc/pic.h"
#include "platform/pc/pit.h"
#include "tests/support/fake_pc.h"

namespace {

using namespace bench;

// The mode is set last and by hand, which spares the timer its detection; mode_undecided leaves
// that to timer_start. The tick routines must be in place before a start points the vector at
// them.
void start_machine(pc::Family family, std::int16_t mode)
{
    fake::boot();
    pc::start_dos(family, false);
    place_tick_routines();
    timer_mode = mode;
}

// Reads just the low 16 bits of the BIOS tick count, enough for the few ticks given here.
std::uint32_t bios_ticks()
{
    return pc::peekw(pc::bda::segment, pc::bda::timer_ticks);
}

TEST(Timer, EachModeTicksWhileStartedAndPutsTheMachineBack)
{
    struct Case {
        pc::Family family;
        std::int16_t mode;
        pc::FarAddr vector_while_running;
        std::uint32_t divisor;  // as programmed into counter 0
        void (*tick)();
    };
    // The divisors make 100 Hz from each machine's timer clock: 1193182 / 11932, 2457600 / 24576
    // and 1996800 / 19968. Mode int97 leaves vector and divisor as the BIOS has them and gets its
    // ticks from another source.
    const Case cases[] = {
        {pc::Family::ibm_pc, mode_ibm, {pc::program_segment, ibm_tick_offset}, 11932, pc::pit_tick},
        {pc::Family::pc9800, mode_pc98, {pc::program_segment, pc98_tick_offset}, 24576, pc::pit_tick},
        {pc::Family::pc9800_8mhz, mode_pc98, {pc::program_segment, pc98_tick_offset}, 19968, pc::pit_tick},
        {pc::Family::ibm_pc, mode_int97, pc::bios_timer_handler, 65536, pc::int97_tick},
    };
    for (const Case& c : cases) {
        start_machine(c.family, c.mode);
        const pc::FarAddr vector_before = pc::get_vector(0x08);
        const pc::PicState pic_before = pc::pic_state();
        timer_start();
        EXPECT_EQ(pc::get_vector(0x08), c.vector_while_running) << c.mode;
        EXPECT_EQ(pc::pit_state().divisor, c.divisor) << c.mode;
        // In units of 0.1 ms: 100 is the 10 ms tick, 549 the BIOS's 54.9 ms. The division drops
        // the small error of a whole-number divisor.
        EXPECT_EQ(pc::pit_state().period_ns / 100000, c.mode == mode_int97 ? 549u : 100u) << c.mode;
        for (int i = 0; i < 7; ++i)
            c.tick();
        EXPECT_EQ(pc::pic_state().in_service, 0) << c.mode;  // every tick acknowledged
        timer_stop();
        EXPECT_EQ(tick_count, 7u) << c.mode;
        EXPECT_EQ(saved_vector, pc::FarAddr{}) << c.mode;
        EXPECT_EQ(pc::get_vector(0x08), vector_before) << c.mode;
        EXPECT_EQ(pc::pic_state().mask, pic_before.mask) << c.mode;
        EXPECT_EQ(pc::int97_active(), 0) << c.mode;
        // A tick after the stop must no longer reach the counter, which keeps its 7 for the caller
        // to read.
        c.tick();
        EXPECT_EQ(tick_count, 7u) << c.mode;
    }
}

TEST(Timer, IbmModeLeavesTheStandardRateAndKeepsTheBiosClock)
{
    start_machine(pc::Family::ibm_pc, mode_ibm);
    timer_start();
    // 11932 counts a tick: the BIOS's 65536 are reached in the sixth tick.
    for (int i = 0; i < 5; ++i)
        pc::pit_tick();
    EXPECT_EQ(bios_ticks(), 0u);
    pc::pit_tick();
    EXPECT_EQ(bios_ticks(), 1u);
    // The 16-bit sum keeps the remainder: 6 x 11932 = 71592, less 65536 is 6056. Carrying that
    // over puts the second BIOS tick at the eleventh (131252 counts, past 131072) and not at the
    // twelfth.
    EXPECT_EQ(carry_accumulator, std::uint16_t(6 * 11932));
    for (int i = 0; i < 5; ++i)
        pc::pit_tick();
    EXPECT_EQ(bios_ticks(), 2u);
    // A tick routine that left anything on the stack would show here after eleven interrupts.
    EXPECT_EQ(pc::cpu().sp, 0xFFFE);
    timer_stop();
    EXPECT_EQ(pc::pit_state().divisor, 65536u);
    EXPECT_EQ(pc::pit_state().control, 0x36);
    pc::pit_tick();
    EXPECT_EQ(bios_ticks(), 3u);
}

TEST(Timer, Pc98ModeMasksTheTimerAgainAfterwards)
{
    start_machine(pc::Family::pc9800, mode_pc98);
    timer_start();
    // Bit 0 of the mask is the timer's interrupt line; a set bit blocks it.
    EXPECT_EQ(pc::pic_state().mask & 1, 0);
    timer_stop();
    EXPECT_EQ(pc::pic_state().mask & 1, 1);
    EXPECT_TRUE(pc::pit_state().programmed);  // the counter is left running
}

TEST(Timer, TheFirstStartDetectsTheMachine)
{
    struct Case {
        pc::Family family;
        std::int16_t mode;
    };
    for (const Case& c : {Case{pc::Family::ibm_pc, mode_ibm}, Case{pc::Family::pc9800, mode_pc98}}) {
        start_machine(c.family, mode_undecided);
        timer_start();
        timer_stop();
        EXPECT_EQ(timer_mode, c.mode);
    }
}

TEST(Timer, AStartWithTheTickRoutineInPlaceChangesNothing)
{
    start_machine(pc::Family::ibm_pc, mode_ibm);
    timer_start();
    const pc::FarAddr saved = saved_vector;
    // If a second start saved the vector again, it would save the tick routine itself, and the
    // stop would leave that in place of the BIOS handler.
    timer_start();
    EXPECT_EQ(saved_vector, saved);
    EXPECT_EQ(saved, pc::bios_timer_handler);
    timer_stop();
    EXPECT_EQ(pc::get_vector(0x08), pc::bios_timer_handler);
}

TEST(Timer, TheIbmTimeIsReadToTheCountOfTheTimerClock)
{
    struct Case {
        std::uint64_t ns;  // after the start
        int ticks;         // taken by then
        std::uint64_t counts;
    };
    // 25 ms are 29829 counts: 2 x 11932 + 5965. With one tick taken the count within the tick
    // stops at 11931, so 11932 + 11931 = 23863; it may lag but can't run into a tick not yet
    // counted.
    const Case cases[] = {
        {0, 0, 0},
        {1000000, 0, 1193},    // 1 ms of 1.193182 MHz, in the high half
        {6000000, 0, 7159},    // in the low half
        {25000000, 2, 29829},  // two ticks and 5965 counts
        {25000000, 1, 23863},  // the second tick not yet taken: held at its end
    };
    for (const Case& c : cases) {
        fake::Script& s = fake::boot();
        pc::start_dos(pc::Family::ibm_pc, false);
        place_tick_routines();
        timer_mode = mode_ibm;
        timer_start();
        // The clock and the ticks move separately here, which allows a tick to be late.
        s.now_ns += c.ns;
        for (int i = 0; i < c.ticks; ++i)
            pc::pit_tick();
        EXPECT_EQ(timer_counts(), c.counts) << c.ns << " ns, " << c.ticks << " ticks";
        timer_stop();
    }
    for (const std::int16_t mode : {mode_pc98, mode_int97}) {
        start_machine(mode == mode_pc98 ? pc::Family::pc9800 : pc::Family::ibm_pc, mode);
        timer_start();
        // These modes give no count between ticks.
        EXPECT_FALSE(timer_counts()) << mode;
        timer_stop();
    }
}

}  // namespace
