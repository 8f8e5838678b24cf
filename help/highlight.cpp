/*
 * Reads a row's text back from the screen cells and recolours the first match.
 */
#include <cstring>

#include "help/puthelp.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/text_case.h"

namespace {

constexpr int first_column = 1;
constexpr int width = 78;

}  // namespace

void highlight_search_text(int row, const char* text)
{
    const int length = int(std::strlen(text));
    if (length == 0 || !screen)
        return;
    char shown[width + 1];
    for (int i = 0; i < width; ++i)
        shown[i] = char(screen[row * screen_columns + first_column + i].ch);
    shown[width] = '\0';
    // The blink bit is added last, because reverse_attribute clears it.
    const unsigned char marked = reverse_attribute(color_data.help_text_color) | 0x80;
    // A text of 5 characters is tried up to i = 73; one longer than 78 is not tried at all.
    for (int i = 0; i + length <= width; ++i)
        if (begins_ignoring_case(shown + i, text)) {
            put_area(row, first_column + i, 1, length, 2, 0, marked);
            return;
        }
}
