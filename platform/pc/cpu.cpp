#include "platform/pc/cpu.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/pc/memory.h"

namespace pc {

namespace {

constexpr std::uint8_t trap_first = 0xFE;
constexpr std::uint8_t trap_second = 0x38;

// Routine numbers are fixed for the life of the process, like ROM entry
// points, so a trap stays valid across boots and copies.
std::array<Routine, 32> routines{};
std::size_t routine_count = 0;

std::uint16_t routine_number(Routine routine)
{
    for (std::size_t i = 0; i < routine_count; ++i)
        if (routines[i] == routine)
            return std::uint16_t(i);
    if (routine_count == routines.size())
        std::abort();  // a fixed set of routines: more means a programming error
    routines[routine_count] = routine;
    return std::uint16_t(routine_count++);
}

// The real machine would run whatever bytes are there; this one stops.
[[noreturn]] void stray_code(FarAddr at)
{
    char text[80];
    const int n = std::snprintf(text, sizeof text, "emulated PC: no code at %04X:%04X\n", at.segment, at.offset);
    if (n > 0) [[maybe_unused]]
        const ssize_t written = ::write(2, text, std::size_t(n));
    std::abort();
}

}  // namespace

Cpu& cpu()
{
    static Cpu state;
    return state;
}

void push(std::uint16_t value)
{
    Cpu& c = cpu();
    c.sp = std::uint16_t(c.sp - 2);
    pokew(c.ss, c.sp, value);
}

std::uint16_t pop()
{
    Cpu& c = cpu();
    const std::uint16_t value = peekw(c.ss, c.sp);
    c.sp = std::uint16_t(c.sp + 2);
    return value;
}

void place_routine(FarAddr at, Routine routine, Return how)
{
    const std::uint16_t number = routine_number(routine);
    pokeb(at.segment, at.offset, trap_first);
    pokeb(at.segment, std::uint16_t(at.offset + 1), trap_second);
    pokew(at.segment, std::uint16_t(at.offset + 2), number);
    pokeb(at.segment, std::uint16_t(at.offset + 4), std::uint8_t(how));
}

void far_jump(FarAddr target)
{
    Cpu& c = cpu();
    for (;;) {
        const std::uint16_t number = peekw(target.segment, std::uint16_t(target.offset + 2));
        const std::uint8_t how = peekb(target.segment, std::uint16_t(target.offset + 4));
        if (peekb(target.segment, target.offset) != trap_first ||
            peekb(target.segment, std::uint16_t(target.offset + 1)) != trap_second || number >= routine_count ||
            (how != std::uint8_t(Return::far) && how != std::uint8_t(Return::interrupt)))
            stray_code(target);
        // An interrupt may run code between a routine's jump_after and this
        // loop seeing it, so its own jump must not disturb the pending one.
        const bool outer_jumping = c.jumping;
        const FarAddr outer_target = c.jump_target;
        c.jumping = false;
        c.cs = target.segment;
        routines[number]();
        const bool jumped = c.jumping;
        target = c.jump_target;
        c.jumping = outer_jumping;
        c.jump_target = outer_target;
        if (jumped)
            continue;
        pop();  // return offset: host code resumes where it is
        c.cs = pop();
        if (how == std::uint8_t(Return::interrupt))
            c.flags = pop();
        return;
    }
}

void jump_after(FarAddr target)
{
    Cpu& c = cpu();
    c.jumping = true;
    c.jump_target = target;
}

void far_call(FarAddr target)
{
    push(cpu().cs);
    push(0);
    far_jump(target);
}

}  // namespace pc
