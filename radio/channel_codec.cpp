#include "radio/channel_codec.h"

#include <cstdio>
#include <cstdlib>

#include "channel/channel.h"
#include "radio/block.h"
#include "radio/channel_block.h"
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
    std::free(channel_list[number]);
    channel_list[number] = new_channel_row("EEPROM", __LINE__);
    block_to_row(channel_block, number, channel_list[number]);
    return 1;
}

int write_channel(int number, RadioReport& report, WriteCycle cycle)
{
    row_to_block(channel_list[number], channel_block);
    const std::uint16_t address = calc_addr(number);
    if (!once_more_on_failure([&] { return block_write(bytes(), address, sizeof channel_block, cycle); }))
        return fail(report, "Write Operation Failed; Channel %d", number);
    return 1;
}
