#include <gtest/gtest.h>

#include "platform/bios/data.h"
#include "platform/bios/rom.h"
#include "platform/pc/cpu.h"
#include "platform/dos/machine.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"
#include "platform/pc/pic.h"
#include "platform/pc/pit.h"
#include "platform/pc/ports.h"
#include "tests/support/fake_pc.h"

namespace {

std::uint32_t bios_ticks()
{
    return pc::peekw(pc::bda::segment, pc::bda::timer_ticks) |
           std::uint32_t(pc::peekw(pc::bda::segment, pc::bda::timer_ticks + 2)) << 16;
}

int handler_runs = 0;
void count_without_eoi()
{
    ++handler_runs;
}

void start(pc::Family family)
{
    fake::boot();
    pc::start_dos(family, false);
    handler_runs = 0;
}

TEST(TimerChips, TheIbmBiosTicksAt18HzAndAcknowledges)
{
    start(pc::Family::ibm_pc);
    const pc::PitState pit = pc::pit_state();
    EXPECT_TRUE(pit.programmed);
    EXPECT_EQ(pit.divisor, 65536u);
    EXPECT_EQ(pit.period_ns, 54925401u);  // 65536 counts of 1.193182 MHz
    EXPECT_EQ(pc::get_vector(0x08), pc::bios_timer_handler);
    for (int i = 0; i < 3; ++i)
        pc::pit_tick();
    EXPECT_EQ(bios_ticks(), 3u);
    EXPECT_EQ(pc::pic_state().in_service, 0);
}

TEST(TimerChips, TheBiosTickCountWrapsAtMidnight)
{
    start(pc::Family::ibm_pc);
    pc::pokew(pc::bda::segment, pc::bda::timer_ticks, 0x00AF);
    pc::pokew(pc::bda::segment, pc::bda::timer_ticks + 2, 0x0018);
    pc::pit_tick();
    EXPECT_EQ(bios_ticks(), 0u);
    EXPECT_EQ(pc::peekb(pc::bda::segment, 0x0070), 1);
}

TEST(TimerChips, ProgrammingTheDivisorSetsTheRate)
{
    struct Case {
        std::uint8_t control;
        std::vector<std::uint8_t> bytes;
        std::uint32_t divisor;
        std::uint64_t period_ns;  // divisor counts of 1.193182 MHz
    };
    const Case cases[] = {
        {0x36, {0x9C, 0x2E}, 11932, 10000150},  // low then high
        {0x16, {0x64}, 100, 83809},             // low byte only
        {0x26, {0x01}, 256, 214552},            // high byte only
        {0x36, {0x00, 0x00}, 65536, 54925401},
    };
    for (const Case& c : cases) {
        start(pc::Family::ibm_pc);
        pc::outportb(0x43, c.control);
        for (std::uint8_t b : c.bytes)
            pc::outportb(0x40, b);
        EXPECT_EQ(pc::pit_state().divisor, c.divisor);
        EXPECT_EQ(pc::pit_state().period_ns, c.period_ns);
    }
    start(pc::Family::ibm_pc);
    pc::outportb(0x43, 0x76);  // counter 1: not fitted, counter 0 keeps its setting
    pc::outportb(0x40, 0x10);
    EXPECT_EQ(pc::pit_state().control, 0x36);
}

TEST(TimerChips, AMaskedOrUnacknowledgedLineRaisesNothing)
{
    start(pc::Family::ibm_pc);
    pc::place_routine({0x0810, 0x0100}, count_without_eoi, pc::Return::interrupt);
    pc::set_vector(0x08, {0x0810, 0x0100});
    pc::pit_tick();
    pc::pit_tick();  // the first was never acknowledged
    EXPECT_EQ(handler_runs, 1);
    EXPECT_EQ(pc::pic_state().in_service, 0x01);
    pc::outportb(0x20, 0x20);
    pc::outportb(0x21, 0x01);
    pc::pit_tick();
    EXPECT_EQ(handler_runs, 1);
    pc::outportb(0x21, 0x00);
    pc::disable();
    pc::pit_tick();
    pc::enable();
    EXPECT_EQ(handler_runs, 1);
    pc::pit_tick();
    EXPECT_EQ(handler_runs, 2);
}

TEST(TimerChips, ThePc9800TimerIsMaskedAndItsClockFlagged)
{
    struct Case {
        pc::Family family;
        std::uint8_t flags;
    };
    for (const Case& c : {Case{pc::Family::pc9800, 0x00}, Case{pc::Family::pc9800_8mhz, 0x80}}) {
        start(c.family);
        EXPECT_EQ(pc::peekb(0, 0x0501), c.flags);
        EXPECT_EQ(pc::pic_state().mask & 0x01, 0x01);
        EXPECT_EQ(pc::inportb(0x02), pc::pic_state().mask);
        EXPECT_FALSE(pc::pit_state().programmed);
        pc::outportb(0x77, 0x36);
        pc::outportb(0x71, 0x00);
        pc::outportb(0x71, 0x60);
        EXPECT_EQ(pc::pit_state().period_ns, c.flags ? 12307692u : 10000000u);
    }
}

TEST(TimerChips, VideoFunction0FhAnswersOnlyOnTheIbmPc)
{
    struct Case {
        pc::Family family;
        std::uint16_t ax;
    };
    for (const Case& c : {Case{pc::Family::ibm_pc, 0x5003}, Case{pc::Family::pc9800, 0x0F00}}) {
        start(c.family);
        pc::Regs r;
        r.ax = 0x0F00;
        pc::int86(0x10, r);
        EXPECT_EQ(r.ax, c.ax);
    }
}

// Counter 0 programmed for 100 Hz (11932 counts of 1.193182 MHz) at virtual
// time 0; the read-back command's status byte and count.
struct Readback {
    std::uint8_t status;
    std::uint16_t count;
};

Readback read_back()
{
    pc::outportb(0x43, 0xC2);  // read back the count and status of counter 0
    const std::uint8_t status = pc::inportb(0x40);
    const std::uint8_t low = pc::inportb(0x40);
    return {status, std::uint16_t(low | pc::inportb(0x40) << 8)};
}

fake::Script& start_100hz()
{
    fake::Script& s = fake::boot();
    pc::start_dos(pc::Family::ibm_pc, false);
    pc::outportb(0x43, 0x36);
    pc::outportb(0x40, 0x9C);
    pc::outportb(0x40, 0x2E);
    return s;
}

TEST(TimerChips, TheCountIsReadBackWithTheOutputLevelOfTheSquareWave)
{
    struct Case {
        std::uint64_t ns;
        int pulses;  // delivered before the reading
        std::uint8_t status;
        std::uint16_t count;
    };
    const Case cases[] = {
        {0, 0, 0xB6, 11932},       // just loaded: output high
        {1000000, 0, 0xB6, 9546},  // 1193 clocks: down by two each
        {6000000, 0, 0x36, 9546},  // 7159 clocks: 1193 into the low half
        {15000000, 0, 0x36, 2},    // the pulse at 10 ms is owed: held at the end
        {15000000, 1, 0xB6, 2},    // delivered: 5965 clocks into the next period
        {25000000, 2, 0xB6, 2},
    };
    for (const Case& c : cases) {
        fake::Script& s = start_100hz();
        s.now_ns = c.ns;
        for (int i = 0; i < c.pulses; ++i)
            pc::pit_tick();
        const Readback r = read_back();
        EXPECT_EQ(r.status, c.status) << c.ns << " ns, " << c.pulses << " pulses";
        EXPECT_EQ(r.count, c.count) << c.ns << " ns, " << c.pulses << " pulses";
    }
}

TEST(TimerChips, ALatchedCountHoldsUntilBothBytesAreRead)
{
    fake::Script& s = start_100hz();
    s.now_ns = 1000000;
    pc::outportb(0x43, 0x00);  // latch counter 0
    s.now_ns = 2000000;
    pc::outportb(0x43, 0x00);  // a second latch before the reading changes nothing
    EXPECT_EQ(pc::inportb(0x40), 9546 & 0xFF);
    s.now_ns = 3000000;
    EXPECT_EQ(pc::inportb(0x40), 9546 >> 8);
    // Unlatched, the count is read as it is: 3579 clocks in.
    EXPECT_EQ(pc::inportb(0x40) | pc::inportb(0x40) << 8, 11932 - 2 * 3579);
    // Low byte access reads one byte a latch.
    s.now_ns = 4000000;
    pc::outportb(0x43, 0x16);
    pc::outportb(0x40, 100);
    s.now_ns += 10 * 838 + 10;  // ten clocks after the load
    pc::outportb(0x43, 0x00);
    EXPECT_EQ(pc::inportb(0x40), 100 - 2 * 10);
    EXPECT_EQ(pc::inportb(0x40), 100 - 2 * 10);
}

}  // namespace
