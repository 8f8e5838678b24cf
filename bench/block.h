// The benchmark block: one 7208-byte image holding the Dhrystone 1.1 code,
// all of its data, the caller's saved stack and its own stack. Everything in
// it is addressed relative to the block's segment, so a byte copy at offset 0
// of any segment runs there unchanged.
//
//   0000  entry: the trap into the code
//   0040  the globals (scalars, arrays, record pointers, records, strings)
//   15AD  the caller's stack segment and stack pointer
//   15B1  the block's stack, growing down from the locals
//   1BC0  the main program's locals
//   1C26  the caller's data segment
//   1C28  end of the block: the top of the stack
//
// The globals and the locals each start on a 64-byte boundary: at the 64 KiB
// boundary pacetest chooses, that is a cache line of the host, and a block
// whose hot strings and records straddle fewer lines runs a third faster.
#pragma once
#include <bit>
#include <cstdint>

#include "bench/block_strings.h"
#include "bench/dhrystone.h"

namespace bench {

// A 16-bit integer in the block's memory, at any byte address. Typed as an
// integer rather than as bytes, so that the compiler can tell the block's
// integers from its characters, as it can in a plain build.
struct [[gnu::packed]] Word {
    std::int16_t value;
    operator std::int16_t() const { return value; }
    Word& operator=(std::int16_t v)
    {
        value = v;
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
    static void copy_string(char* to, const char* from) { block_copy_string(to, from); }
    static int compare_strings(const char* a, const char* b) { return block_compare_strings(a, b); }
};

using BlockGlobals = dhry::Globals<Word, BlockSpace::PtrOf>;
using BlockRecord = dhry::Record<Word, BlockSpace::PtrOf>;
using BlockLocals = dhry::Locals<Word>;

constexpr std::uint16_t block_size = 0x1C28;
constexpr int block_loops = 30000;
constexpr std::uint16_t globals_offset = 0x0040;
constexpr std::uint16_t saved_ss_offset = globals_offset + sizeof(BlockGlobals);
constexpr std::uint16_t saved_sp_offset = saved_ss_offset + 2;
// The caller's data segment is pushed first, the locals lie below it.
constexpr std::uint16_t saved_ds_offset = block_size - 2;
constexpr std::uint16_t locals_offset = (saved_ds_offset - sizeof(BlockLocals)) & ~0x3F;

static_assert(sizeof(BlockRecord) == 39 && sizeof(Word) == 2);
static_assert(std::endian::native == std::endian::little, "the block's words are the PC's");
static_assert(saved_ss_offset == 0x15AD && locals_offset == 0x1BC0);

// Writes the block's image at offset 0 of the segment.
void write_block(std::uint16_t segment);

}  // namespace bench
