/*
 * Puts a channel row's fixed columns into words, and joins two such texts into one line of
 * differences.
 */
#include "cli/channel_text.h"

#include <cstdio>

#include "channel/channel.h"
#include "cli/text.h"

namespace cli {

namespace {

// Columns of a channel row, the spaces around each value dropped.
std::string column(const char* row, int from, int length)
{
    return trimmed(std::string_view(row + from, std::size_t(length)));
}

}  // namespace

std::string channel_words(const char* row)
{
    if (!row)
        return "absent";
    if (is_blank_channel(row))
        return "blank";
    const std::string mode = column(row, 33, 5);
    std::string words = column(row, 10, 8) + " " + column(row, 22, 8) + " " + mode;
    // Mode None has no tone worth showing, so the tone column is left off.
    if (mode != "None")
        words += " " + column(row, 41, 5);
    return words;
}

std::string difference_line(int number, const char* first_name, const char* first_row, const char* second_name,
                            const char* second_row)
{
    char head[16];
    // Channel 7 prints as 007, in line with 012; even the longest int fits head with its colon and
    // space.
    std::snprintf(head, sizeof head, "%03d: ", number);
    return head + std::string(first_name) + " " + channel_words(first_row) + ", " + second_name + " " +
           channel_words(second_row);
}

}  // namespace cli
