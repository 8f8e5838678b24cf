#include "radio/radio_commands.h"

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "channel/unsaved_guard.h"
#include "radio/bus.h"
#include "radio/channel_codec.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/progress.h"
#include "tui/keys.h"

namespace {

// The channel loop: 1 when it ran to the end or a channel failed (the
// table then blank), 0 when a key abandoned it.
int read_channels(Dialog panel)
{
    for (int i = 0; i < max_channel; ++i) {
        printf_dialog(panel, 1, 3, "     Reading Channel %3.3d ...     ", i);
        if (!read_channel(i)) {
            new_channel_list();
            return 1;
        }
        show_progress(panel, i);
        if (my_poll_keyboard()) {
            GETKEY();
            return 0;
        }
    }
    return 1;
}

}  // namespace

void read_all()
{
    if (!are_you_sure_dialog())
        return;
    Dialog panel = open_progress("READ");
    if (open_port()) {
        bus::init();
        xwr_on();
        if (parse_info_block()) {
            new_channel_list();
            if (read_channels(panel)) {
                block_to_options();
                update_status();
                is_saved = 0;
            }
        }
        xwr_off();
        close_port();
    }
    remove_dialog(panel);
}
