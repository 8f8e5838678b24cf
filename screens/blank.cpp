/*
 * Replaces a used row with a freshly formatted blank one, once the user agrees, and marks the
 * table unsaved.
 */
#include "screens/blank.h"

#include <cstdlib>

#include "channel/channel.h"
#include "tui/stdpanel/confirm.h"

int blank_channel(int number)
{
    if (is_blank_channel(channel_list[number]))
        return 0;
    if (!confirmation_panel(8, "Blank Channel?"))
        return 0;
    std::free(channel_list[number]);
    channel_list[number] = new_channel_row("CHANNEL", __LINE__);
    format_blank_channel(channel_list[number], number);
    is_saved = 0;
    return 1;
}
