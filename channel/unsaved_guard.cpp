/*
 * Asks the user before unsaved channels are lost, and only when there are some.
 */
#include "channel/unsaved_guard.h"

#include "channel/channel.h"
#include "tui/stdpanel/confirm.h"

int are_you_sure_dialog()
{
    if (is_blank_channel_list() || is_saved)
        return 1;
    if (!confirmation_panel(8, "Channel Table Not Saved.  Are You Sure?"))
        return 0;
    is_saved = 1;
    return 1;
}
