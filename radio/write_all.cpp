/*
 * Writes the options and the channel table into the radio over a claimed port, then restarts it if
 * every channel went through. A failed channel keeps the journal record, which a later open_port
 * can report.
 */
#include "radio/radio_commands.h"

#include "radio/bus.h"
#include "radio/channel_codec.h"
#include "radio/info_block.h"
#include "radio/journal.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/report.h"
#include "radio/unit_loop.h"

void restart_radio(RadioReport& report)
{
    report.status("       Resetting Radio ...       ");
    power_off();
    power_on();
}

void write_all(RadioReport& report, WriteCycle cycle)
{
    int success = 0;
    report.begin("WRITE");
    if (open_port(report)) {
        bus::init();
        xwr_on();
        // The chain stops at the first refusal. Both checks and the user's consent come ahead of
        // write_info_block, the first step that writes, so a refusal leaves the radio's memory as
        // it was.
        if (parse_info_block(report) && !range_error(report) && report.before_write() &&
            write_info_block(report, cycle)) {
            const ChannelLoop end = for_each_channel(
                "     Writing Channel %3.3d ...     ", [&](int number) { return write_channel(number, report, cycle); },
                report);
            success = end == ChannelLoop::complete;
            // Every unit done was read back, so no channel is neither old nor
            // new; a stopped write says itself how far it got.
            if (end != ChannelLoop::failed)
                end_record();
            if (end == ChannelLoop::abandoned)
                report.stopped("Write Stopped; Channels 000 To %03d Written");
        }
        xwr_off();
        if (success)
            restart_radio(report);
        close_port();
    }
    report.end();
}
