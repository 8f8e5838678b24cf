// What stands behind the emulated PC's screen, keyboard, speaker and clock:
// a terminal in the running program, scripted test doubles in the tests.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/bios/mouse.h"

namespace pc {

class Console {
public:
    virtual ~Console() = default;
    // Show the text buffer and the cursor as they are now.
    virtual void present() = 0;
    // Move host input into the BIOS key queue, as enhanced BIOS codes.
    // With wait set, show the screen and block until at least one key is queued.
    // With wait set, a paste or a mouse event that arrives counts as a key.
    virtual void fetch_keys(std::deque<std::uint16_t>& queue, bool wait) = 0;
    // The shift flags each key the last fetch_keys queued was typed with, as
    // the BIOS data area's byte at 0040:0017 holds them, in order; fewer
    // (none) where the host does not tell: those keys have none.
    virtual void take_shift_flags(std::deque<std::uint8_t>& /*flags*/) {}
    // Pasted text taken in by the last fetch_keys, as enhanced BIOS codes.
    virtual void take_pasted(std::deque<std::uint16_t>& /*pasted*/) {}
    // Mouse events taken in by the last fetch_keys, oldest first.
    virtual void take_mouse(std::deque<MouseEvent>& /*events*/) {}
    virtual void bell() = 0;
    // Plain console text follows (the program's last words, a message
    // before the screen is in use): give the terminal back, clear it when asked.
    virtual void release(bool clear) = 0;
    virtual void write_text(std::string_view text) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleep_ms(unsigned ms) = 0;
    virtual std::uint64_t now_ns() = 0;
    // How many times so far the host has taken its processor from the
    // program to run another: time that passed without the program. A clock
    // of no host has none.
    virtual long preemptions() { return 0; }
};

}  // namespace pc
