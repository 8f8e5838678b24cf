// Offsets in the BIOS data area (segment 0040h) that the system reads.
#pragma once
#include <cstdint>

namespace pc::bda {

constexpr std::uint16_t segment = 0x0040;
constexpr std::uint16_t printer_base = 0x0008;     // three words: LPT1..LPT3, 0 when not fitted
constexpr std::uint16_t shift_flags = 0x0017;      // byte: right Shift 1, left Shift 2, Ctrl 4, Alt 8
constexpr std::uint16_t video_mode = 0x0049;       // byte
constexpr std::uint16_t video_columns = 0x004A;    // word
constexpr std::uint16_t cursor_position = 0x0050;  // page 0: column byte, then row byte
constexpr std::uint16_t cursor_shape = 0x0060;     // word: start line high, end line low
constexpr std::uint16_t timer_ticks = 0x006C;      // dword
constexpr std::uint16_t video_rows = 0x0084;       // byte: rows - 1

}  // namespace pc::bda
