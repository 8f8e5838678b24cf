/*
 * Fills the channel table from the radio, after the user's consent. The old table is dropped only
 * once the information block has been parsed, so a port or a radio that fails earlier leaves it as
 * it was.
 */
#include "radio/radio_commands.h"

#include "channel/channel.h"
#include "radio/bus.h"
#include "radio/channel_codec.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/report.h"
#include "radio/unit_loop.h"

void read_all(RadioReport& report)
{
    if (!report.replace_table())
        return;
    report.begin("READ");
    if (open_port(report)) {
        bus::init();
        xwr_on();
        if (parse_info_block(report)) {
            new_channel_list();
            const ChannelLoop end = for_each_channel(
                "     Reading Channel %3.3d ...     ", [&](int number) { return read_channel(number, report); },
                report);
            // A channel that failed blanks the whole table; the settings
            // still come from the information block.
            if (end == ChannelLoop::failed)
                new_channel_list();
            if (end == ChannelLoop::abandoned) {
                report.stopped("Read Stopped; Channels 000 To %03d Read Into The Table");
            } else {
                block_to_options();
                report.options_read();
                is_saved = 0;
            }
        }
        // Reached after a failed parse as well, so XWR goes off before the port is handed back.
        xwr_off();
        close_port();
    }
    report.end();
}
