// Random bytes as the EEPROM read out of a radio (address 0 first; missing
// bytes read as an erased FFh): its information block and every channel
// record within its capacity, decoded as a read decodes them. The settings
// come out as 1 or 2 and go back into the same two bytes; a valid channel
// record makes a row that packs back into the same channel.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "radio/block.h"
#include "radio/channel_block.h"
#include "radio/info_block.h"
#include "tests/support/fuzz_checks.h"

namespace {

// What a row holds of a block: the fields block_to_row reads. A row shows
// no sign for a zero offset and no tone without CTCSS, so those do not
// count there.
bool same_channel(const _channel_block& a, const _channel_block& b)
{
    const bool zero_offset = a.offset_mhz == 0 && a.offset_khz_100 == 0 && a.offset_khz_10 == 0 && a.offset_select == 0;
    const bool no_ctcss = a.ctcss == 0;
    return a.freq_mhz_100 == b.freq_mhz_100 && a.freq_mhz_10 == b.freq_mhz_10 && a.freq_mhz_1 == b.freq_mhz_1 &&
           a.freq_khz_100 == b.freq_khz_100 && a.freq_khz_10 == b.freq_khz_10 && a.freq_select == b.freq_select &&
           a.offset_mhz == b.offset_mhz && a.offset_khz_100 == b.offset_khz_100 && a.offset_khz_10 == b.offset_khz_10 &&
           a.offset_select == b.offset_select && (zero_offset || a.shift == b.shift) && a.ctcss == b.ctcss &&
           (no_ctcss || a.tone == b.tone) && b.used == 1;
}

void check_settings()
{
    const _info_block read = info_block;
    block_to_options();
    fuzz::require((lcd_display == 1 || lcd_display == 2) && (write_protect == 1 || write_protect == 2),
                  "a setting out of range");
    const int lcd = lcd_display, protect = write_protect;
    options_to_block();
    block_to_options();
    fuzz::require(lcd_display == lcd && write_protect == protect, "the settings do not survive a write back");
    _info_block others = info_block;
    others.lcd_display = read.lcd_display;
    others.write_protect = read.write_protect;
    fuzz::require(std::memcmp(&others, &read, sizeof read) == 0, "a write back changed other bytes");
}

void check_channel(const _channel_block& block, int number)
{
    if (!block.used || !is_valid_block(block))
        return;
    char row[channel_row_length + 1];
    block_to_row(block, number, row);
    fuzz::require(std::strlen(row) == std::size_t(channel_row_length) && !is_blank_channel(row), "a malformed row");
    _channel_block back;
    row_to_block(row, back);
    fuzz::require(same_channel(block, back), "the row packs into another channel");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, 2048> eeprom;
    eeprom.fill(0xFF);
    std::copy_n(data, std::min(size, eeprom.size()), eeprom.begin());

    std::memcpy(&info_block, eeprom.data(), sizeof info_block);
    const std::uint16_t capacity = block_capacity();
    fuzz::require(capacity == 10 || capacity == 50 || capacity == 200, "a capacity that no radio has");
    check_settings();
    for (int n = 0; n < capacity; ++n) {
        const std::uint16_t address = calc_addr(n);
        fuzz::require(address + sizeof(_channel_block) <= eeprom.size(), "a channel beyond the EEPROM");
        _channel_block block;
        std::memcpy(&block, eeprom.data() + address, sizeof block);
        check_channel(block, n);
    }
    return 0;
}
