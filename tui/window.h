// Module WINDOW: framed rectangles that save the cells they cover and put
// them back when removed. Windows nest strictly.
#pragma once
#include "tui/init.h"

struct window_handle {
    int y;  // top-left corner of the frame
    int x;
    int height;              // including both frame lines
    int width;               // including both frame columns
    int is_destructive;      // non-zero: nothing saved, nothing restored
    int is_shadow;           // non-zero: shadow one row below, two columns right
    screen_element* screen;  // the saved cells, null when destructive
};
using Window = window_handle*;

// Non-zero: dialogs and panels open with the growing-box animation.
extern int exploding_boxes;

// A heap copy of the rectangle, cut at row 24 and column 79; null when the
// corner is off the screen, the size below 1 or there is no screen yet.
screen_element* get_screen(int y, int x, int height, int width);
// Writes back a copy made by get_screen with the same arguments.
void put_screen(const screen_element* buffer, int y, int x, int height, int width);

// mode: 0 side lines only, 1 full frame, 2 full frame after the animation.
Window create_window(int y, int x, int height, int width, unsigned char border_attr, unsigned char title_attr,
                     unsigned char fill_attr, const char* title, int centred, int style, int mode, int is_destructive,
                     int is_shadow);
void remove_window(Window window);
