/*
 * Runs a command's units in order and tells whether they completed, failed or were stopped.
 */
#include "radio/unit_loop.h"

#include "radio/info_block.h"
#include "radio/report.h"

ChannelLoop for_each_unit(int count, const char* status, const std::function<int(int i)>& unit, RadioReport& report)
{
    for (int i = 0; i < count;) {
        report.unit(status, i);
        const int units = unit(i);
        if (units == 0)
            return ChannelLoop::failed;
        // A unit that returns 4 at i = 8 has 8 to 11 reported as done, and the loop goes on at 12.
        for (const int last = i + units; i < last; ++i)
            report.done(i, count);
        // Between units only, never during a transfer.
        if (report.stop_asked())
            return ChannelLoop::abandoned;
    }
    return ChannelLoop::complete;
}

ChannelLoop for_each_channel(const char* status, const std::function<int(int number)>& channel, RadioReport& report)
{
    return for_each_unit(max_channel, status, channel, report);
}
