// Scripted mouse events for the fake PC, as the terminal's reports give
// them: a press and its release, the wheel's notches.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/bios/mouse.h"
#include "platform/pc/machine.h"
#include "tests/support/fake_pc.h"

namespace mouse_test {

// A left press; time_ms 0 takes the virtual time it comes at.
inline pc::MouseEvent press(int row, int column, std::uint64_t time_ms = 0, std::uint8_t button = 0)
{
    pc::MouseEvent e;
    e.kind = pc::MouseEvent::Kind::press;
    e.button = button;
    e.row = std::uint8_t(row);
    e.column = std::uint8_t(column);
    e.time_ms = time_ms;
    return e;
}

inline pc::MouseEvent release(int row, int column)
{
    pc::MouseEvent e = press(row, column);
    e.kind = pc::MouseEvent::Kind::release;
    return e;
}

// step -1 is a notch up (away from the user), +1 down.
inline pc::MouseEvent wheel(int step, int row = 12, int column = 40)
{
    pc::MouseEvent e = press(row, column);
    e.kind = pc::MouseEvent::Kind::wheel;
    e.wheel = std::int8_t(step);
    return e;
}

// A click as a terminal reports it: the press, then the release.
inline void click(fake::Script& s, std::size_t before_key, int row, int column, std::uint64_t time_ms = 0)
{
    s.mouse.push_back({before_key, press(row, column, time_ms)});
    s.mouse.push_back({before_key, release(row, column)});
}

inline void add(fake::Script& s, std::size_t before_key, const pc::MouseEvent& e)
{
    s.mouse.push_back({before_key, e});
}

inline void plug_in()
{
    pc::machine().mouse_present = true;
}

}  // namespace mouse_test
