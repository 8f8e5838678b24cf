#include "radio/unit_loop.h"

#include "radio/info_block.h"
#include "radio/report.h"

ChannelLoop for_each_unit(int count, const char* status, const std::function<int(int i)>& unit, RadioReport& report)
{
    for (int i = 0; i < count; ++i) {
        report.unit(status, i);
        if (!unit(i))
            return ChannelLoop::failed;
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
