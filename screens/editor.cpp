#include "screens/editor.h"

#include <cstdlib>

#include "channel/channel.h"

int edit_channel(int number)
{
    // What a blank channel starts with: split_channel keeps what the row lacks.
    char frequency[9] = "200.0000";
    std::int16_t frequency_select = 1;
    char offset[9] = " 00.0000";
    std::int16_t offset_select = 1;
    std::int16_t ctcss_select = 1;
    std::int16_t tone_select = 1;
    split_channel(channel_list[number], frequency, &frequency_select, offset, &offset_select, &ctcss_select,
                  &tone_select);
    if (!channel_panel(number, frequency, &frequency_select, offset, &offset_select, &ctcss_select, &tone_select))
        return 0;
    // The new block first, so the table never holds a released row.
    char* row = new_channel_row("CHANNEL", __LINE__);
    std::free(channel_list[number]);
    channel_list[number] = row;
    merge_channel(row, number, frequency, frequency_select, offset, offset_select, ctcss_select, tone_select);
    is_saved = 0;
    return 1;
}
