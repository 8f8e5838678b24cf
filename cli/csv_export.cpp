/*
 * Turns the channel table into CHIRP's CSV text and saves it. export_csv passes over the blank
 * rows of channel_list and has append_channel take each other row apart and lay it out under
 * CHIRP's columns; export_csv_file writes that text through a replacement file. The table must be
 * loaded beforehand, and converting a row overwrites the shared values fmhz, fkhz, osign, omhz and
 * okhz.
 */
#include "cli/csv_export.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "channel/channel.h"
#include "channel/frequency.h"
#include "cli/chirp_layout.h"
#include "cli/csv.h"
#include "cli/text.h"
#include "platform/dos/file.h"
#include "platform/dos/safe_save.h"

namespace cli {

namespace {

// MHz with CHIRP's six decimals: the row's four and two zeros.
std::string mhz_text(std::uint16_t mhz, std::uint16_t khz)
{
    // 146 and 5200 give "146.520000"; the largest 16-bit values make 13 characters, which still
    // fit with the end mark.
    char text[16];
    std::snprintf(text, sizeof text, "%u.%04u00", unsigned(mhz), unsigned(khz));
    return text;
}

void append_line(std::string& text, const std::string (&fields)[chirp_column_count])
{
    for (int c = 0; c < chirp_column_count; ++c) {
        if (c > 0)
            text += ',';
        text += fields[c];
    }
    text += '\n';
}

// The CSV row of a channel in use; the rest of CHIRP's columns hold what
// CHIRP itself writes for a plain FM channel.
void append_channel(std::string& text, int number, const char* row)
{
    char frequency[9], offset[9];
    std::int16_t frequency_select, offset_select, ctcss_select, tone_select;
    split_channel(row, frequency, &frequency_select, offset, &offset_select, &ctcss_select, &tone_select);
    // These two calls leave their results in fmhz and fkhz and in osign, omhz and okhz, which the
    // fields below read, so they must come first.
    convert_frequency(frequency);
    convert_offset(offset);

    std::string f[chirp_column_count];
    f[chirp_location] = std::to_string(number);
    f[chirp_frequency] = mhz_text(fmhz, fkhz);
    f[chirp_duplex] = osign == ' ' ? "" : std::string(1, osign);
    f[chirp_offset] = mhz_text(omhz, okhz);
    f[chirp_tone] = ctcss_select == 2 ? "Tone" : ctcss_select == 3 ? "TSQL" : "";
    // Tones are numbered from 1 in a channel row but from 0 in tone_list. A channel without CTCSS
    // gets the default tone, not an empty field.
    const std::string tone = ctcss_select == 1 ? std::string(chirp_default_tone) : trimmed(tone_list[tone_select - 1]);
    f[chirp_r_tone_freq] = f[chirp_c_tone_freq] = tone;
    f[chirp_dtcs_code] = f[chirp_rx_dtcs_code] = "023";
    f[chirp_dtcs_polarity] = "NN";
    f[chirp_cross_mode] = "Tone->Tone";
    f[chirp_mode] = "FM";
    // fkhz counts units of 100 Hz, so 50 is 5 kHz: 5200 leaves 0 and gives 5.00, 5125 leaves 25
    // and gives 12.50.
    f[chirp_t_step] = fkhz % 50 == 0 ? "5.00" : "12.50";
    // CHIRP refuses a row without a power; the handheld sends 5 W.
    f[chirp_power] = "5.0W";
    append_line(text, f);
}

}  // namespace

std::string export_csv()
{
    std::string text;
    std::string header[chirp_column_count];
    for (int c = 0; c < chirp_column_count; ++c)
        header[c] = chirp_column_names[c];
    append_line(text, header);
    for (int n = 0; n < channel_count; ++n)
        if (!is_blank_channel(channel_list[n]))
            append_channel(text, n, channel_list[n]);
    return text;
}

int offsets_lost_in_csv()
{
    int n = 0;
    for (const char* row : channel_list) {
        if (is_blank_channel(row))
            continue;
        char frequency[9], offset[9];
        std::int16_t frequency_select, offset_select, ctcss_select, tone_select;
        split_channel(row, frequency, &frequency_select, offset, &offset_select, &ctcss_select, &tone_select);
        // The first character is the sign: " 00.6000" counts, " 00.0000" and "+00.6000" do not.
        n += offset[0] == ' ' && std::string_view(offset + 1) != "00.0000";
    }
    return n;
}

const char* export_csv_file(const char* name)
{
    dos::File* fp = dos::fopen_replacement(name, "wt");
    if (!fp)
        return "Cannot Open File For Output";
    const bool written = dos::fputs(export_csv().c_str(), fp) >= 0;
    // Closing stands first in the test so that a failed write still closes the file.
    if (dos::fclose(fp) != 0 || !written)
        return "Error Writing File; Not Saved";
    return nullptr;
}

}  // namespace cli
