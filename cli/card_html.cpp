// The HTML card: two columns of 50 channels on each sheet. The sizes fit
// 190 x 259 mm, what both A4 and Letter leave inside margins of 10 mm, so
// the page prints the same on either without a size of its own.
#include "cli/card.h"

#include <algorithm>
#include <cstdio>

namespace cli {

namespace {

// A full table of 200 channels takes two sheets. The row height in the style below is chosen for
// 50 rows, so a change to either needs the other checked.
constexpr int rows_per_column = 50;
constexpr int rows_per_page = 2 * rows_per_column;

// In print each page section forces a break after it, except the last, which would otherwise feed
// an empty sheet. Both the newer break properties and the older page-break ones are given, for
// browsers that know only one set.
constexpr const char* style = R"(<style>
@page { margin: 10mm; }
body { font-family: "DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace; font-size: 8.5pt;
  color: #000; background: #fff; margin: 0; }
.page { padding: 4mm 0; }
h1 { font-size: 12pt; margin: 0 0 1mm; }
p { margin: 0 0 2mm; }
.columns { display: flex; gap: 6mm; align-items: flex-start; }
table { border-collapse: collapse; }
th, td { padding: 0.3mm 1.5mm; line-height: 1.25; text-align: right; white-space: nowrap;
  border-bottom: 0.2mm solid #aaa; }
th { border-bottom: 0.4mm solid #000; font-weight: bold; }
td.mode { text-align: left; }
@media print {
  .page { padding: 0; break-after: page; page-break-after: always; }
  .page:last-child { break-after: auto; page-break-after: auto; }
  tr { break-inside: avoid; page-break-inside: avoid; }
}
</style>
)";

// The title as text of the page: the five characters HTML gives a meaning.
std::string escaped_html(const std::string& text)
{
    // One pass over the source characters, so the ampersands it adds are not escaped again: "a<b &
    // c" becomes "a&lt;b &amp; c".
    std::string html;
    for (const char ch : text) {
        switch (ch) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += ch;
        }
    }
    return html;
}

std::string cell(const std::string& text, const char* cls = nullptr)
{
    // The text goes in as it stands, so callers pass values that hold no HTML markup.
    return std::string(cls ? "<td class=\"" + std::string(cls) + "\">" : "<td>") + text + "</td>";
}

std::string channel_row(const card_channel& c)
{
    const channel_values& v = c.values;
    char number[16], tone[24] = "";
    std::snprintf(number, sizeof number, "%03d", c.number);
    // The tone is in tenths of a hertz: 885 prints as 88.5. With 0 the cell stays empty but is
    // still written, to keep the columns in line.
    if (v.tone)
        std::snprintf(tone, sizeof tone, "%d.%d", v.tone / 10, v.tone % 10);
    return "<tr>" + cell(number) + cell(mhz_text(v.receive)) + cell(mhz_text(v.transmit)) + cell(v.offset_text) +
           cell(v.mode, "mode") + cell(tone) + "</tr>\n";
}

// from and to are places in card.channels, not channel numbers, and to is one past the last row.
void append_column(std::string& html, const channel_card& card, int from, int to)
{
    html += "<table>\n<thead><tr><th>Channel</th><th>Receive</th><th>Transmit</th><th>Offset</th>"
            "<th>CTCSS</th><th>Tone</th></tr></thead>\n<tbody>\n";
    for (int i = from; i < to; ++i)
        html += channel_row(card.channels[std::size_t(i)]);
    html += "</tbody>\n</table>\n";
}

}  // namespace

std::string card_html(const channel_card& card)
{
    const int count = int(card.channels.size());
    // Rounded up: 100 channels give 1 page, 101 give 2. A card with no channels still gets one
    // page, with its headings and no rows.
    const int pages = count == 0 ? 1 : (count + rows_per_page - 1) / rows_per_page;
    const std::string title = card.title.empty() ? "Channel card" : escaped_html(card.title);
    std::string settings = std::to_string(count) + (count == 1 ? " channel" : " channels");
    // protect is used without a test of its own, so it must be set whenever lcd_display is, as
    // run_card does.
    if (card.lcd_display)
        settings += std::string(" &middot; LCD Display: ") + card.lcd_display + " &middot; Protect: " + card.protect;
    settings += " &middot; frequencies and offsets in MHz, tones in Hz";

    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                       "</title>\n" + style + "</head>\n<body>\n";
    for (int page = 0; page < pages; ++page) {
        // With 130 channels the second page has first 100, middle 130 and last 130: its left
        // column takes 30 rows, and the right one is left out because last is not beyond middle.
        const int first = page * rows_per_page;
        const int middle = std::min(count, first + rows_per_column);
        const int last = std::min(count, first + rows_per_page);
        html += "<section class=\"page\">\n<h1>" + title + "</h1>\n<p>" + settings + " &middot; page " +
                std::to_string(page + 1) + " of " + std::to_string(pages) + "</p>\n<div class=\"columns\">\n";
        append_column(html, card, first, middle);
        if (last > middle)
            append_column(html, card, middle, last);
        html += "</div>\n</section>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace cli
