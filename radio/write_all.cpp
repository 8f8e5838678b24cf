#include "radio/radio_commands.h"

#include "radio/bus.h"
#include "radio/channel_codec.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/report.h"
#include "radio/unit_loop.h"

void restart_radio()
{
    radio_report->status("       Resetting Radio ...       ");
    power_off();
    power_on();
}

void write_all()
{
    int success = 0;
    radio_report->begin("WRITE");
    if (open_port()) {
        bus::init();
        xwr_on();
        if (parse_info_block() && !range_error() && radio_report->before_write() && write_info_block()) {
            const ChannelLoop end = for_each_channel("     Writing Channel %3.3d ...     ", write_channel);
            success = end == ChannelLoop::complete;
            if (end == ChannelLoop::abandoned)
                radio_report->stopped("Write Stopped; Channels 000 To %03d Written");
        }
        xwr_off();
        if (success)
            restart_radio();
        close_port();
    }
    radio_report->end();
}
