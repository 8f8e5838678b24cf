/*
 * Saves, rewrites and restores whole screen rows; a saved copy can be restored only once.
 */
#include "tui/key_hints.h"

#include <cstdlib>

#include "tui/draw.h"
#include "tui/window.h"

const char field_key_hints[] = " |F1| Help  |Tab| Next Field  |Shift-Tab| Previous Field";

void put_marked_row(int y, const char* text)
{
    // Blanks the full width first, so a shorter text leaves nothing of the old one.
    put_area(y, 0, 1, screen_columns, 3, ' ', color_data.menu_text_color);
    put_text(y, 0, text, color_data.menu_text_color, color_data.menu_bold_color);
}

screen_element* save_key_hints()
{
    return get_screen(help_row, 0, 1, screen_columns);
}

void restore_key_hints(screen_element* saved)
{
    put_screen(saved, help_row, 0, 1, screen_columns);
    std::free(saved);
}
