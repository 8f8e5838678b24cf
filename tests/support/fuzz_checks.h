// Checks of the fuzz targets: a broken one ends the run with its reason.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "channel/channel.h"

namespace fuzz {

inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// The row is exactly what merge_channel or format_blank_channel makes of it.
inline bool is_canonical(const char* row, int number)
{
    if (std::strlen(row) != std::size_t(channel_row_length))
        return false;
    char made[channel_row_length + 1];
    if (is_blank_channel(row)) {
        format_blank_channel(made, number);
        return std::strcmp(row, made) == 0;
    }
    char frequency[9] = "", offset[9] = "";
    std::int16_t fs = 0, os = 0, cs = 0, ts = 0;
    split_channel(row, frequency, &fs, offset, &os, &cs, &ts);
    merge_channel(made, number, frequency, fs, offset, os, cs, ts);
    return std::strcmp(row, made) == 0;
}

}  // namespace fuzz
