// The IBM PC BIOS's interrupt handlers in ROM at segment F000h: the timer
// tick (08h), the video service (10h, function 0Fh) and the IRET that
// unused vectors point at.
#pragma once
#include <cstdint>

#include "platform/pc/cpu.h"

namespace pc {

constexpr FarAddr bios_timer_handler{0xF000, 0xFEA5};
constexpr FarAddr bios_video_handler{0xF000, 0xF065};
constexpr FarAddr bios_dummy_handler{0xF000, 0xFF53};

// Points every vector at the dummy IRET.
void place_dummy_vectors();
// Places the timer and video handlers and points 08h and 10h at them.
void place_bios_handlers();

}  // namespace pc
