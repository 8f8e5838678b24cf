/*
 * Keeps the vectors in emulated memory and enters handlers through them. Hardware interrupts and
 * int86 share enter_handler, but only the former asks the interrupt flag first. disable() and
 * enable() change that flag together with the hold on host ticks.
 */
#include "platform/pc/interrupts.h"

#include "platform/host/timer.h"
#include "platform/pc/memory.h"

namespace pc {

FarAddr get_vector(std::uint8_t number)
{
    const std::uint16_t at = std::uint16_t(number * 4);
    return {peekw(0, std::uint16_t(at + 2)), peekw(0, at)};
}

void set_vector(std::uint8_t number, FarAddr handler)
{
    // Four bytes per vector, offset first: vector 08h has its offset at 0020h and its segment at
    // 0022h.
    const std::uint16_t at = std::uint16_t(number * 4);
    pokew(0, at, handler.offset);
    pokew(0, std::uint16_t(at + 2), handler.segment);
}

void disable()
{
    host_timer_hold(true);
    cpu().flags &= std::uint16_t(~flag_interrupt);
}

void enable()
{
    // Set before the hold is lifted, so a tick arriving right then finds interrupts on.
    cpu().flags |= flag_interrupt;
    host_timer_hold(false);
}

bool interrupts_enabled()
{
    return (cpu().flags & flag_interrupt) != 0;
}

namespace {

void enter_handler(std::uint8_t number)
{
    Cpu& c = cpu();
    push(c.flags);
    push(c.cs);
    // Stands in for IP; far_jump pops and drops it, then restores CS and, for an interrupt return,
    // FLAGS.
    push(0);
    c.flags &= std::uint16_t(~flag_interrupt);
    far_jump(get_vector(number));
}

}  // namespace

bool hardware_interrupt(std::uint8_t number)
{
    if (!interrupts_enabled())
        return false;
    enter_handler(number);
    return true;
}

void int86(std::uint8_t number, Regs& regs)
{
    Cpu& c = cpu();
    c.regs = regs;
    enter_handler(number);
    regs = c.regs;
}

}  // namespace pc
