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

// One thing the two sides hold differently: a channel, or a setting when
// setting is not null.
struct table_difference {
    int number = 0;                   // the channel's
    const char* first_row = nullptr;  // null where absent
    const char* second_row = nullptr;
    const char* setting = nullptr;      // "LCD Display" or "Protect"
    const char* first_value = nullptr;  // "Channel", "Frequency", "Yes", "No"
    const char* second_value = nullptr;
};

// The table in channel_list now, with the options given.
table_side current_table(std::string name, int held, int lcd_display, int write_protect);
// The side's rows back into channel_list, and its options where it
// carries them: a table taken before a read replaced it.
void put_table(const table_side& side);

// The channels in order, then the options where both sides carry them. An
// absent row differs only from a row in use. The rows point into the sides.
std::vector<table_difference> differences_between(const table_side& first, const table_side& second);

// The same as lines: "012: radio 145.0125 -00.6000 Tone 88.5, table blank",
// "LCD Display: radio Channel, table Frequency".
std::vector<std::string> table_differences(const table_side& first, const table_side& second);

}  // namespace cli
