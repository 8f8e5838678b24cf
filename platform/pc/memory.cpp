/*
 * Reads and writes emulated memory, with every access going through far_ptr.
 */
#include "platform/pc/memory.h"

#include "platform/pc/machine.h"

namespace pc {

std::uint8_t* far_ptr(std::uint16_t segment, std::uint16_t offset)
{
    // Needs no bounds check: FFFF:FFFF, the highest address, is 10FFEFh, still below memory_size.
    return machine().memory.data() + linear(segment, offset);
}

std::uint8_t peekb(std::uint16_t segment, std::uint16_t offset)
{
    return *far_ptr(segment, offset);
}

std::uint16_t peekw(std::uint16_t segment, std::uint16_t offset)
{
    // The offset wraps within the segment: a word at FFFFh takes its high byte from offset 0.
    return std::uint16_t(peekb(segment, offset) | peekb(segment, std::uint16_t(offset + 1)) << 8);
}

void pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value)
{
    *far_ptr(segment, offset) = value;
}

void pokew(std::uint16_t segment, std::uint16_t offset, std::uint16_t value)
{
    pokeb(segment, offset, std::uint8_t(value));
    pokeb(segment, std::uint16_t(offset + 1), std::uint8_t(value >> 8));
}

}  // namespace pc
