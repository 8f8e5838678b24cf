/*
 * Looks for a used row beyond the radio's max_channel and warns once, at the first one.
 */
#include "radio/radio_commands.h"

#include "channel/channel.h"
#include "radio/info_block.h"
#include "radio/report.h"

int range_error(RadioReport& report)
{
    for (int i = max_channel; i < channel_count; ++i)
        if (!is_blank_channel(channel_list[i])) {
            report.capacity_warning();
            return 1;
        }
    return 0;
}
