#include "channel/frequency.h"

#include <cstdio>
#include <cstring>

std::uint16_t fmhz;
std::uint16_t fkhz;
std::uint16_t omhz;
std::uint16_t okhz;
char osign;

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Whole part up to "." or the end, refusing a value above limit; then an
// optional "." and exactly four fraction digits; what follows is ignored.
bool convert_number(const char* text, std::uint16_t limit, std::uint16_t* mhz, std::uint16_t* khz)
{
    *mhz = 0;
    *khz = 0;
    while (*text != '\0' && *text != '.') {
        if (*mhz * 10 > limit || !is_digit(*text))
            return false;
        *mhz = std::uint16_t(*mhz * 10 + (*text - '0'));
        ++text;
    }
    if (*text == '.')
        ++text;
    for (int i = 0; i < 4; ++i, ++text) {
        if (!is_digit(*text))
            return false;
        *khz = std::uint16_t(*khz * 10 + (*text - '0'));
    }
    return true;
}

}  // namespace

int is_valid_frequency(std::uint16_t mhz, std::uint16_t khz)
{
    return mhz >= 10 && mhz <= 999 && khz <= 9999 && (khz % 125 == 0 || khz % 50 == 0);
}

int convert_frequency(const char* frequency)
{
    return convert_number(frequency, 999, &fmhz, &fkhz);
}

int convert_offset(const char* offset)
{
    osign = '+';
    if (*offset == ' ' || *offset == '-' || *offset == '+')
        osign = *offset++;
    return convert_number(offset, 99, &omhz, &okhz);
}

// Named apart from the conversion globals, which callers often pass.
int validate_both(std::uint16_t mhz, std::uint16_t khz, char sign, std::uint16_t shift_mhz, std::uint16_t shift_khz)
{
    if (shift_mhz == 0 && shift_khz == 0)
        return 1;
    // Unsigned 16-bit as the radio computes it: a shift below 0 MHz wraps
    // round to far above 999 and fails like any result under 10 MHz.
    if (sign == '-') {
        if (khz < shift_khz) {
            mhz = std::uint16_t(mhz - 1);
            khz = std::uint16_t(khz + 10000);
        }
        mhz = std::uint16_t(mhz - shift_mhz);
        khz = std::uint16_t(khz - shift_khz);
    } else {
        khz = std::uint16_t(khz + shift_khz);
        if (khz > 9999) {
            mhz = std::uint16_t(mhz + 1);
            khz = std::uint16_t(khz - 10000);
        }
        mhz = std::uint16_t(mhz + shift_mhz);
    }
    return is_valid_frequency(mhz, khz);
}

const char* frequency_fault(const char* frequency, const char* offset, char* formatted)
{
    if (!convert_frequency(frequency))
        return "Expecting [<digit>]<digit><digit>.<digit><digit><digit><digit>";
    if (!is_valid_frequency(fmhz, fkhz))
        return frequency_range_message;
    // The channel's offset has passed its own check already.
    convert_offset(offset);
    if (!validate_both(fmhz, fkhz, osign, omhz, okhz))
        return combination_message;
    char text[24];
    std::snprintf(text, sizeof text, "%3.3d.%4.4d", fmhz, fkhz);
    std::memcpy(formatted, text, 9);  // checked values: 8 characters and the zero
    return nullptr;
}

const char* offset_fault(const char* frequency, const char* offset, char* formatted)
{
    if (!convert_offset(offset))
        return "Expecting \"+\",\"-\",\" \"[<digit>]<digit>.<digit><digit><digit><digit>";
    // Only the whole MHz are held against the range; the combination test
    // then admits only fractions that keep the transmit frequency on a step.
    if (omhz > 15 || okhz > 9999)
        return offset_range_message;
    if (omhz == 0 && okhz == 0)
        osign = ' ';
    // The channel's frequency has passed its own check already.
    convert_frequency(frequency);
    if (!validate_both(fmhz, fkhz, osign, omhz, okhz))
        return combination_message;
    char text[24];
    std::snprintf(text, sizeof text, "%c%2.2d.%4.4d", osign, omhz, okhz);
    std::memcpy(formatted, text, 9);
    return nullptr;
}
