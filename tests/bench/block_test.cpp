/*
 * Runs the Dhrystone block in the fake PC's memory and the same loops as plain C++, and holds both
 * to one final state. write_block() places the block in a segment, far_call() runs it, and the
 * tests then read its globals and locals back out of that memory. They also check that a copy
 * works in other segments without writing just outside its area, and that a call restores the
 * caller's stack and data segment.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bench/block.h"
#include "bench/plain_dhrystone.h"
#include "platform/pc/cpu.h"
#include "platform/dos/machine.h"
#include "platform/dos/farmem.h"
#include "platform/pc/memory.h"
#include "tests/support/fake_pc.h"

namespace {

using namespace bench;

// What Dhrystone 1.1 arrives at after 30000 loops (2.x ends with 5, 13, 7 in
// the three integer locals).
struct Final {
    int int_glob, bool_glob;
    char char1, char2;
    int array1_8, array1_9, array1_38, array2_8_7, array2_8_8, array2_8_9, array2_28_8;
    int glb_discr, glb_enum, glb_int, next_discr, next_enum, next_int;
    int int_loc1, int_loc2, int_loc3, enum_loc;
    char char_index;
    friend bool operator==(const Final&, const Final&) = default;
};
// The values stand in the order of Final's fields. 30010 is array2_8_7, raised by one in each of
// the 30000 loops and by 10 more; 7, 39, 9 near the end are the integer locals.
constexpr Final expected{5, 1, 'A', 'B', 7, 7, 8, 30010, 8, 8, 7, 0, 2, 17, 0, 1, 18, 7, 39, 9, 1, 'C'};

// Serves the block's structs and the plain ones alike, as both use the same member names. The
// braces fill Final by position, so a field added or moved there needs the same change here and in
// expected.
template <class G, class L>
Final state_of(const G& g, const L& l)
{
    const auto& glb = g.records[1];
    const auto& next = g.records[0];
    return {g.int_glob,           g.bool_glob,       g.char1_glob,        g.char2_glob,        g.array1_glob[8],
            g.array1_glob[9],     g.array1_glob[38], g.array2_glob[8][7], g.array2_glob[8][8], g.array2_glob[8][9],
            g.array2_glob[28][8], glb.discr,         glb.enum_comp,       glb.int_comp,        next.discr,
            next.enum_comp,       next.int_comp,     l.int_loc1,          l.int_loc2,          l.int_loc3,
            l.enum_loc,           l.char_index};
}

// The first check covers the whole state but reports just true or false; the others repeat some
// fields so that a failure shows numbers.
void expect_final(const Final& f)
{
    EXPECT_TRUE(f == expected);
    EXPECT_EQ(f.int_loc1, 7);
    EXPECT_EQ(f.int_loc2, 39);
    EXPECT_EQ(f.int_loc3, 9);
    EXPECT_EQ(f.array2_8_7, block_loops + 10);
}

std::string text(const char* s)
{
    return std::string(s, strnlen(s, dhry::string_size));
}

const BlockGlobals& globals_at(std::uint16_t segment)
{
    return *reinterpret_cast<const BlockGlobals*>(pc::far_ptr(segment, globals_offset));
}
const BlockLocals& locals_at(std::uint16_t segment)
{
    return *reinterpret_cast<const BlockLocals*>(pc::far_ptr(segment, locals_offset));
}

class Block : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::boot();
        pc::start_dos(pc::Family::ibm_pc, false);
    }
};

TEST_F(Block, RunsDhrystone11AndEndsInItsKnownState)
{
    write_block(0x3000);
    pc::far_call({0x3000, 0});
    const BlockGlobals& g = globals_at(0x3000);
    const BlockLocals& l = locals_at(0x3000);
    expect_final(state_of(g, l));
    // The block's pointers are offsets in its own segment, so they are compared with the place of
    // the record there.
    EXPECT_EQ(std::int16_t(g.ptr_glb), globals_offset + offsetof(BlockGlobals, records[1]));
    EXPECT_EQ(std::int16_t(g.ptr_glb_next), globals_offset + offsetof(BlockGlobals, records[0]));
    EXPECT_EQ(std::int16_t(g.records[1].ptr_comp), std::int16_t(g.ptr_glb_next));
    EXPECT_EQ(std::int16_t(g.records[0].ptr_comp), std::int16_t(g.ptr_glb_next));
    EXPECT_EQ(text(g.records[1].string_comp), "DHRYSTONE PROGRAM, SOME STRING");
    EXPECT_EQ(text(g.records[0].string_comp), "DHRYSTONE PROGRAM, SOME STRING");
    EXPECT_EQ(text(l.string1_loc), "DHRYSTONE PROGRAM, 1'ST STRING");
    EXPECT_EQ(text(l.string2_loc), "DHRYSTONE PROGRAM, 2'ND STRING");
}

TEST_F(Block, ACopyRunsAtAnySegmentAndTouchesNothingOutside)
{
    write_block(0x3000);
    for (std::uint16_t segment : {std::uint16_t(0x4001), std::uint16_t(0x8FF3)}) {
        const std::uint32_t first = std::uint32_t(segment) * 16;
        // 0x4001 starts at linear address 0x40010 and 0x8FF3 at 0x8FF30. The fill covers the area
        // for the copy and 0x1000 bytes on either side, where the loops below look for stray
        // writes, so it must come before the copy.
        std::memset(pc::far_ptr(0, 0) + first - 0x1000, 0xA5, block_size + 0x2000);
        pc::far_move({segment, 0}, {0x3000, 0}, block_size);
        pc::far_call({segment, 0});
        expect_final(state_of(globals_at(segment), locals_at(segment)));
        const std::uint8_t* mem = pc::far_ptr(0, 0);
        for (std::uint32_t a = first - 0x1000; a < first; ++a)
            ASSERT_EQ(mem[a], 0xA5) << std::hex << a;
        for (std::uint32_t a = first + block_size; a < first + block_size + 0x1000; ++a)
            ASSERT_EQ(mem[a], 0xA5) << std::hex << a;
    }
}

TEST_F(Block, SwitchesToItsOwnStackAndBackToTheCallers)
{
    write_block(0x3000);
    pc::Cpu& c = pc::cpu();
    c.ds = 0x1234;
    const pc::Cpu before = c;
    pc::far_call({0x3000, 0});
    EXPECT_EQ(c.ss, before.ss);
    EXPECT_EQ(c.sp, before.sp);
    EXPECT_EQ(c.ds, 0x1234);
    EXPECT_EQ(c.cs, before.cs);
    // The caller's stack as the far call left it, and its data segment.
    EXPECT_EQ(pc::peekw(0x3000, saved_ss_offset), before.ss);
    // A far call pushes CS and IP, two words, so SP is 4 lower on entry to the block than before
    // the call.
    EXPECT_EQ(pc::peekw(0x3000, saved_sp_offset), before.sp - 4);
    EXPECT_EQ(pc::peekw(0x3000, saved_ds_offset), 0x1234);
}

TEST(PlainDhrystone, ArrivesAtTheSameState)
{
    PlainGlobals g = plain_globals();
    PlainLocals l{};
    run_plain(g, l, block_loops);
    expect_final(state_of(g, l));
    // Here the pointers are the host's own, so they are compared with addresses, not offsets.
    EXPECT_EQ(g.ptr_glb, &g.records[1]);
    EXPECT_EQ(g.records[0].ptr_comp, &g.records[0]);
}

}  // namespace
