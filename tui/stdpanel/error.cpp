/*
 * Shows a message in a window, beeps if beep_errors is set, waits for a key and puts the cursor
 * back as it was. The text is a copy made by panel_copy, which is freed at the end.
 */
#include "tui/stdpanel/error.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/bios/video.h"
#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/stdpanel/panel_text.h"
#include "tui/tones.h"
#include "tui/window.h"

namespace {

constexpr int min_width = 29;
constexpr int max_width = 68;
constexpr tone error_tone[] = {{100, 250}};

}  // namespace

void error_panel(const char* message)
{
    char* text = panel_copy(message, max_width, "ERROR", __LINE__);
    const unsigned cursor = my_getcursor();
    my_setcursor(pc::cursor_hidden);

    // A 10-character message gets the minimum of 29, so the window is 31 wide and starts at column
    // 24.
    const int w = std::clamp(int(std::strlen(text)), min_width, max_width);
    const int left = (80 - (w + 2)) / 2;
    const unsigned char a = color_data.error_color;
    Window win = create_window(9, left, 4, w + 2, a, a, a, "ERROR", 1, 3, exploding_boxes ? 2 : 1, 0, 1);
    put_text(10, left + 1, text, a, a);
    if (beep_errors)
        play_tones(error_tone);
    center_text(11, left + 1, w + 1, "<Press ANY key to continue>", a, a);

    my_getch();
    remove_window(win);
    my_setcursor(cursor);
    std::free(text);
}
