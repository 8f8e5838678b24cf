// Far memory: the part of conventional memory (below A000:0000) that DOS
// gives to programs, handed out in whole paragraphs, as farmalloc does.
#pragma once
#include <cstdint>

#include "platform/pc/cpu.h"

namespace pc {

constexpr std::uint16_t conventional_end = 0xA000;  // segment

// Frees everything; programs get the paragraphs from first_segment up.
void reset_far_memory(std::uint16_t first_segment);

// Offset 0 of a block of at least bytes; 0000:0000 when it does not fit.
FarAddr farmalloc(std::uint32_t bytes);
void farfree(FarAddr block);
// Bytes in the largest free block.
std::uint32_t farcoreleft();
// The first paragraph programs may use.
std::uint16_t far_memory_start();

// An overlap-safe copy between two far addresses.
void far_move(FarAddr to, FarAddr from, std::uint32_t bytes);

}  // namespace pc
