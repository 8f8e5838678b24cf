// The presenter's output on ncursesw: cells into the standard screen with
// colour pairs, the cursor's place, visibility and shape.
#pragma once
#include <bitset>
#include <string>

#include "platform/term/screen.h"

namespace pc::term {

class CursesSink : public ScreenSink {
public:
    // On the curses screen just made and current, whose terminal is
    // written through out_fd; sets up the colours.
    explicit CursesSink(int out_fd);
    void put_run(int row, int column, std::span<const Glyph> run) override;
    void place_cursor(const Cursor& cursor) override;
    // Before leaving curses: the terminal's own cursor shape again.
    void leave();
    bool has_colours() const { return colours_; }

private:
    int colour_pair(int fg, int bg);

    int out_;
    bool colours_ = false;
    bool sixteen_ = false;  // bright colours of their own, not bold
    std::bitset<128> pair_made_;
    std::string shape_;  // terminfo Ss (DECSCUSR), empty when none
    CursorLook look_ = CursorLook::hidden;
    bool shape_sent_ = false;
};

// What gives the terminal back: input modes off (the mouse reports too when
// they were on), keypad off, attributes off, cursor shown in its own shape,
// the normal screen again.
std::string leave_sequence(bool mouse);

}  // namespace pc::term
