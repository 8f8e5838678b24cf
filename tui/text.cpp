/*
 * Writes text cell by cell through put_char, either with "|" switching between two attributes or
 * as plain characters cut and padded to a width. Lengths leave the markers out, so centring and
 * justifying match what is seen.
 */
#include "tui/draw.h"

namespace {

constexpr char marker = '|';

}  // namespace

void put_text(int y, int x, const char* text, unsigned char attr, unsigned char marked_attr)
{
    bool marked = false;
    for (const char* p = text; *p; ++p) {
        // A marker takes no column: "|F1| Help" fills 7 cells.
        if (*p == marker)
            marked = !marked;
        else
            put_char(y, x++, static_cast<unsigned char>(*p), marked ? marked_attr : attr);
    }
}

int text_length(const char* text)
{
    int n = 0;
    for (const char* p = text; *p; ++p)
        if (*p != marker)
            ++n;
    return n;
}

void center_text(int y, int x, int width, const char* text, unsigned char attr, unsigned char marked_attr)
{
    // An odd space goes to the right: length 7 in width 20 starts 6 cells in.
    put_text(y, x + (width - text_length(text)) / 2, text, attr, marked_attr);
}

void put_text_justified(int y, int x, const char* text, unsigned char attr, unsigned char marked_attr, int width,
                        int left, unsigned char fill_ch, unsigned char fill_attr)
{
    const int length = text_length(text);
    const int fill = width > length ? width - length : 0;
    const int fill_x = left ? x + length : x;
    put_text(y, left ? x : x + fill, text, attr, marked_attr);
    for (int i = 0; i < fill; ++i)
        put_char(y, fill_x + i, fill_ch, fill_attr);
}

void put_part_text(int y, int x, const char* text, int count, unsigned char attr, unsigned char fill_ch)
{
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        // After the terminator p stays put and the fill takes over. A "|" is drawn here like other
        // characters.
        const unsigned char ch = *p ? static_cast<unsigned char>(*p++) : fill_ch;
        put_char(y, x + i, ch, attr);
    }
}
