/*
 * Wraps the BIOS video functions for the rest of the library. Cursor shape and position are read
 * from the BIOS data area, while changes go through the video calls.
 */
#include "platform/bios/data.h"
#include "platform/bios/video.h"
#include "platform/pc/memory.h"
#include "tui/init.h"

int is_monochrome_adapter()
{
    return pc::video_get_mode().mode == pc::mode_mono_text ? 1 : 0;
}

unsigned my_getcursor()
{
    return pc::peekw(pc::bda::segment, pc::bda::cursor_shape);
}

void my_setcursor(unsigned shape)
{
    pc::video_set_cursor_shape(std::uint16_t(shape));
}

signed char my_wherey()
{
    // The position word holds the column in its low byte and the row in the next.
    return static_cast<signed char>(pc::peekb(pc::bda::segment, pc::bda::cursor_position + 1));
}

signed char my_wherex()
{
    return static_cast<signed char>(pc::peekb(pc::bda::segment, pc::bda::cursor_position));
}

void my_gotoyx(int y, int x)
{
    pc::video_set_cursor_position(y, x);
}
