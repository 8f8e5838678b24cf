// Mouse services in the manner of the DOS mouse driver (interrupt 33h),
// counted in text cells.
#pragma once
#include <cstdint>

namespace pc {

struct MouseEvent {
    enum class Kind : std::uint8_t { press, release, wheel };
    Kind kind = Kind::press;
    std::uint8_t button = 0;  // press, release: 0 left, 1 right, 2 middle
    std::int8_t wheel = 0;    // wheel: -1 away from the user (up), +1 towards
    std::uint8_t row = 0;     // text cell, 0-based
    std::uint8_t column = 0;
    std::uint64_t time_ms = 0;  // when it arrived, by the machine's clock: double clicks
};

// Function 00h: whether a mouse is there (the terminal reports it).
bool mouse_reset();
// The oldest waiting mouse event, taken from the queue; false when none. Never waits.
bool mouse_take_event(MouseEvent& event);
// Blocks until a key or a mouse event waits; shows the screen first, as a key wait does.
void wait_for_key_or_mouse();

}  // namespace pc
