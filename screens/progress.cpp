#include "screens/progress.h"

#include "tui/draw.h"
#include "tui/init.h"

namespace {

constexpr int bar_row = 12;
constexpr int bar_column = 22;
constexpr int bar_cells = 34;

}  // namespace

Dialog open_progress(const char* title)
{
    Dialog panel = create_dialog(8, 20, 6, 38, title, nullptr, 0);
    put_dialog(panel, 3, 3, "Channels Complete");
    put_dialog(panel, 3, 31, "  0%");
    put_area(bar_row, bar_column, 1, bar_cells, 3, ' ', color_data.menu_highlight_color);
    my_setcursor(0x2000);
    put_dialog(panel, 1, 3, "Initialization and Power Up ...");
    return panel;
}

void show_progress(Dialog panel, int i, int count)
{
    float percent = float(i + 1) / float(count);
    if (percent > 1.0f)
        percent = 1.0f;
    // The products in double are exact, so a fraction stored a little low
    // (7 of 10 is 0.69999999f) is cut, not rounded up first.
    put_area(bar_row, bar_column, 1, int(bar_cells * double(percent)), 1, 0xB0, 0);
    printf_dialog(panel, 3, 31, "%3d%%", int(double(percent) * 100));
}
