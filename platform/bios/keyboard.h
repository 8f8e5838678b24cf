// BIOS keyboard services (interrupt 16h). Codes are scan code * 100h + character.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

// The PC's keyboard buffer: 16 words, one always free.
constexpr std::size_t key_buffer_size = 15;
// Pasted characters waiting for room in the buffer; more are lost with a beep.
constexpr std::size_t paste_limit = std::size_t(1) << 20;
// Mouse events waiting to be taken; more are lost.
constexpr std::size_t mouse_queue_limit = 64;

// Function 00h: waits; grey keys arrive in their standard form (4800h, 1C0Dh).
std::uint16_t keyboard_read();
// Function 10h: waits; grey keys keep E0h (48E0h, E00Dh).
std::uint16_t keyboard_read_enhanced();
// Function 01h: the waiting key in standard form, left in the queue; 0 when none.
std::uint16_t keyboard_peek();
// Function 02h: the shift flags (right Shift 1, left Shift 2, Ctrl 4, Alt 8)
// as they were when the key last read was typed: a terminal tells them
// only with a key, so they stay as that key left them.
std::uint8_t keyboard_shift_flags();

// Moves what the host has typed, pasted and clicked into the PC's queues;
// with wait set, shows the screen and first blocks until something comes.
void take_host_input(bool wait);

// The standard form of an enhanced code.
std::uint16_t standard_key(std::uint16_t enhanced);

}  // namespace pc
