// The processor state that code in emulated memory sees: segment registers,
// the stack, the interrupt flag and the general registers of a software
// interrupt. The code itself is host routines behind trap instructions placed
// in memory, so a far pointer, a vector or a copied block leads to a routine
// exactly as it would lead to machine code.
#pragma once
#include <cstdint>

namespace pc {

struct FarAddr {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    friend bool operator==(FarAddr, FarAddr) = default;
};

// What int86 passes in and takes back.
struct Regs {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;
};

constexpr std::uint16_t flag_interrupt = 0x0200;

struct Cpu {
    Regs regs;
    std::uint16_t cs = 0, ds = 0, ss = 0, sp = 0;
    std::uint16_t flags = flag_interrupt;
    bool jumping = false;  // the running routine ends with a jump to jump_target
    FarAddr jump_target;
};

Cpu& cpu();

void push(std::uint16_t value);
std::uint16_t pop();

// A routine finds its own segment in cpu().cs and its arguments in cpu().regs.
using Routine = void (*)();

// How a routine's trap ends: RETF (a far call's return) or IRET.
enum class Return : std::uint8_t { far = 0xCB, interrupt = 0xCF };

// The trap: FE 38, the routine's number, then the return instruction.
constexpr std::uint16_t routine_size = 5;

void place_routine(FarAddr at, Routine routine, Return how);

// Runs the code at the address: pushes the return address, then the code runs
// and ends with its own return instruction.
void far_call(FarAddr target);
// Runs the code at the address on the current stack frame.
void far_jump(FarAddr target);
// The last thing a routine does instead of its own return: continues in the
// code at the address, which returns for it.
void jump_after(FarAddr target);

}  // namespace pc
