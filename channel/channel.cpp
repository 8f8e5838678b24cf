/*
 * Keeps the channel table as fixed-width text rows and translates between a row and the values
 * edited for it. new_channel_list must run before anything reads channel_list, as it allocates the
 * rows. split_channel and merge_channel rely on the same columns: frequency at 10, offset at 22,
 * mode at 33 and tone at 41. A layout change must therefore reach both of them and the blank row.
 */
#include "channel/channel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tui/assert.h"

char* channel_list[channel_count];
std::int16_t is_saved;

const char* const tone_list[tone_count] = {
    " 67.0", " 71.9", " 74.4", " 77.0", " 79.7", " 82.5", " 85.4", " 88.5", " 91.5", " 94.8", " 97.4", "100.0", "103.5",
    "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2",
    "167.9", "173.8", "179.9", "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3",
};

namespace {

const char* const step_suffix[] = {"00", "25", "50", "75"};
const char* const ctcss_text[] = {"None", "Tone", "T/TSQ"};

const char* suffix_text(std::int16_t select)
{
    return select >= 1 && select <= 4 ? step_suffix[select - 1] : "??";
}

// An unknown suffix leaves the caller's selection as it was.
void split_suffix(const char* digits, std::int16_t* select)
{
    if (const std::int16_t s = step_select(digits))
        *select = s;
}

}  // namespace

std::int16_t step_select(const char* digits)
{
    for (int i = 0; i < 4; ++i)
        if (std::strncmp(digits, step_suffix[i], 2) == 0)
            return std::int16_t(i + 1);
    return 0;
}

char* new_channel_row(const char* module, int line)
{
    return static_cast<char*>(tcua_alloc(channel_row_length + 1, tcua_banner, module, line));
}

void format_blank_channel(char* row, int number)
{
    static constexpr char blank[] = "  000   \xB3           \xB3          \xB3       \xB3      ";
    static_assert(sizeof blank == channel_row_length + 1);
    std::memcpy(row, blank, sizeof blank);
    set_channel_number(row, number);
}

void set_channel_number(char* row, int number)
{
    // 147 becomes '1', '4', '7'; a number above 999 would write a non-digit in the first place.
    row[2] = char('0' + number / 100);
    row[3] = char('0' + number / 10 % 10);
    row[4] = char('0' + number % 10);
}

void new_channel_list()
{
    // Every row is a block of the same size, so one in place is kept.
    for (int n = 0; n < channel_count; ++n) {
        if (!channel_list[n])
            channel_list[n] = new_channel_row("CHANNEL", __LINE__);
        format_blank_channel(channel_list[n], n);
    }
    is_saved = 1;
}

// Blank or unknown fields leave their outputs untouched, so the caller sets defaults first. The
// frequency and offset buffers need 9 bytes each.
void split_channel(const char* channel, char* frequency, std::int16_t* frequency_select, char* offset,
                   std::int16_t* offset_select, std::int16_t* ctcss_select, std::int16_t* tone_select)
{
    if (channel[10] != ' ') {
        std::memcpy(frequency, channel + 10, 8);
        frequency[8] = '\0';
    }
    split_suffix(channel + 16, frequency_select);
    // A zero offset has a blank sign, so its first digit tells whether it is there.
    if (channel[23] != ' ') {
        std::memcpy(offset, channel + 22, 8);
        offset[8] = '\0';
    }
    split_suffix(channel + 28, offset_select);

    const char* mode = channel + 33;
    if (std::strncmp(mode, "None", 4) == 0)
        *ctcss_select = 1;
    else if (std::strncmp(mode, "Tone", 4) == 0)
        *ctcss_select = 2;
    else if (std::strncmp(mode, "T/TSQ", 5) == 0)
        *ctcss_select = 3;

    const char* tone = channel + 41;
    // "None" selects 1, which is also the number of " 67.0"; the tone is not remembered while the
    // mode is None.
    if (std::strncmp(tone, "None", 4) == 0) {
        *tone_select = 1;
        return;
    }
    // Entries are padded to five characters, so comparing five matches a whole tone.
    for (int i = 0; i < tone_count; ++i)
        if (std::strncmp(tone, tone_list[i], 5) == 0) {
            *tone_select = std::int16_t(i + 1);
            return;
        }
}

void merge_channel(char* channel, int number, const char* frequency, std::int16_t frequency_select, const char* offset,
                   std::int16_t offset_select, std::int16_t ctcss_select, std::int16_t tone_select)
{
    const char* tone = ctcss_select == 1                               ? "None "
                       : tone_select >= 1 && tone_select <= tone_count ? tone_list[tone_select - 1]
                                                                       : "?????";
    const char* mode = ctcss_select >= 1 && ctcss_select <= 3 ? ctcss_text[ctcss_select - 1] : "?????";
    // Only the first six characters of each text are used and the suffix comes from its selection:
    // "146.5200" with selection 2 is written as "146.5225". The precisions cut longer texts, which
    // holds every column in place.
    std::snprintf(channel, channel_row_length + 1, "  %3.3d   \xB3 %6.6s%2.2s  \xB3 %6.6s%2.2s \xB3 %-5.5s \xB3 %5.5s",
                  number, frequency, suffix_text(frequency_select), offset, suffix_text(offset_select), mode, tone);
}

std::int16_t is_blank_channel_list()
{
    for (int n = 0; n < channel_count; ++n)
        if (!is_blank_channel(channel_list[n]))
            return 0;
    return 1;
}
