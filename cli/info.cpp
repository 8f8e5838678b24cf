#include "cli/commands.h"

#include <cstdio>

#include "channel/option_settings.h"
#include "cli/report.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/radio_commands.h"

namespace cli {

int run_info(const Args&)
{
    RadioReport& report = use_text_report("channels", false);
    message_context("info");
    if (!open_port(report))
        return exit_failed;
    say("info: Initialization and Power Up ...");
    power_up();
    const int answered = parse_info_block(report);
    xwr_off();
    close_port();
    if (!answered)
        return exit_failed;

    block_to_options();
    const _info_block& b = info_block;
    std::fprintf(io.out, "Port:              LPT%d (%04Xh)\n", printer_port, port);
    std::fprintf(io.out, "Channels:          %d (capacity code %02Xh %02Xh)\n", int(max_channel), b.size1, b.size2);
    std::fprintf(io.out, "LCD Display:       %s (byte %02Xh)\n", lcd_display == 1 ? "Channel" : "Frequency",
                 b.lcd_display);
    std::fprintf(io.out, "Protect:           %s (byte %02Xh)\n", write_protect == 1 ? "Yes" : "No", b.write_protect);
    std::fputs("Information block:", io.out);
    for (const std::uint8_t byte : reinterpret_cast<const std::uint8_t(&)[16]>(b))
        std::fprintf(io.out, " %02X", byte);
    std::fputc('\n', io.out);
    return exit_ok;
}

}  // namespace cli
