// The benchmark block: one 7208-byte image holding the Dhrystone 1.1 code,
// all of its data, the caller's saved stack and its own stack. Everything in
// it is addressed relative to the block's segment, so a byte copy at offset 0
// of any segment runs there unchanged.
//
//   0000  entry: the trap into the code (the host routine below)
//   0010  the globals (arrays, records, scalars, the three strings)
//   1566  the caller's stack segment and stack pointer
//   ....  the block's stack, the main program's locals at its top
//   1C28  end of the block: the top of the stack
#pragma once
#include <cstdint>

#include "bench/dhrystone.h"

namespace bench {

// A little-endian 16-bit integer in the block's memory.
struct Word {
    std::uint8_t bytes[2];
    operator std::int16_t() const { return std::int16_t(std::uint16_t(bytes[0] | bytes[1] << 8)); }
    Word& operator=(std::int16_t value)
    {
        bytes[0] = std::uint8_t(value);
        bytes[1] = std::uint8_t(std::uint16_t(value) >> 8);
        return *this;
    }
};

// The benchmark's storage: record pointers are offsets from the block's first
// byte, 0 being null.
struct BlockSpace {
    using Int = Word;
    template <class R>
    using PtrOf = Word;

    std::uint8_t* base;

    template <class R>
    R& rec(Word p)
    {
        return *reinterpret_cast<R*>(base + std::uint16_t(p));
    }
    template <class R>
    Word ptr(R& r)
    {
        Word w;
        w = std::int16_t(reinterpret_cast<std::uint8_t*>(&r) - base);
        return w;
    }
};

using BlockGlobals = dhry::Globals<Word, BlockSpace::PtrOf>;
using BlockRecord = dhry::Record<Word, BlockSpace::PtrOf>;
using BlockLocals = dhry::Locals<Word>;

constexpr std::uint16_t block_size = 0x1C28;
constexpr int block_loops = 30000;
constexpr std::uint16_t globals_offset = 0x0010;
constexpr std::uint16_t saved_ss_offset = globals_offset + sizeof(BlockGlobals);
constexpr std::uint16_t saved_sp_offset = saved_ss_offset + 2;
// The caller's data segment is pushed first, the locals lie below it.
constexpr std::uint16_t saved_ds_offset = block_size - 2;
constexpr std::uint16_t locals_offset = saved_ds_offset - sizeof(BlockLocals);

static_assert(sizeof(BlockRecord) == 39 && sizeof(Word) == 2);
static_assert(saved_sp_offset + 2 < locals_offset);

// Writes the block's image at offset 0 of the segment.
void write_block(std::uint16_t segment);

}  // namespace bench
