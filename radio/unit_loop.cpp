/*
 * Calls a unit function for each index in turn, with a report before and after it, and turns the
 * outcome into a ChannelLoop value.
 */
#include "radio/unit_loop.h"

#include "radio/info_block.h"
#include "radio/report.h"

ChannelLoop for_each_unit(int count, const char* status, int (*unit)(int i))
{
    for (int i = 0; i < count; ++i) {
        radio_report->unit(status, i);
        if (!unit(i))
            return ChannelLoop::failed;
        radio_report->done(i, count);
        // Between units only, never during a transfer.
        if (radio_report->stop_asked())
            return ChannelLoop::abandoned;
    }
    // A count of zero or less also ends here, with nothing run.
    return ChannelLoop::complete;
}

ChannelLoop for_each_channel(const char* status, int (*channel)(int number))
{
    return for_each_unit(max_channel, status, channel);
}
