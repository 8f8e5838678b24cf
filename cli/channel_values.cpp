/*
 * Turns a channel row's text into integers of 100 Hz and works out the transmit frequency, and
 * prints such integers as MHz text again. The two convert calls leave their results in variables
 * outside values_of, which reads them before another row can be converted.
 */
#include "cli/channel_values.h"

#include <cstdint>
#include <cstdio>

#include "channel/channel.h"
#include "channel/frequency.h"
#include "cli/text.h"

namespace cli {

channel_values values_of(const char* row)
{
    char frequency[9] = "", offset[9] = "";
    std::int16_t frequency_select = 0, offset_select = 0, ctcss_select = 1, tone_select = 1;
    split_channel(row, frequency, &frequency_select, offset, &offset_select, &ctcss_select, &tone_select);
    convert_frequency(frequency);
    convert_offset(offset);

    channel_values v;
    v.receive = fmhz * 10000L + fkhz;
    v.offset = omhz * 10000L + okhz;
    v.shift = osign;
    // An offset kept without a direction is simplex in the radio's block.
    v.transmit = v.shift == '-' ? v.receive - v.offset : v.shift == '+' ? v.receive + v.offset : v.receive;
    v.offset_text = trimmed(offset);
    v.mode = ctcss_select == 3 ? "T/TSQ" : ctcss_select == 2 ? "Tone" : "None";
    if (ctcss_select != 1) {
        // The point is dropped, so the digits read as tenths: "88.5" goes 8, 88, 885. tone_select
        // counts from 1.
        for (const char* c = tone_list[tone_select - 1]; *c; ++c)
            if (*c >= '0' && *c <= '9')
                v.tone = v.tone * 10 + (*c - '0');
    }
    return v;
}

std::string mhz_text(long units)
{
    char text[24];
    std::snprintf(text, sizeof text, "%03ld.%04ld", units / 10000, units % 10000);
    return text;
}

}  // namespace cli
