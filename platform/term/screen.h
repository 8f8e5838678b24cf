// The presenter: compares the PC's text buffer with the picture last sent
// to the terminal and sends only what changed.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace pc::term {

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;
constexpr int screen_bytes = screen_rows * screen_columns * 2;

// How attributes are shown: the colour adapter's 16 colours, or the
// monochrome adapter's normal, bright, underlined, reverse and invisible.
enum class Rendering { colour, mono };

// A cell's look on the terminal. Colours are ANSI numbers (1 red, 4 blue),
// 8-15 the bright ones; the mono rendering leaves them grey on black.
struct Style {
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool operator==(const Style&) const = default;
};

// The blink bit (7) is ignored: no palette of the system sets it, and a
// blinking terminal cell would not match a PC anyway.
Style style_of(std::uint8_t attr, Rendering rendering);

struct Glyph {
    char32_t ch;
    Style style;
    bool operator==(const Glyph&) const = default;
};

// The glyph a cell shows; a mono cell that is invisible shows a blank.
Glyph glyph_of(std::uint8_t ch, std::uint8_t attr, Rendering rendering);

enum class CursorLook { hidden, underline, block };

// Start scan line 0 is the full block (overtype); a later start line is the
// underline (insert); bits 5-6 of the start byte set to 01 hide the cursor.
CursorLook cursor_look(std::uint16_t shape);

struct Cursor {
    int row;
    int column;
    CursorLook look;
    bool operator==(const Cursor&) const = default;
};

// Where the presenter's output goes: the terminal, or a recorder in tests.
class ScreenSink {
public:
    virtual ~ScreenSink() = default;
    virtual void put_run(int row, int column, std::span<const Glyph> run) = 0;
    virtual void place_cursor(const Cursor& cursor) = 0;
};

class Presenter {
public:
    // Sends the changed runs of cells, then the cursor when it moved,
    // changed its look or was displaced by the runs. Returns whether
    // anything was sent.
    bool present(const std::uint8_t* cells, Cursor cursor, Rendering rendering, ScreenSink& out);
    // The terminal's picture is unknown (cleared, resized, overdrawn):
    // the next present sends every cell.
    void invalidate();

private:
    std::array<std::uint8_t, screen_bytes> sent_{};
    Cursor cursor_{};
    Rendering rendering_ = Rendering::colour;
    bool valid_ = false;
};

// The cursor that the BIOS data area describes; one placed off the screen
// is hidden.
Cursor bios_cursor(int row, int column, std::uint16_t shape);

}  // namespace pc::term
