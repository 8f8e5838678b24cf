/*
 * Checks the far memory allocator and the far block move on the emulated PC. reset_far_memory sets
 * the first free segment, and the memory ends at segment 0xA000; blocks are dealt out in
 * paragraphs of 16 bytes.
 */
#include <gtest/gtest.h>

#include "platform/dos/farmem.h"
#include "platform/pc/memory.h"
#include "tests/support/fake_pc.h"

namespace {

TEST(FarMemory, FirstFitInParagraphsAndReuseAfterFree)
{
    fake::boot();
    pc::reset_far_memory(0x1000);
    EXPECT_EQ(pc::farcoreleft(), (0xA000u - 0x1000u) * 16);
    const pc::FarAddr a = pc::farmalloc(72744);  // 4547 paragraphs, rounded up
    const pc::FarAddr b = pc::farmalloc(16);
    EXPECT_EQ(a, (pc::FarAddr{0x1000, 0}));
    EXPECT_EQ(b, (pc::FarAddr{0x1000 + 4547, 0}));
    pc::farfree(a);
    EXPECT_EQ(pc::farmalloc(100), (pc::FarAddr{0x1000, 0}));
    // The 100 bytes went into the hole at the start, whose remainder is not counted: only the
    // memory above b is.
    EXPECT_EQ(pc::farcoreleft(), (0xA000u - 0x1000u - 4548u) * 16);
}

TEST(FarMemory, WhatDoesNotFitIsNull)
{
    fake::boot();
    pc::reset_far_memory(0x9000);
    // From 0x9000 to 0xA000 there are 0x10000 bytes, so this asks for one too many.
    EXPECT_EQ(pc::farmalloc(0x10001), pc::FarAddr{});
    EXPECT_EQ(pc::farmalloc(0), pc::FarAddr{});
    EXPECT_EQ(pc::farmalloc(0x10000), (pc::FarAddr{0x9000, 0}));
    EXPECT_EQ(pc::farmalloc(1), pc::FarAddr{});
    EXPECT_EQ(pc::farcoreleft(), 0u);
}

TEST(FarMemory, MoveIsOverlapSafe)
{
    fake::boot();
    for (int i = 0; i < 8; ++i)
        pc::pokeb(0x2000, std::uint16_t(i), std::uint8_t('a' + i));
    // The destination comes first. Copying upwards byte by byte would give abababab.
    pc::far_move({0x2000, 2}, {0x2000, 0}, 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pc::far_ptr(0x2000, 0)), 8), "ababcdef");
}

}  // namespace
