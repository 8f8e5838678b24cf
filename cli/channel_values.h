// A channel row in use as numbers, with the transmit frequency its offset
// gives: for the JSON answers and the channel card, which show more than
// the row's own text.
#pragma once
#include <string>

namespace cli {

struct channel_values {
    long receive = 0;         // 100 Hz units: 1450125 is 145.0125 MHz
    long offset = 0;          // its size, in the same units
    char shift = ' ';         // '-' down, '+' up, ' ' none
    long transmit = 0;        // the radio sends on the receive frequency without a shift
    std::string offset_text;  // as the row shows it: "-00.6000", "00.0000"
    std::string mode;         // "None", "Tone", "T/TSQ"
    int tone = 0;             // tenths of a Hz, 0 with the mode None
};

channel_values values_of(const char* row);

// "145.0125" for 1450125: three MHz digits as the table writes them.
std::string mhz_text(long units);

}  // namespace cli
