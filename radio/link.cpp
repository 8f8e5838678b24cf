/*
 * Takes the selected printer port for one radio command and gives it back. The address that
 * set_port found is turned back into an LPT number, which is claimed and kept in claimed_lpt for
 * the naming and release functions. close_port therefore belongs only after an open_port that
 * returned 1.
 */
#include "radio/link.h"

#include <optional>
#include <string>

#include "channel/option_settings.h"
#include "platform/parport/parport.h"
#include "radio/journal.h"
#include "radio/port_lines.h"
#include "radio/report.h"

namespace {

int claimed_lpt = 0;

// The LPT whose BIOS word holds port (no two share one); 0 for none.
int lpt_of_port()
{
    for (int lpt = 1; lpt <= pc::printer_port_count; ++lpt)
        if (bios_printer_base(lpt) == port)
            return lpt;
    return 0;
}

}  // namespace

int open_port(RadioReport& report)
{
    set_port();
    // Port 0 is sorted out before the search, which would otherwise match the first LPT whose BIOS
    // word is 0, one that is not fitted.
    const int lpt = port ? lpt_of_port() : 0;
    if (!lpt) {
        // I/O addresses 0 and 1 are no printer port: nothing is touched.
        report.failed(("LPT" + std::to_string(printer_port) + " Is Not Installed").c_str());
        return 0;
    }
    const std::string message = pc::claim_printer_port(lpt);
    if (!message.empty()) {
        report.failed(message.c_str());
        return 0;
    }
    claimed_lpt = lpt;
    if (const std::optional<WriteRecord> left = left_record())
        report.unfinished_write(*left);
    return 1;
}

void close_port()
{
    pc::release_printer_port(claimed_lpt);
    claimed_lpt = 0;
}

std::string open_port_name()
{
    return "LPT" + std::to_string(claimed_lpt);
}

std::string open_radio_name()
{
    const pc::PrinterPort* claimed = pc::installed_printer_port(claimed_lpt);
    return claimed ? claimed->radio_name() : "";
}

void next_radio_on_port()
{
    set_port();
    if (const int lpt = port ? lpt_of_port() : 0)
        pc::next_printer_radio(lpt);
}
