#include "radio/radio_commands.h"

#include "radio/bus.h"
#include "radio/channel_codec.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/progress.h"
#include "tui/keys.h"

namespace {

// 1 when every channel up to the radio's capacity was written; 0 when one
// failed or a key stopped the loop.
int write_channels(Dialog panel)
{
    for (int i = 0; i < max_channel; ++i) {
        printf_dialog(panel, 1, 3, "     Writing Channel %3.3d ...     ", i);
        if (!write_channel(i))
            return 0;
        show_progress(panel, i);
        if (my_poll_keyboard()) {
            GETKEY();
            return 0;
        }
    }
    return 1;
}

}  // namespace

void write_all()
{
    int success = 0;
    Dialog panel = open_progress("WRITE");
    if (open_port()) {
        bus::init();
        xwr_on();
        if (parse_info_block() && !range_error() && write_info_block())
            success = write_channels(panel);
        xwr_off();
        if (success) {
            // Off and on again, so that the radio starts with its new memory.
            put_dialog(panel, 1, 3, "       Resetting Radio ...       ");
            power_off();
            power_on();
        }
        close_port();
    }
    remove_dialog(panel);
}
