#include "radio/channel_codec.h"

#include <cstdlib>

#include "channel/channel.h"
#include "radio/block.h"
#include "radio/channel_block.h"
#include "screens/diagnostic.h"

namespace {

std::uint8_t* bytes()
{
    return reinterpret_cast<std::uint8_t*>(&channel_block);
}

}  // namespace

int read_channel(int number)
{
    const std::uint16_t address = calc_addr(number);
    if (!block_read(bytes(), address, sizeof channel_block) && !block_read(bytes(), address, sizeof channel_block)) {
        diagnostic_error("Read Operation Failed; Channel %d", number);
        return 0;
    }
    if (!channel_block.used)
        return 1;
    if (!is_valid_block(channel_block)) {
        diagnostic_error("Invalid Data; Channel %d", number);
        return 0;
    }
    std::free(channel_list[number]);
    channel_list[number] = new_channel_row("EEPROM", __LINE__);
    block_to_row(channel_block, number, channel_list[number]);
    return 1;
}

int write_channel(int number)
{
    row_to_block(channel_list[number], channel_block);
    const std::uint16_t address = calc_addr(number);
    if (!block_write(bytes(), address, sizeof channel_block) && !block_write(bytes(), address, sizeof channel_block)) {
        diagnostic_error("Write Operation Failed; Channel %d", number);
        return 0;
    }
    return 1;
}
