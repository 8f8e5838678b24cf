// Row 24 carries the current key hints: a menu or panel saves the row,
// writes its own hints there and puts the row back when it closes.
#pragma once
#include "tui/init.h"

// The hints of a panel whose fields Tab and Shift-Tab move between.
extern const char field_key_hints[];

// Clears row y and writes text there, marked spans in menu_bold_color.
void put_marked_row(int y, const char* text);

// A copy of row 24 for restore_key_hints, which puts it back and frees it.
screen_element* save_key_hints();
void restore_key_hints(screen_element* saved);
