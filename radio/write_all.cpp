#include "radio/radio_commands.h"

#include "radio/bus.h"
#include "radio/channel_codec.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/progress.h"

void write_all()
{
    int success = 0;
    Dialog panel = open_progress("WRITE");
    if (open_port()) {
        bus::init();
        xwr_on();
        if (parse_info_block() && !range_error() && write_info_block())
            success = for_each_channel(panel, "     Writing Channel %3.3d ...     ", write_channel) ==
                      ChannelLoop::complete;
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
