/*
 * Writes characters and attributes straight into the text buffer. Areas are clipped once by
 * clip_area, while boxes and sides go through put_char, which tests each cell, so the visible part
 * of a frame is drawn even when its corner is off the screen.
 */
#include "tui/draw.h"

#include <algorithm>

#include "tui/init.h"

namespace {

bool on_screen(int y, int x)
{
    return y >= 0 && y < screen_rows && x >= 0 && x < screen_columns;
}

// Styles outside the table draw nothing rather than read past it.
const unsigned char* frame_chars(int style)
{
    return style >= 0 && style < 4 ? box_data[style] : nullptr;
}

}  // namespace

bool clip_area(int y, int x, int& height, int& width)
{
    // The top-left corner itself must be on the screen, so an area starting at row -1 is refused
    // whole. Height and width change only when the result is true: four rows from row 23 become
    // two.
    if (!screen || !on_screen(y, x) || height < 1 || width < 1)
        return false;
    if (y + height > screen_rows)
        height = screen_rows - y;
    if (x + width > screen_columns)
        width = screen_columns - x;
    return true;
}

void put_char(int y, int x, unsigned char ch, unsigned char attr)
{
    if (!screen || !on_screen(y, x))
        return;
    screen[y * screen_columns + x] = {ch, attr};
}

void put_area(int y, int x, int height, int width, int mode, unsigned char ch, unsigned char attr)
{
    if (!clip_area(y, x, height, width))
        return;
    for (int r = y; r < y + height; ++r) {
        screen_element* row = screen + r * screen_columns + x;
        // Writing both bytes is the common fill; the loop below serves modes that keep one of
        // them, such as 2, which recolours and leaves the characters.
        if ((mode & 3) == 3) {
            std::fill_n(row, width, screen_element{ch, attr});
            continue;
        }
        for (int c = 0; c < width; ++c) {
            if (mode & 1)
                row[c].ch = ch;
            if (mode & 2)
                row[c].attr = attr;
        }
    }
}

void put_box(int y, int x, int height, int width, int style, unsigned char attr)
{
    const unsigned char* f = frame_chars(style);
    // Below two rows or columns the corners would fall on each other.
    if (!f || height <= 1 || width <= 1)
        return;
    const int bottom = y + height - 1;
    const int right = x + width - 1;
    // The style's characters run in reading order: top left, top, top right, left, right, bottom
    // left, bottom, bottom right.
    put_char(y, x, f[0], attr);
    put_char(y, right, f[2], attr);
    put_char(bottom, x, f[5], attr);
    put_char(bottom, right, f[7], attr);
    put_sides(y, x, height, width, style, attr);
    for (int c = x + 1; c < right; ++c) {
        put_char(y, c, f[1], attr);
        put_char(bottom, c, f[6], attr);
    }
}

void put_sides(int y, int x, int height, int width, int style, unsigned char attr)
{
    const unsigned char* f = frame_chars(style);
    if (!f)
        return;
    // Corner rows are left out: height 5 at row 3 draws rows 4 to 6.
    for (int r = y + 1; r < y + height - 1; ++r) {
        put_char(r, x, f[3], attr);
        put_char(r, x + width - 1, f[4], attr);
    }
}

void clear_screen(unsigned char ch, unsigned char attr)
{
    put_area(0, 0, screen_rows, screen_columns, 3, ch, attr);
}
