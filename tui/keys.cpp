/*
 * Forwards key and cursor-shape reads to the BIOS layer, and sorts key codes by testing the
 * character byte and the scan code byte separately.
 */
#include "tui/keys.h"

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "tui/init.h"

unsigned my_getch()
{
    return pc::keyboard_read();
}

unsigned my_getch_at(int y, int x)
{
    my_gotoyx(y, x);
    return my_getch();
}

unsigned my_poll_keyboard()
{
    return pc::keyboard_peek();
}

unsigned GETKEY()
{
    return pc::keyboard_read_enhanced();
}

unsigned my_shift_flags()
{
    return pc::keyboard_shift_flags();
}

unsigned GET_CURSOR()
{
    return pc::video_get_cursor_shape();
}

// Characters above 7Fh come out negative.
signed char toasc(unsigned key)
{
    return static_cast<signed char>(key & 0xFF);
}

unsigned toalt(unsigned key)
{
    return key & 0xFF00;
}

int my_isprint(unsigned key)
{
    const unsigned ch = key & 0xFF;
    return ch >= 0x20 && ch <= 0x7E ? 1 : 0;
}

int my_isalpha(unsigned key)
{
    const unsigned ch = key & 0xFF;
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ? 1 : 0;
}

// An Alt key carries no character, so 1E00h (Alt-A) counts while 1E61h (a) fails the first test;
// the ranges leave out the codes between the letter rows.
unsigned char is_alt_key(unsigned key)
{
    if (key & 0xFF)
        return 0;
    const unsigned scan = key >> 8;
    const bool top_row = scan >= 0x10 && scan <= 0x19;
    const bool home_row = scan >= 0x1E && scan <= 0x26;
    const bool bottom_row = scan >= 0x2C && scan <= 0x32;
    const bool digit = scan >= 0x78 && scan <= 0x81;
    return top_row || home_row || bottom_row || digit ? 1 : 0;
}
