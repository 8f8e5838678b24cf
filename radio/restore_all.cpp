/*
 * Writes an EEPROM image page by page over a claimed port and restarts the radio when every page
 * went through. A page that fails twice ends the loop and leaves the journal record in place, so
 * that a later open_port can tell of the unfinished write.
 */
#include "radio/radio_commands.h"

#include <cstdio>

#include "radio/backup.h"
#include "radio/block.h"
#include "radio/bus.h"
#include "radio/journal.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/report.h"
#include "radio/retry.h"
#include "radio/unit_loop.h"

namespace {

int restore_page(const std::uint8_t* image, int i, RadioReport& report, WriteCycle cycle)
{
    // With 16-byte pages, page 5 starts at 5 * 16 = 80, which the message shows as 050h.
    const std::uint16_t address = std::uint16_t(i * page_size);
    if (once_more_on_failure([&] { return block_write(image + address, address, page_size, cycle); }))
        return 1;
    char text[80];
    std::snprintf(text, sizeof text, "Write Operation Failed; Address %03Xh", address);
    report.failed(text);
    return 0;
}

}  // namespace

int restore_all(const std::uint8_t* image, RadioReport& report, WriteCycle cycle)
{
    int success = 0;
    report.begin("RESTORE");
    if (open_port(report)) {
        bus::init();
        xwr_on();
        // Not the information block: a radio whose block is broken is what a restore mends.
        if (!device_answers(0))
            report.failed("The Unit is Not Responding");
        else if (report.before_write()) {
            const ChannelLoop end = for_each_unit(
                eeprom_bytes / page_size, "     Restoring Page %3.3d ...     ",
                [&](int i) { return restore_page(image, i, report, cycle); }, report);
            success = end == ChannelLoop::complete;
            // As for a write: every page done was read back.
            if (end != ChannelLoop::failed)
                end_record();
        }
        xwr_off();
        // The restart needs XWR off and the port still claimed, hence its place between these two
        // calls.
        if (success)
            restart_radio(report);
        close_port();
    }
    report.end();
    return success;
}
