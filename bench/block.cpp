/*
 * Builds the benchmark block and runs the program inside it. write_block prepares an image whose
 * start traps into entry when far-called. entry takes the block's segment from CS, so a copy works
 * on its own data, and it swaps to the block's stack and data segment for the run, then back to
 * the caller's.
 */
#include "bench/block.h"

#include <cstring>

#include "platform/pc/cpu.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"

namespace bench {

namespace {

// Like the MOV SS, MOV SP pair, which a processor never interrupts between.
void load_stack(std::uint16_t ss, std::uint16_t sp)
{
    pc::Cpu& c = pc::cpu();
    const bool was_enabled = pc::interrupts_enabled();
    pc::disable();
    c.ss = ss;
    c.sp = sp;
    if (was_enabled)
        pc::enable();
}

void entry()
{
    pc::Cpu& c = pc::cpu();
    const std::uint16_t block = c.cs;
    std::uint8_t* base = pc::far_ptr(block, 0);
    pc::pokew(block, saved_ss_offset, c.ss);
    pc::pokew(block, saved_sp_offset, c.sp);
    load_stack(block, block_size);
    pc::push(c.ds);
    c.ds = block;
    c.sp = locals_offset;

    BlockSpace space{base};
    auto& globals = *reinterpret_cast<BlockGlobals*>(base + globals_offset);
    auto& locals = *reinterpret_cast<BlockLocals*>(base + locals_offset);
    dhry::Program<BlockSpace>(space, globals).run(locals, block_loops);

    // Skips the locals to reach the pushed DS at 1C26h.
    c.sp = saved_ds_offset;
    c.ds = pc::pop();
    load_stack(pc::peekw(block, saved_ss_offset), pc::peekw(block, saved_sp_offset));
}

}  // namespace

void write_block(std::uint16_t segment)
{
    // Comes first, as the trap at offset 0 lies inside the cleared range.
    std::memset(pc::far_ptr(segment, 0), 0, block_size);
    pc::place_routine({segment, 0}, entry, pc::Return::far);
    dhry::place_strings(*reinterpret_cast<BlockGlobals*>(pc::far_ptr(segment, globals_offset)));
}

}  // namespace bench
