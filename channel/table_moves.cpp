/*
 * Shifts or swaps whole rows in channel_list, giving each moved row the number of its new index.
 * is_saved is cleared only when a row in use takes part, so moving blanks leaves it alone.
 */
#include "channel/table_moves.h"

#include <cstring>

#include "channel/channel.h"

namespace {

// Row to takes row from's values under its own number.
void copy_row(int to, int from)
{
    std::memcpy(channel_list[to], channel_list[from], channel_row_length + 1);
    set_channel_number(channel_list[to], to);
}

}  // namespace

bool insert_channel(int number)
{
    if (!is_blank_channel(channel_list[channel_count - 1]))
        return false;
    bool changed = false;
    // Runs from the end down, so that each row is copied before it is overwritten: for 197, row
    // 198 goes to 199, then 197 to 198.
    for (int n = channel_count - 1; n > number; --n) {
        changed = changed || !is_blank_channel(channel_list[n - 1]);
        copy_row(n, n - 1);
    }
    format_blank_channel(channel_list[number], number);
    if (changed)
        is_saved = 0;
    return true;
}

void remove_channel(int number)
{
    bool changed = !is_blank_channel(channel_list[number]);
    // Runs upwards for the same reason.
    for (int n = number; n < channel_count - 1; ++n) {
        changed = changed || !is_blank_channel(channel_list[n + 1]);
        copy_row(n, n + 1);
    }
    format_blank_channel(channel_list[channel_count - 1], channel_count - 1);
    if (changed)
        is_saved = 0;
}

void swap_channels(int a, int b)
{
    if (is_blank_channel(channel_list[a]) && is_blank_channel(channel_list[b]))
        return;
    char held[channel_row_length + 1];
    // Row a is held because copy_row writes over it first.
    std::memcpy(held, channel_list[a], sizeof held);
    copy_row(a, b);
    std::memcpy(channel_list[b], held, sizeof held);
    set_channel_number(channel_list[b], b);
    is_saved = 0;
}
