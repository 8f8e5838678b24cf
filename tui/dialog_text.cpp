/*
 * Writes text at positions relative to a dialog's frame by adding the window's screen corner. The
 * printf forms format into a local buffer first and then go through put_dialog or center_dialog.
 */
#include <cstdarg>
#include <cstdio>

#include "tui/dialog.h"
#include "tui/draw.h"

namespace {

constexpr int format_size = 256;

// Bounded sprintf: a result too long for the buffer is cut, never overflows.
int format_text(char (&buffer)[format_size], const char* format, std::va_list args)
{
    // vsnprintf reports the length the whole text needed, so a text of 300 characters is stored
    // and returned as 255.
    const int n = std::vsnprintf(buffer, format_size, format, args);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return n < format_size ? n : format_size - 1;
}

}  // namespace

void put_dialog(Dialog dialog, int row, int col, const char* text)
{
    put_text(dialog->win->y + row, dialog->win->x + col, text, color_data.menu_text_color, color_data.menu_bold_color);
}

void center_dialog(Dialog dialog, int row, int left, int right, const char* text)
{
    // right is exclusive: left 1 and right 39 give a width of 38.
    center_text(dialog->win->y + row, dialog->win->x + left, right - left, text, color_data.menu_text_color,
                color_data.menu_bold_color);
}

int printf_dialog(Dialog dialog, int row, int col, const char* format, ...)
{
    char buffer[format_size];
    std::va_list args;
    va_start(args, format);
    const int n = format_text(buffer, format, args);
    va_end(args);
    put_dialog(dialog, row, col, buffer);
    return n;
}

int printf_center_dialog(Dialog dialog, int row, int left, int right, const char* format, ...)
{
    char buffer[format_size];
    std::va_list args;
    va_start(args, format);
    const int n = format_text(buffer, format, args);
    va_end(args);
    const int room = right - left;
    // With room for 20 and 30 formatted, the text ends after 20, yet 30 is returned; a negative
    // room leaves it empty.
    if (room < n)
        buffer[room > 0 ? room : 0] = '\0';
    center_dialog(dialog, row, left, right, buffer);
    return n;
}
