// Conventional memory of the emulated PC: one byte array addressed as
// segment * 16 + offset, with the 64 KiB above 1 MiB that a segment near
// FFFFh can still reach.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

constexpr std::size_t memory_size = 0x100000 + 0x10000;

inline std::uint32_t linear(std::uint16_t segment, std::uint16_t offset)
{
    return std::uint32_t(segment) * 16u + offset;
}

std::uint8_t* far_ptr(std::uint16_t segment, std::uint16_t offset);

std::uint8_t peekb(std::uint16_t segment, std::uint16_t offset);
std::uint16_t peekw(std::uint16_t segment, std::uint16_t offset);
void pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
void pokew(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);

}  // namespace pc
