/*
 * Checks the simulated processor: far calls, interrupts, jumps and software interrupts. Ordinary
 * functions are placed at segment:offset addresses with the kind of return they end in, and
 * reaching such an address runs them. They record the registers they see, and the tests compare
 * those with the stack arithmetic of a real 8086. The processor and the record are global, so a
 * test boots, clears the record where it uses it and sets the stack first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/cpu.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"
#include "tests/support/fake_pc.h"

namespace {

struct Seen {
    std::uint16_t cs, sp, flags;
};
std::vector<Seen> seen;

void record()
{
    const pc::Cpu& c = pc::cpu();
    seen.push_back({c.cs, c.sp, c.flags});
}

void record_then_jump()
{
    record();
    // The jump takes effect once this function returns, in place of its own return.
    pc::jump_after({0x3000, 0x0010});
}

void set_stack(std::uint16_t ss, std::uint16_t sp)
{
    pc::cpu().ss = ss;
    pc::cpu().sp = sp;
    // A caller's segment that is easy to recognise when it turns up in a stack frame.
    pc::cpu().cs = 0x0810;
}

TEST(Cpu, FarCallRunsTheRoutineInItsOwnSegmentAndReturns)
{
    fake::boot();
    seen.clear();
    set_stack(0x0900, 0x0100);
    for (std::uint16_t segment : {0x2000, 0x7123}) {
        pc::place_routine({segment, 0x0040}, record, pc::Return::far);
        pc::far_call({segment, 0x0040});
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].cs, 0x2000);
    EXPECT_EQ(seen[1].cs, 0x7123);
    // The call pushes two words, so 0x0100 becomes 0x00FC, with CS at 0x00FE above IP.
    EXPECT_EQ(seen[0].sp, 0x00FC);  // CS and IP of the caller
    EXPECT_EQ(pc::peekw(0x0900, 0x00FE), 0x0810);
    EXPECT_EQ(pc::cpu().cs, 0x0810);
    EXPECT_EQ(pc::cpu().sp, 0x0100);
}

TEST(Cpu, HardwareInterruptPushesAFrameAndIretRestoresTheFlag)
{
    fake::boot();
    seen.clear();
    set_stack(0x0900, 0x0200);
    pc::place_routine({0xF000, 0x1000}, record, pc::Return::interrupt);
    pc::set_vector(0x08, {0xF000, 0x1000});
    // A vector takes 4 bytes, so number 8 sits at 0x20, offset first and segment after it.
    EXPECT_EQ(pc::peekw(0, 0x20), 0x1000);
    EXPECT_EQ(pc::peekw(0, 0x22), 0xF000);

    ASSERT_TRUE(pc::hardware_interrupt(0x08));
    ASSERT_EQ(seen.size(), 1u);
    // An interrupt pushes three words, 6 bytes in all: 0x0200 becomes 0x01FA.
    EXPECT_EQ(seen[0].sp, 0x01FA);
    EXPECT_EQ(seen[0].flags & pc::flag_interrupt, 0);
    EXPECT_EQ(pc::peekw(0x0900, 0x01FE), pc::flag_interrupt);  // FLAGS, then CS
    EXPECT_EQ(pc::peekw(0x0900, 0x01FC), 0x0810);
    EXPECT_TRUE(pc::interrupts_enabled());
    EXPECT_EQ(pc::cpu().sp, 0x0200);

    pc::disable();
    EXPECT_FALSE(pc::hardware_interrupt(0x08));
    pc::enable();
    // The interrupt refused while disabled is not kept for later, so enabling does not run it.
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Cpu, ARoutineEndingInAJumpLeavesThroughTheOtherCodesReturn)
{
    fake::boot();
    seen.clear();
    set_stack(0x0900, 0x0200);
    pc::place_routine({0x0810, 0x0100}, record_then_jump, pc::Return::interrupt);
    pc::place_routine({0x3000, 0x0010}, record, pc::Return::interrupt);
    pc::set_vector(0x08, {0x0810, 0x0100});
    pc::hardware_interrupt(0x08);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].cs, 0x3000);
    // The jump pushes nothing, so the second routine's interrupt return uses up the frame of the
    // first and leads back to the original caller.
    EXPECT_EQ(seen[1].sp, seen[0].sp);  // same frame
    EXPECT_EQ(pc::cpu().sp, 0x0200);
    EXPECT_EQ(pc::cpu().cs, 0x0810);
    EXPECT_TRUE(pc::interrupts_enabled());
}

void add_one_to_ax()
{
    pc::cpu().regs.ax = std::uint16_t(pc::cpu().regs.ax + 1);
}

TEST(Cpu, Int86PassesTheRegistersBothWays)
{
    fake::boot();
    set_stack(0x0900, 0x0200);
    pc::place_routine({0xF000, 0x2000}, add_one_to_ax, pc::Return::interrupt);
    pc::set_vector(0x61, {0xF000, 0x2000});
    pc::Regs r;
    r.ax = 0x1233;
    r.es = 0x4444;
    // The registers are copied in before the handler runs and back afterwards, so r shows its
    // change to AX.
    pc::int86(0x61, r);
    EXPECT_EQ(r.ax, 0x1234);
    EXPECT_EQ(r.es, 0x4444);
}

TEST(CpuDeathTest, CodeWithoutATrapStopsTheMachine)
{
    fake::boot();
    set_stack(0x0900, 0x0200);
    // The check runs in a child process, so the stop does not end the other tests.
    EXPECT_DEATH(pc::far_call({0x5000, 0}), "no code at 5000:0000");
}

}  // namespace
