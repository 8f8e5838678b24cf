// How two channel tables differ, for verify (the radio and a file) and diff
// (two files): one line for each channel and setting they hold differently.
#pragma once
#include <string>
#include <vector>

#include "channel/channel.h"

namespace cli {

struct table_side {
    std::string name;               // as the lines call it: "radio", a file name
    std::vector<std::string> rows;  // channel_count rows
    int held = channel_count;       // rows from here on are absent: beyond a radio's capacity
    int lcd_display = 0;            // as the options are coded; 0 where the side
    int write_protect = 0;          // carries none, as a CSV file
};

// The table in channel_list now, with the options given.
table_side current_table(std::string name, int held, int lcd_display, int write_protect);
// The side's rows back into channel_list, and its options where it
// carries them: a table taken before a read replaced it.
void put_table(const table_side& side);

// The channels in order, "012: radio 145.0125 -00.6000 Tone 88.5, table blank",
// then the options where both sides carry them, "LCD Display: radio Channel,
// table Frequency". An absent row differs only from a row in use.
std::vector<std::string> table_differences(const table_side& first, const table_side& second);

}  // namespace cli
