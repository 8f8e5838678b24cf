#include "screens/unsaved_guard.h"

#include "channel/channel.h"
#include "tui/stdpanel/confirm.h"

int are_you_sure_dialog()
{
    if (is_blank_channel_list() || is_saved)
        return 1;
    // A yes marks nothing: the table counts as saved only once the command
    // has replaced it, so one that is cancelled or fails first keeps the guard.
    return confirmation_panel(8, "Channel Table Not Saved.  Are You Sure?");
}
