#include "tui/draw.h"

namespace {

constexpr unsigned char arrow_up = 0x18;
constexpr unsigned char arrow_down = 0x19;
constexpr unsigned char track = 0xB0;
constexpr unsigned char thumb = 0xB2;

}  // namespace

void put_scroll_bar(int y, int x, int height, unsigned char attr, int pos, int total)
{
    if (height <= 2)
        return;
    const unsigned char arrow_attr = static_cast<unsigned char>(((attr & 0x70) >> 4) | ((attr & 0x07) << 4));
    put_char(y, x, arrow_up, arrow_attr);
    put_char(y + height - 1, x, arrow_down, arrow_attr);
    for (int r = y + 1; r < y + height - 1; ++r)
        put_char(r, x, track, attr);
    update_scroll_bar(y, x, height, pos, total);
}

void update_scroll_bar(int y, int x, int height, int pos, int total)
{
    if (height <= 2)
        return;
    for (int r = y + 1; r < y + height - 1; ++r)
        put_area(r, x, 1, 1, 1, track, 0);
    // The single-precision fraction decides the cell: 7 of 10 is just below
    // 0.7, so it lands on track cell 6, not 7.
    float fraction = total > 0 ? float(double(pos) / double(total)) : 0.0f;
    if (fraction >= 1.0f)
        fraction = 0.99f;
    if (fraction < 0.0f)
        fraction = 0.0f;  // a negative position stays on the track too
    const int cell = int((long double)(height - 2) * fraction);
    put_area(y + 1 + cell, x, 1, 1, 1, thumb, 0);
}
