/*
 * Reads the radio's information block and prints it as text or JSON. run_info powers the radio,
 * has parse_info_block fill the shared info_block, and switches off before it prints, so the
 * output needs only what is in memory.
 */
#include "cli/commands.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "channel/option_settings.h"
#include "cli/json.h"
#include "cli/report.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/radio_commands.h"

namespace cli {

namespace {

void print_json(const _info_block& b)
{
    // Views the block as its 16 raw bytes in memory order; this relies on the structure being that
    // long, with no gaps between its members.
    const auto& bytes = reinterpret_cast<const std::uint8_t(&)[16]>(b);
    Json j;
    json_begin_object(j);
    json_member(j, "port", "LPT" + std::to_string(printer_port));
    json_key(j, "port_base");
    // JSON has no hexadecimal numbers, so a port at 378h stands here as 888, while the text output
    // shows 0378h.
    json_number(j, port);
    json_key(j, "channels");
    json_number(j, max_channel);
    json_key(j, "capacity_code");
    json_numbers(j, {b.size1, b.size2});
    json_member(j, "lcd_display", lcd_display == 1 ? "Channel" : "Frequency");
    json_key(j, "lcd_display_byte");
    json_number(j, b.lcd_display);
    json_member(j, "protect", write_protect == 1 ? "Yes" : "No");
    json_key(j, "protect_byte");
    json_number(j, b.write_protect);
    json_key(j, "information_block");
    json_numbers(j, {std::begin(bytes), std::end(bytes)});
    json_end_object(j);
    json_print(j);
}

}  // namespace

int run_info(const Args& args)
{
    RadioReport& report = use_text_report("channels", false);
    message_context("info");
    if (!open_port(report))
        return exit_failed;
    say("info: Initialization and Power Up ...");
    power_up();
    // The answer is kept until power is off and the port closed, so a silent radio is shut down
    // like one that answered.
    const int answered = parse_info_block(report);
    xwr_off();
    close_port();
    if (!answered)
        return exit_failed;

    // Must come before any printing: lcd_display and write_protect are shown next to the block's
    // own bytes, and both have to belong to this radio.
    block_to_options();
    const _info_block& b = info_block;
    if (args.json) {
        print_json(b);
        return exit_ok;
    }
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
