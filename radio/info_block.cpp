/*
 * Holds the radio's information block in memory and moves it to and from EEPROM address 0.
 * parse_info_block fills info_block and sets max_channel from it; two more functions translate its
 * setting bytes to and from the program's options. A write sends back the whole block, so a
 * successful parse must come first, or zeros would replace the check byte and the bytes kept as
 * read.
 */
#include "radio/info_block.h"

#include "channel/option_settings.h"
#include "radio/block.h"
#include "radio/report.h"
#include "radio/retry.h"

_info_block info_block;
std::uint16_t max_channel = 0;

namespace {

constexpr std::uint8_t protect_on = 0x5A;
constexpr std::uint8_t display_channel = 0x96;

std::uint8_t* bytes()
{
    return reinterpret_cast<std::uint8_t*>(&info_block);
}

int read_block()
{
    return block_read(bytes(), 0, sizeof info_block);
}

}  // namespace

std::uint16_t block_capacity()
{
    if (info_block.size1 == 0x00 && info_block.size2 == 0x49)
        return 50;
    if (info_block.size1 == 0x01 && info_block.size2 == 0x99)
        return 200;
    return 10;
}

int parse_info_block(RadioReport& report)
{
    int ok = once_more_on_failure(read_block);
    // A wrong check byte gets one more read before the radio counts as absent.
    if (ok && info_block.check_byte != info_check_byte)
        ok = read_block() && info_block.check_byte == info_check_byte;
    if (!ok) {
        report.failed("The Unit is Not Responding");
        return 0;
    }
    // Reached only with a good check byte, so a failed parse keeps the earlier capacity.
    max_channel = block_capacity();
    return 1;
}

void block_to_options()
{
    lcd_display = info_block.lcd_display == display_channel ? 1 : 2;
    write_protect = info_block.write_protect == protect_on ? 1 : 2;
}

void options_to_block()
{
    info_block.lcd_display = lcd_display == 1 ? display_channel : 0x00;
    // The test is for 2, so a value that is neither 1 nor 2 turns protection on, while such a
    // value of lcd_display selects frequencies.
    info_block.write_protect = write_protect == 2 ? 0x00 : protect_on;
}

int write_info_block(RadioReport& report, WriteCycle cycle)
{
    options_to_block();
    if (once_more_on_failure([&] { return block_write(bytes(), 0, sizeof info_block, cycle); }))
        return 1;
    report.failed("Information Block Write Failed");
    return 0;
}
