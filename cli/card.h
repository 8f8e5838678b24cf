// The channel card: the channels in use of a table, printed for the radio's
// user, as an HTML page or as plain text.
#pragma once
#include <string>
#include <vector>

#include "cli/channel_values.h"

namespace cli {

struct card_channel {
    int number;
    channel_values values;
};

struct channel_card {
    std::string title;                  // UTF-8 from the command line; may be empty
    const char* lcd_display = nullptr;  // "Channel", "Frequency"; null for a
    const char* protect = nullptr;      // CSV file, which carries no settings
    std::vector<card_channel> channels;
};

// The channels in use of channel_list, in order.
std::vector<card_channel> channels_for_card();

// The longest --title a card takes: it shares the text card's top line
// with the page number.
constexpr int card_title_length = 60;

// One self-contained HTML5 page, no scripts and nothing from outside, that
// prints 100 channels on each A4 or Letter sheet.
std::string card_html(const channel_card& card);

// Plain text of at most 80 columns in pages of at most card_page_lines
// lines, the pages after the first starting with a form feed.
constexpr int card_page_lines = 60;
std::string card_text(const channel_card& card);

}  // namespace cli
