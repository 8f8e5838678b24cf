/*
 * Copies the radio's whole memory to an image file and writes such a file back. run_backup reads
 * all the bytes with the radio powered, lets go of the port and only then writes the file.
 * run_restore works the other way round: it checks the file's size and check byte before
 * restore_all touches the radio, and finish_write reports how that went.
 */
#include "cli/commands.h"

#include <cstdio>

#include "cli/finish.h"
#include "cli/report.h"
#include "radio/backup.h"
#include "radio/block.h"
#include "radio/bus.h"
#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/radio_commands.h"

namespace cli {

namespace {

std::string hex(std::uint8_t byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", byte);
    return text;
}

}  // namespace

int run_backup(const Args& args)
{
    RadioReport& report = use_text_report("pages", false);
    message_context("backup");
    if (!open_port(report))
        return exit_failed;
    say("backup: Initialization and Power Up ...");
    // The bus is set up before power is switched on. The outcome is kept in read, so that power is
    // off and the port closed on the failing path too.
    bus::init();
    xwr_on();
    std::uint8_t image[eeprom_bytes];
    const int read = read_eeprom(image);
    xwr_off();
    close_port();
    if (!read) {
        fail("The Unit is Not Responding");
        return exit_failed;
    }
    message_context(args.output);
    switch (write_image_file(args.output.c_str(), image)) {
    case ImageWrite::not_opened: fail("Cannot Open File For Output"); return exit_failed;
    case ImageWrite::not_written: fail("Error Writing File; Not Saved"); return exit_failed;
    case ImageWrite::written: break;
    }
    say(args.output + ": the radio's " + std::to_string(eeprom_bytes) + " bytes, check byte " + hex(image[0]) +
        ", capacity code " + hex(image[6]) + " " + hex(image[7]));
    return exit_ok;
}

int run_restore(const Args& args)
{
    const std::string& name = args.operands[0];
    RadioReport& report = use_text_report("pages", !args.no_backup, name);
    message_context(name);
    // One byte more than an image holds, so that a file that is too long shows: it reads as 2049
    // bytes, not as a good 2048.
    std::uint8_t image[eeprom_bytes + 1];
    const int size = read_image_file(name.c_str(), image, eeprom_bytes + 1);
    if (size < 0) {
        fail("File Not Found or Cannot Open File");
        return exit_failed;
    }
    if (size != eeprom_bytes) {
        say(name + ": not a radio image: " +
            (size > eeprom_bytes ? std::string("it is longer than 2048 bytes")
                                 : "it holds " + std::to_string(size) + " bytes, not 2048") +
            "; nothing was written");
        return exit_failed;
    }
    // A file of the right size can still be something else; the first byte must be the radio's
    // check byte, A5h.
    if (image[0] != info_check_byte) {
        say(name + ": not a radio image: its check byte is " + hex(image[0]) + ", not A5h; nothing was written");
        return exit_failed;
    }
    message_context("restore");
    restore_all(image, report, args.fast ? WriteCycle::page : WriteCycle::byte);
    return finish_write("restored the radio's " + std::to_string(eeprom_bytes) + " bytes from " + name +
                        "; the radio restarted with them");
}

}  // namespace cli
