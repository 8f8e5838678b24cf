/*
 * Scans the rows in a circle from the one after number, comparing eight characters from column 10.
 */
#include "channel/find.h"

#include <cstring>

#include "channel/channel.h"

int find_frequency(const char* frequency, int number)
{
    for (int step = 1; step <= channel_count; ++step) {
        const int n = (number + step) % channel_count;
        if (std::memcmp(channel_list[n] + 10, frequency, 8) == 0)
            return n;
    }
    return -1;
}
