/*
 * Carries channels between the rows of channel_list and the radio's EEPROM, with the shared
 * channel_block as the staging record in both directions. A read fills it from the bus, checks it
 * and formats a fresh row; a write packs rows through it into a page buffer and sends that in one
 * block_write. Both overwrite channel_block, so its contents do not outlast the next transfer.
 */
#include "radio/channel_codec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "channel/channel.h"
#include "radio/block.h"
#include "radio/channel_block.h"
#include "radio/info_block.h"
#include "radio/report.h"
#include "radio/retry.h"

namespace {

std::uint8_t* bytes()
{
    return reinterpret_cast<std::uint8_t*>(&channel_block);
}

int fail(RadioReport& report, const char* format, int number)
{
    char text[80];
    std::snprintf(text, sizeof text, format, number);
    report.failed(text);
    return 0;
}

// The record of number begins a page and the next channel's ends it.
bool pairs_next(int number)
{
    // Channel 24 is at 240 and channel 25 at 248, so they share a page; channel 25 starts mid-page
    // and goes alone.
    const std::uint16_t address = calc_addr(number);
    return address % page_size == 0 && number + 1 < max_channel &&
           calc_addr(number + 1) == address + sizeof channel_block;
}

}  // namespace

int read_channel(int number, RadioReport& report)
{
    const std::uint16_t address = calc_addr(number);
    if (!once_more_on_failure([&] { return block_read(bytes(), address, sizeof channel_block); }))
        return fail(report, "Read Operation Failed; Channel %d", number);
    if (!channel_block.used)
        return 1;
    if (!is_valid_block(channel_block))
        return fail(report, "Invalid Data; Channel %d", number);
    // The old row is freed only after the record has passed its checks, so a failed read leaves it
    // in place.
    std::free(channel_list[number]);
    channel_list[number] = new_channel_row("EEPROM", __LINE__);
    block_to_row(channel_block, number, channel_list[number]);
    return 1;
}

int write_channel(int number, RadioReport& report, WriteCycle cycle)
{
    const std::uint16_t address = calc_addr(number);
    const int records = cycle == WriteCycle::page && pairs_next(number) ? 2 : 1;
    std::uint8_t page[page_size];
    for (int k = 0; k < records; ++k) {
        row_to_block(channel_list[number + k], channel_block);
        std::memcpy(page + k * int(sizeof channel_block), bytes(), sizeof channel_block);
    }
    const int len = records * int(sizeof channel_block);
    if (!once_more_on_failure([&] { return block_write(page, address, len, cycle); }))
        return fail(report, "Write Operation Failed; Channel %d", number);
    // A caller going through the table must advance by this count, or it writes a pair's second
    // channel again.
    return records;
}
