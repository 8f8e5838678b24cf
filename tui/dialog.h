// Module DIALOG: modal panels. On top of its window a dialog keeps the
// cursor, the help line and the critical key list of whatever it covers.
// Positions inside a dialog count from the top-left corner of its frame.
#pragma once
#include "tui/window.h"

struct dialog_handle {
    int cursor_y;  // cursor when the dialog was created
    int cursor_x;
    unsigned cursor_type;  // 2000h: hidden
    Window win;
    screen_element* save_line;  // row 24 when is_help_line, else null
    unsigned* save_critical_key_list;
    int save_critical_key_count;
};
using Dialog = dialog_handle*;

extern int dialog_level;         // dialogs open now
extern int insert_status;        // 1 insert, 0 overtype, for all string fields
extern int default_insert_mode;  // the mode an outermost dialog starts in

// The adapter's cursor shape for the mode insert_status selects.
unsigned edit_cursor();

Dialog create_dialog(int y, int x, int height, int width, const char* title, const unsigned* key_list, int key_count);
void remove_dialog(Dialog dialog);

void put_dialog(Dialog dialog, int row, int col, const char* text);
void center_dialog(Dialog dialog, int row, int left, int right, const char* text);
// Format into 256 characters, then put_dialog / center_dialog (cut to
// right - left characters, markers included). Return the length formatted.
int printf_dialog(Dialog dialog, int row, int col, const char* format, ...) __attribute__((format(printf, 4, 5)));
int printf_center_dialog(Dialog dialog, int row, int left, int right, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
