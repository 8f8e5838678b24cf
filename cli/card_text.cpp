// The text card: 60 lines a page fit both A4 (70 lines at six lines an
// inch) and Letter (66) with room for the printer's margins.
#include "cli/card.h"

#include <cstdio>

#include "cli/text.h"

namespace cli {

namespace {

constexpr int head_lines = 5;  // title, settings, units, column heads, rule
constexpr int rows_per_page = card_page_lines - head_lines;

std::string channel_line(const card_channel& c)
{
    const channel_values& v = c.values;
    char tone[24] = "";
    if (v.tone)
        std::snprintf(tone, sizeof tone, "%3d.%d", v.tone / 10, v.tone % 10);
    char line[96];
    std::snprintf(line, sizeof line, "%03d     %s  %s  %8s  %-5s  %5s", c.number, mhz_text(v.receive).c_str(),
                  mhz_text(v.transmit).c_str(), v.offset_text.c_str(), v.mode.c_str(), tone);
    // Without a tone the line ends at the mode, as a printer wants it.
    return trimmed(line);
}

}  // namespace

std::string card_text(const channel_card& card)
{
    const int count = int(card.channels.size());
    const int pages = count == 0 ? 1 : (count + rows_per_page - 1) / rows_per_page;
    std::string settings = std::to_string(count) + (count == 1 ? " channel" : " channels");
    if (card.lcd_display)
        settings += std::string("   LCD Display: ") + card.lcd_display + "   Protect: " + card.protect;

    std::string text;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            text += '\f';
        const std::string title = card.title.empty() ? "Channel card" : card.title;
        char number[32];
        std::snprintf(number, sizeof number, "page %d of %d", page + 1, pages);
        // The title is counted in characters, not bytes: it is UTF-8.
        std::size_t width = 0;
        for (const char ch : title)
            width += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        // The page number ends in column 79: a printer that wraps after
        // the 80th column would feed a blank line after a full one.
        text += title + std::string(79 - width - std::string(number).size(), ' ') + number + '\n';
        text += settings + "\nFrequencies and offsets in MHz, tones in Hz\n";
        text += "Channel Receive   Transmit  Offset    CTCSS  Tone\n";
        text += "------- --------  --------  --------  -----  -----\n";
        for (int i = page * rows_per_page; i < count && i < (page + 1) * rows_per_page; ++i)
            text += channel_line(card.channels[std::size_t(i)]) + '\n';
    }
    return text;
}

}  // namespace cli
