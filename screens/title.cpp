#include <cstring>

#include "files/file.h"
#include "screens/file_commands.h"
#include "tui/draw.h"
#include "tui/init.h"

namespace {

// The main window: rows 1 to 12, columns 1 to 50.
constexpr int title_row = 1;
constexpr int window_left = 1;
constexpr int window_width = 50;

}  // namespace

void update_title()
{
    put_box(title_row, window_left, 12, window_width, 3, color_data.menu_border_color);
    // A host path may be longer than the frame: its end names the file.
    // Written as it stands, as a '|' in a name is no attribute switch.
    const int room = window_width - 2;
    const int length = int(std::strlen(filename));
    const int shown = length < room ? length : room;
    put_part_text(title_row, window_left + (window_width - shown) / 2, filename + length - shown, shown,
                  color_data.menu_text_color, ' ');
}
