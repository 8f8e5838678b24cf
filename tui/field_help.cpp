/*
 * Blanks the library's bottom row before writing a field's key summary, so no older text remains.
 */
#include "tui/field_help.h"

#include "tui/draw.h"
#include "tui/init.h"

void put_field_help(const char* text)
{
    if (!is_help_line)
        return;
    put_area(help_row, 0, 1, screen_columns, 3, ' ', color_data.fkey_labels_color);
    put_text(help_row, 0, text, color_data.fkey_labels_color, color_data.fkey_numbers_color);
}
