/*
 * Takes copies of the channel table and compares two of them row by row, then option by option.
 * current_table makes a side from the globals and put_table brings one back, so a command can keep
 * one table while a read replaces it. differences_between does the comparing, and
 * table_differences only words its result.
 */
#include "cli/table_diff.h"

#include "channel/option_settings.h"
#include "cli/channel_text.h"

namespace cli {

namespace {

// With held at 200, row 199 is the last one given and row 200 is null.
const char* row_at(const table_side& side, int n)
{
    return n < side.held ? side.rows[std::size_t(n)].c_str() : nullptr;
}

// An option of 0 is not carried by its side and is passed over. 1 stands for the first text and
// other values for the second: 1 against 2 for "Protect" gives Yes and No.
void compare_option(std::vector<table_difference>& found, const char* what, int first, int second, const char* one,
                    const char* two)
{
    if (first != 0 && second != 0 && first != second)
        found.push_back({0, nullptr, nullptr, what, first == 1 ? one : two, second == 1 ? one : two});
}

}  // namespace

table_side current_table(std::string name, int held, int lcd_display, int write_protect)
{
    return {std::move(name), {channel_list, channel_list + channel_count}, held, lcd_display, write_protect};
}

void put_table(const table_side& side)
{
    // Copies at most channel_row_length characters and adds no terminating null. The side must
    // hold channel_count rows.
    for (int n = 0; n < channel_count; ++n)
        side.rows[std::size_t(n)].copy(channel_list[n], channel_row_length);
    if (side.lcd_display)
        lcd_display = side.lcd_display;
    if (side.write_protect)
        write_protect = side.write_protect;
}

std::vector<table_difference> differences_between(const table_side& first, const table_side& second)
{
    std::vector<table_difference> found;
    for (int n = 0; n < channel_count; ++n) {
        const char* a = row_at(first, n);
        const char* b = row_at(second, n);
        // Two present rows are compared as text; the string_view is needed because == on the two
        // pointers would compare addresses. With a row missing on one side, the other counts only
        // when it is in use.
        if (a && b ? std::string_view(a) != b : (a && !is_blank_channel(a)) || (b && !is_blank_channel(b)))
            found.push_back({n, a, b});
    }
    compare_option(found, "LCD Display", first.lcd_display, second.lcd_display, "Channel", "Frequency");
    compare_option(found, "Protect", first.write_protect, second.write_protect, "Yes", "No");
    return found;
}

std::vector<std::string> table_differences(const table_side& first, const table_side& second)
{
    std::vector<std::string> lines;
    for (const table_difference& d : differences_between(first, second))
        lines.push_back(
            d.setting ? std::string(d.setting) + ": " + first.name + " " + d.first_value + ", " + second.name + " " +
                            d.second_value
                      : difference_line(d.number, first.name.c_str(), d.first_row, second.name.c_str(), d.second_row));
    return lines;
}

}  // namespace cli
