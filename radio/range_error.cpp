#include "radio/radio_commands.h"

#include "channel/channel.h"
#include "radio/info_block.h"
#include "tui/draw.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace {

struct Line {
    int row, column;
    const char* text;
};

constexpr Line warning[] = {
    {4, 12, "You are attempting to program a channel that exceeds the"},
    {5, 12, "maximum channel capacity of your radio."},
    {7, 12, "Please contact the nearest Kavrel dealer for a memory"},
    {8, 12, "channel expansion, or only program channels upto the"},
    {9, 12, "channel capacity listing in the RADIO INFORMATION box."},
    {11, 12, "For the dealer nearest you, please contact Kavrel"},
    {12, 12, "Electronics at:"},
    {14, 27, "Kavrel Electronics Ltd."},
    {15, 27, "Dealer Service Department"},
    {16, 27, "17 Tellow Quay, Marnhaven"},
    {17, 27, "Telephone (555) 555-0147"},
    {19, 26, "<Press ANY key to continue>"},
};

}  // namespace

int range_error()
{
    int is_error = 0;
    for (int i = max_channel; i < channel_count; ++i)
        if (!is_blank_channel(channel_list[i])) {
            is_error = 1;
            break;
        }
    if (!is_error)
        return 0;
    const unsigned char colour = color_data.error_color;
    Window win = create_window(3, 10, 18, 60, colour, colour, colour, "ERROR", 1, 2, 1, 0, 1);
    for (const Line& line : warning)
        put_text(line.row, line.column, line.text, colour, colour);
    my_getch();
    remove_window(win);
    return 1;
}
