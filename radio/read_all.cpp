#include "radio/radio_commands.h"

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "radio/bus.h"
#include "radio/channel_codec.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/report.h"
#include "radio/unit_loop.h"
#include "screens/status.h"
#include "screens/unsaved_guard.h"

void read_all()
{
    if (!are_you_sure_dialog())
        return;
    radio_report->begin("READ");
    if (open_port()) {
        bus::init();
        xwr_on();
        if (parse_info_block()) {
            new_channel_list();
            const ChannelLoop end = for_each_channel("     Reading Channel %3.3d ...     ", read_channel);
            // A channel that failed blanks the whole table; the settings
            // still come from the block.
            if (end == ChannelLoop::failed)
                new_channel_list();
            if (end == ChannelLoop::abandoned) {
                radio_report->stopped("Read Stopped; Channels 000 To %03d Read Into The Table");
            } else {
                block_to_options();
                update_status();
                is_saved = 0;
            }
        }
        xwr_off();
        close_port();
    }
    radio_report->end();
}
