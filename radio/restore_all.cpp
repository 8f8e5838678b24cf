/*
 * Writes a complete EEPROM image in 16-byte runs, each verified by block_write and tried twice.
 * The unit callback receives only an index, so the image is passed through restoring for the
 * length of the call. A stopped or failed restore returns 0, leaving the runs already written in
 * place.
 */
#include "radio/radio_commands.h"

#include <cstdio>

#include "radio/backup.h"
#include "radio/block.h"
#include "radio/bus.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/report.h"
#include "radio/unit_loop.h"
#include "tui/stdpanel/error.h"

namespace {

constexpr int run = 16;
const std::uint8_t* restoring = nullptr;

int restore_run(int i)
{
    // One offset serves both image and EEPROM: run 3 starts at 48, or 030h.
    const std::uint16_t address = std::uint16_t(i * run);
    if (block_write(restoring + address, address, run) || block_write(restoring + address, address, run))
        return 1;
    char text[80];
    std::snprintf(text, sizeof text, "Write Operation Failed; Address %03Xh", address);
    error_panel(text);
    return 0;
}

}  // namespace

int restore_all(const std::uint8_t* image)
{
    int success = 0;
    restoring = image;
    radio_report->begin("RESTORE");
    if (open_port()) {
        bus::init();
        xwr_on();
        // Not the information block: a radio whose block is broken is what a restore mends.
        if (!device_answers(0))
            error_panel("The Unit is Not Responding");
        else if (radio_report->before_write())
            success = for_each_unit(eeprom_bytes / run, "     Restoring Page %3.3d ...     ", restore_run) ==
                      ChannelLoop::complete;
        xwr_off();
        // The restart needs XWR off and the port still claimed, so it sits between xwr_off and
        // close_port.
        if (success)
            restart_radio();
        close_port();
    }
    radio_report->end();
    restoring = nullptr;
    return success;
}
