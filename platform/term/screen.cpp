/*
 * Turns character and attribute byte pairs into styled glyphs and sends a sink the runs that
 * differ from the previous frame. Presenter::present compares raw bytes with its saved copy and
 * builds glyphs through glyph_of and style_of only for changed cells. The cursor is compared
 * separately, with bios_cursor turning a BIOS position and shape into the form it takes.
 */
#include "platform/term/screen.h"

#include <algorithm>
#include <vector>

#include "platform/term/cp437.h"

namespace pc::term {

namespace {

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
std::uint8_t ansi_colour(std::uint8_t pc)
{
    // Swaps bits 0 and 2 and keeps the bright bit: 0Ch (bright red) becomes 9.
    constexpr std::uint8_t order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return std::uint8_t(order[pc & 7] | (pc & 8));
}

bool invisible_on_mono(std::uint8_t attr)
{
    // The mask leaves out the bright and blink bits, so 08h is invisible too.
    return (attr & 0x77) == 0x00;
}

}  // namespace

Style style_of(std::uint8_t attr, Rendering rendering)
{
    Style s;
    if (rendering == Rendering::colour) {
        s.fg = ansi_colour(attr & 0x0F);
        s.bg = ansi_colour((attr >> 4) & 0x07);
        return s;
    }
    // The monochrome adapter knows only these looks; background bits other
    // than 000 and 111 count as black.
    s.bold = (attr & 0x08) != 0;
    // 71h is reverse without underline; 09h is bold and underlined.
    s.reverse = (attr & 0x77) == 0x70;
    s.underline = !s.reverse && (attr & 0x07) == 0x01;
    return s;
}

Glyph glyph_of(std::uint8_t ch, std::uint8_t attr, Rendering rendering)
{
    if (rendering == Rendering::mono && invisible_on_mono(attr))
        return {U' ', Style{}};
    return {cp437_glyph(ch), style_of(attr, rendering)};
}

CursorLook cursor_look(std::uint16_t shape)
{
    const std::uint8_t start = shape >> 8;
    // Tested before the start line: 2000h is hidden, though its line bits are 0; 0607h is an
    // underline.
    if ((start & 0x60) == 0x20)
        return CursorLook::hidden;
    return (start & 0x1F) == 0 ? CursorLook::block : CursorLook::underline;
}

Cursor bios_cursor(int row, int column, std::uint16_t shape)
{
    const CursorLook look = cursor_look(shape);
    if (look == CursorLook::hidden || row < 0 || row >= screen_rows || column < 0 || column >= screen_columns)
        return {0, 0, CursorLook::hidden};
    return {row, column, look};
}

bool Presenter::present(const std::uint8_t* cells, Cursor cursor, Rendering rendering, ScreenSink& out)
{
    // A new rendering changes the look of identical bytes, so every cell is resent.
    const bool all = !valid_ || rendering != rendering_;
    auto changed = [&](int i) { return all || cells[2 * i] != sent_[2 * i] || cells[2 * i + 1] != sent_[2 * i + 1]; };
    bool sent_cells = false;
    std::vector<Glyph> run;
    for (int row = 0; row < screen_rows; ++row) {
        const int first = row * screen_columns;
        for (int x = 0; x < screen_columns;) {
            if (!changed(first + x)) {
                ++x;
                continue;
            }
            const int start = x;
            run.clear();
            // A run ends at an unchanged cell or the row's end: changes at columns 3, 4 and 6 give
            // runs at 3 and 6.
            for (; x < screen_columns && changed(first + x); ++x)
                run.push_back(glyph_of(cells[2 * (first + x)], cells[2 * (first + x) + 1], rendering));
            out.put_run(row, start, run);
            sent_cells = true;
        }
    }
    // Copied only after the scan, because changed() reads sent_; cells must hold screen_bytes
    // bytes.
    std::copy(cells, cells + screen_bytes, sent_.begin());
    const bool cursor_changed = all || cursor != cursor_;
    if (sent_cells || cursor_changed)
        out.place_cursor(cursor);
    cursor_ = cursor;
    rendering_ = rendering;
    valid_ = true;
    return sent_cells || cursor_changed;
}

void Presenter::invalidate()
{
    valid_ = false;
}

}  // namespace pc::term
