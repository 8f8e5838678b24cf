// Which receive frequencies and transmit offsets a channel may hold, and the
// canonical 8-character texts of a channel row. Values are whole MHz and four
// fraction digits in units of 100 Hz, all unsigned 16-bit as the radio has them.
#pragma once
#include <cstdint>

// Results of the last convert_frequency and convert_offset; meaningful only
// after a conversion that succeeded.
extern std::uint16_t fmhz;
extern std::uint16_t fkhz;
extern std::uint16_t omhz;
extern std::uint16_t okhz;
extern char osign;  // '-' down, '+' up, ' ' no shift (a nonzero value counts as up)

// 10.0000 to 999.9950 MHz on a 5 kHz or a 12.5 kHz step.
int is_valid_frequency(std::uint16_t mhz, std::uint16_t khz);

// [digits].dddd, at most three significant whole digits; sets fmhz, fkhz.
int convert_frequency(const char* frequency);
// An optional sign (' ', '-', '+'), then [digits].dddd with at most two
// significant whole digits; sets osign, omhz, okhz.
int convert_offset(const char* offset);

// 1 when the transmit frequency, the receive frequency shifted by the
// offset, is itself valid; a zero offset always passes.
int validate_both(std::uint16_t fmhz, std::uint16_t fkhz, char osign, std::uint16_t omhz, std::uint16_t okhz);

// The checks of a frequency or an offset text against the other value of its
// channel: null with the canonical text in formatted (at least 9 bytes), or
// the message that says why the text is refused.
const char* frequency_fault(const char* frequency, const char* offset, char* formatted);
const char* offset_fault(const char* frequency, const char* offset, char* formatted);

// Their messages for values out of range, for callers holding values too
// large for the texts.
inline constexpr char frequency_range_message[] = "Range: 10.0000-999.9950 in 5/12.5KHz Steps";
inline constexpr char offset_range_message[] = "Range: -15.9950 to +15.9950";
inline constexpr char combination_message[] = "Frequency/Offset Combination Invalid";
