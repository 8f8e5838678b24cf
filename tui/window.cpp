/*
 * Draws framed windows over the screen array and restores what they covered. Creating one saves
 * the cells first, shadow included, then draws the animation, frame, inside, shadow and title in
 * that order. Removing one writes the saved cells back and frees them, so overlapping windows must
 * go in the reverse order of their creation.
 */
#include "tui/window.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dos/runtime.h"
#include "tui/assert.h"
#include "tui/draw.h"

int exploding_boxes = 1;

namespace {

constexpr unsigned animation_step_ms = 10;

// Boxes growing from the window's centre, each over the last.
void explode(int y, int x, int height, int width, unsigned char border_attr, unsigned char fill_attr, int style)
{
    const bool wide = height <= width;
    const int limit = (wide ? height : width) - 2;
    // The growth stops short of full size, which create_window draws itself. A 10 by 40 window
    // gets heights 3, 5 and 7 with widths 12, 20 and 28.
    for (int k = 3; k <= limit; k += 2) {
        const int h = wide ? k : height * k / width;
        const int w = wide ? width * k / height : k;
        const int top = y + height / 2 - h / 2;
        const int left = x + width / 2 - w / 2;
        put_box(top, left, h, w, style, border_attr);
        put_area(top + 1, left + 1, h - 2, w - 2, 3, ' ', fill_attr);
        pc::delay(animation_step_ms);
    }
}

}  // namespace

screen_element* get_screen(int y, int x, int height, int width)
{
    if (!clip_area(y, x, height, width))
        return nullptr;
    auto* copy = static_cast<screen_element*>(
        tcua_alloc(sizeof(screen_element) * std::size_t(height) * std::size_t(width), tcua_banner, "WINDOW", __LINE__));
    for (int r = 0; r < height; ++r)
        std::copy_n(screen + (y + r) * screen_columns + x, width, copy + r * width);
    return copy;
}

void put_screen(const screen_element* buffer, int y, int x, int height, int width)
{
    if (!buffer || !clip_area(y, x, height, width))
        return;
    // Rows in the copy are as wide as the clipped area, so a different rectangle from the one
    // saved would shift them.
    for (int r = 0; r < height; ++r)
        std::copy_n(buffer + r * width, width, screen + (y + r) * screen_columns + x);
}

Window create_window(int y, int x, int height, int width, unsigned char border_attr, unsigned char title_attr,
                     unsigned char fill_attr, const char* title, int centred, int style, int mode, int is_destructive,
                     int is_shadow)
{
    auto* w = static_cast<Window>(tcua_alloc(sizeof(window_handle), tcua_banner, "WINDOW", __LINE__));
    const int shadow = is_shadow ? 1 : 0;
    *w = {y, x, height, width, is_destructive, is_shadow, nullptr};
    // The shadow adds a row and two columns: 10 by 40 saves 11 by 42. It must happen before any
    // drawing, or the window itself would be saved.
    if (!is_destructive)
        w->screen = get_screen(y, x, height + shadow, width + 2 * shadow);
    if (mode == 2)
        explode(y, x, height, width, border_attr, fill_attr, style);
    if (mode == 0)
        put_sides(y, x, height, width, style, border_attr);
    else
        put_box(y, x, height, width, style, border_attr);
    put_area(y + 1, x + 1, height - 2, width - 2, 3, ' ', fill_attr);
    if (shadow) {
        // Attributes only: what lies under the shadow stays readable.
        put_area(y + 1, x + width, height, 2, 2, 0, color_data.shadow_color);
        put_area(y + height, x + 2, 1, width, 2, 0, color_data.shadow_color);
    }
    // The title comes last because it shares the top row with the frame.
    if (centred)
        center_text(y, x, width, title, border_attr, title_attr);
    else
        put_text(y, x + 1, title, border_attr, title_attr);
    return w;
}

void remove_window(Window window)
{
    if (!window)
        return;
    if (!window->is_destructive) {
        // The size must be worked out as in create_window, or the saved rows would not line up.
        const int shadow = window->is_shadow ? 1 : 0;
        put_screen(window->screen, window->y, window->x, window->height + shadow, window->width + 2 * shadow);
        std::free(window->screen);
    }
    std::free(window);
}
