/*
 * Copies whole rows between the table and the clipboard, clearing is_saved only when a row really
 * changes.
 */
#include "channel/clipboard.h"

#include <cstring>

void copy_channel(ChannelClipboard& clipboard, int number)
{
    std::memcpy(clipboard.row, channel_list[number], sizeof clipboard.row);
    clipboard.holds = true;
}

void cut_channel(ChannelClipboard& clipboard, int number)
{
    copy_channel(clipboard, number);
    // Cutting a blank row still fills the clipboard but changes nothing in the table.
    if (is_blank_channel(channel_list[number]))
        return;
    format_blank_channel(channel_list[number], number);
    is_saved = 0;
}

bool paste_channel(const ChannelClipboard& clipboard, int number)
{
    if (!clipboard.holds)
        return false;
    char row[sizeof clipboard.row];
    std::memcpy(row, clipboard.row, sizeof row);
    // Renumbered before comparing, so pasting a channel onto itself counts as no change.
    set_channel_number(row, number);
    if (std::memcmp(row, channel_list[number], sizeof row) == 0)
        return false;
    std::memcpy(channel_list[number], row, sizeof row);
    is_saved = 0;
    return true;
}
