// The loop of the read, write and restore commands: one unit (a channel, or
// a page of bytes) after the other, reported through the command's report.
#pragma once
#include <functional>

struct RadioReport;

enum class ChannelLoop {
    complete,   // every unit
    failed,     // a unit failed, after its message
    abandoned,  // the user asked to stop
};

// Runs unit(i) for i from 0 while i < count, showing status (a format of i)
// before and the progress after each. unit(i) returns how many units from i
// on it did, 0 when it failed. Stops at the first failure, or after a unit
// when the user asks to stop.
ChannelLoop for_each_unit(int count, const char* status, const std::function<int(int i)>& unit, RadioReport& report);
// The same over the radio's max_channel channels.
ChannelLoop for_each_channel(const char* status, const std::function<int(int number)>& channel, RadioReport& report);
