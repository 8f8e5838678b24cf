#include "channel/frequency.h"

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

int validate_both(std::uint16_t fmhz, std::uint16_t fkhz, char osign, std::uint16_t omhz, std::uint16_t okhz)
{
    if (omhz == 0 && okhz == 0)
        return 1;
    // Unsigned 16-bit as the radio computes it: a shift below 0 MHz wraps
    // round to far above 999 and fails like any result under 10 MHz.
    if (osign == '-') {
        if (fkhz < okhz) {
            fmhz = std::uint16_t(fmhz - 1);
            fkhz = std::uint16_t(fkhz + 10000);
        }
        fmhz = std::uint16_t(fmhz - omhz);
        fkhz = std::uint16_t(fkhz - okhz);
    } else {
        fkhz = std::uint16_t(fkhz + okhz);
        if (fkhz > 9999) {
            fmhz = std::uint16_t(fmhz + 1);
            fkhz = std::uint16_t(fkhz - 10000);
        }
        fmhz = std::uint16_t(fmhz + omhz);
    }
    return is_valid_frequency(fmhz, fkhz);
}
