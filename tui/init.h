// Module INIT: the screen, the adapter and its palette, and the BIOS video
// services for the cursor.
#pragma once
#include <cstdint>

// One cell of the text buffer, in the buffer's own layout.
struct screen_element {
    unsigned char ch;
    unsigned char attr;  // bits 0-3 foreground, 4-6 background, 7 blink
};
static_assert(sizeof(screen_element) == 2);

struct _color_data {
    unsigned char menu_text_color;
    unsigned char menu_highlight_color;
    unsigned char menu_bold_color;
    unsigned char menu_skip_color;
    unsigned char menu_border_color;
    unsigned char button_color;
    unsigned char button_key_color;
    unsigned char button_shadow_color;
    unsigned char select_color;
    unsigned char not_select_color;
    unsigned char checkbox_bold_color;
    unsigned char help_text_color;
    unsigned char help_highlight_color;
    unsigned char help_chapter_color;
    unsigned char help_border_color;
    unsigned char help_link_color;
    unsigned char help_f_keys_color;
    unsigned char help_attr_1_color;
    unsigned char help_attr_2_color;
    unsigned char help_attr_3_color;
    unsigned char fkey_labels_color;
    unsigned char fkey_numbers_color;
    unsigned char error_color;
    unsigned char working_color;
    unsigned char shadow_color;
};
static_assert(sizeof(_color_data) == 25);

struct _video_data {
    std::uint16_t segment;          // paragraph of the text buffer
    std::uint16_t insert_cursor;    // cursor shape in insert mode
    std::uint16_t overtype_cursor;  // cursor shape in overtype mode
    _color_data colors;
};

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

// Indexed by adapter kind: 0 colour, 1 monochrome.
extern const _video_data video_data[2];
extern int video_adapter;
extern _color_data color_data;
// Frame styles 0-3: top-left, top, top-right, left, right, bottom-left,
// bottom, bottom-right.
extern const unsigned char box_data[4][8];
extern int is_help_line;
// The row the library owns when is_help_line: field help, function keys.
constexpr int help_row = screen_rows - 1;
// Cell (y, x) is screen[y * 80 + x]; null until init_tcua.
extern screen_element* screen;
// Kept free for the assertion panel when the heap runs dry.
extern void* tcua_assertfail_heapspace;

// adapter: 0 colour, 1 monochrome, 2 detect.
void init_tcua(int adapter, int help_line);
void set_color_palette(int adapter);

int is_monochrome_adapter();
unsigned my_getcursor();
void my_setcursor(unsigned shape);  // 2000h hides the cursor
signed char my_wherey();
signed char my_wherex();
void my_gotoyx(int y, int x);
