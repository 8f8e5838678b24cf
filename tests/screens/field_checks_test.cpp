/*
 * Calls the frequency and offset checks directly, without the editor, and compares each outcome
 * with a table. check() runs one validator on a newly booted fake PC and collects its result, the
 * text it wrote and the message it showed; expect_field_checks() does this for each row of a
 * table. Frequency and offset are always passed together, because either check may reject the
 * pair.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "screens/field_checks.h"
#include "tests/support/fake_pc.h"
#include "tui/init.h"
#include "tui/window.h"

namespace {

// A key as the PC BIOS delivers it: scan code 01 in the high byte, ASCII 1B in the low byte.
constexpr std::uint16_t esc = 0x011B;

const char* const expecting_frequency = "Expecting [<digit>]<digit><digit>.<digit><digit><digit><digit>";
const char* const frequency_range = "Range: 10.0000-999.9950 in 5/12.5KHz Steps";
const char* const combination = "Frequency/Offset Combination Invalid";
const char* const expecting_offset = "Expecting \"+\",\"-\",\" \"[<digit>]<digit>.<digit><digit><digit><digit>";
const char* const offset_range = "Range: -15.9950 to +15.9950";

// One field check on a fresh PC: the canonical text, or the message that
// the error panel showed.
struct Checked {
    int ok;
    std::string formatted;  // "untouched" when the buffer was not written
    std::string message;    // "" when no panel was shown
};

// Takes the validator as a pointer, which works because both have the same signature: frequency,
// offset, output buffer.
Checked check(int (*validate)(const char*, const char*, char*), const char* frequency, const char* offset)
{
    // Esc is there to close an error panel. When the input is valid nobody reads it, and no
    // snapshot is taken.
    fake::Script& s = fake::boot({esc});
    init_tcua(2, 0);
    exploding_boxes = 0;
    // Room for the eight characters of a canonical text and the terminating null. The initial word
    // is shorter than any canonical text, so it shows whether the buffer was written.
    char formatted[9] = "untouch";
    const int ok = validate(frequency, offset, formatted);
    std::string message;
    if (!s.snapshots.empty()) {
        const std::string r = s.snapshots[0].row(10);
        // The message lies between the first \xB3 and the last \xBA of the panel's row. Blanks are
        // trimmed at both ends only, so those inside a message stay; a text from column 20 to
        // column 29 gives a length of 29 - 20 + 1 = 10.
        const std::size_t begin = r.find_first_not_of(' ', r.find('\xB3') + 1);
        message = r.substr(begin, r.find_last_not_of(' ', r.rfind('\xBA') - 1) - begin + 1);
    }
    return {ok, formatted, message};
}

struct FieldCase {
    const char* frequency;
    const char* offset;
    int ok;
    const char* result;  // the canonical text, or the message
};

// The span lets tables of different lengths share this loop. The input text is added to each
// failure, as all rows report from the same lines.
void expect_field_checks(int (*validate)(const char*, const char*, char*), std::span<const FieldCase> cases)
{
    for (const FieldCase& c : cases) {
        const Checked r = check(validate, c.frequency, c.offset);
        const std::string what = std::string(c.frequency) + " with '" + c.offset + "'";
        EXPECT_EQ(r.ok, c.ok) << what;
        EXPECT_EQ(c.ok ? r.formatted : r.message, c.result) << what;
        // A failure writes nothing; a success shows nothing.
        EXPECT_EQ(c.ok ? r.message : r.formatted, c.ok ? "" : "untouch") << what;
    }
}

TEST(ValidateFrequency, MessagesAndCanonicalText)
{
    // Steps are judged on the kHz part: 12.5 and 987.5 are multiples of 12.5, while 2.5 fits
    // neither step. For the pairs the shifted frequency counts: 10.0000 - 0.0050 is 9.9950, too
    // low, and 999.9950 + 0.0050 is 1000.0000, too high. In the last row the sum, 145.0050, would
    // be valid, so the message must come from the frequency alone.
    const FieldCase cases[] = {
        {"145.0000", " 00.0000", 1, "145.0000"},
        {"145.0050", " 00.0000", 1, "145.0050"},
        {"45.0125", " 00.0000", 1, "045.0125"},
        {"999.9950", " 00.0000", 1, "999.9950"},
        {"999.9875", " 00.0000", 1, "999.9875"},
        {"10.0000", " 00.0000", 1, "010.0000"},
        {"0145.0000", " 00.0000", 1, "145.0000"},
        {"145.00001", " 00.0000", 1, "145.0000"},
        {"145.0025", " 00.0000", 0, frequency_range},
        {"999.9975", " 00.0000", 0, frequency_range},
        {"9.9950", " 00.0000", 0, frequency_range},
        {".0000", " 00.0000", 0, frequency_range},
        {"1000.0000", " 00.0000", 0, expecting_frequency},
        {"145.000", " 00.0000", 0, expecting_frequency},
        {"145", " 00.0000", 0, expecting_frequency},
        {" 145.0000", " 00.0000", 0, expecting_frequency},
        {"145.0125", "+00.0050", 0, combination},
        {"10.0000", "-00.0050", 0, combination},
        {"999.9950", "+00.0050", 0, combination},
        {"145.0000", "-15.0000", 1, "145.0000"},
        {"145.0025", "+00.0025", 0, frequency_range},  // the range comes before the combination
    };
    expect_field_checks(validate_frequency, cases);
}

TEST(ValidateOffset, MessagesAndCanonicalText)
{
    // An offset without a sign gets a plus, a leading space is kept as the sign, and a zero loses
    // its sign. The last row shifts 145.0000 down to 130.0000, which is in range.
    const FieldCase cases[] = {
        {"145.0000", "0.6000", 1, "+00.6000"},
        {"145.0000", "+0.6000", 1, "+00.6000"},
        {"145.0000", "+00.6000", 1, "+00.6000"},
        {"145.0000", "-0.6000", 1, "-00.6000"},
        {"145.0000", "+0.0000", 1, " 00.0000"},
        {"145.0000", "-0.0000", 1, " 00.0000"},
        {"145.0000", "0.0000", 1, " 00.0000"},
        {"145.0125", "+15.9975", 1, "+15.9975"},
        {"145.0125", " 01.0000", 1, " 01.0000"},
        {"145.0025", " 00.0000", 1, " 00.0000"},  // a zero offset is not combined at all
        {"145.0000", "16.0000", 0, offset_range},
        {"145.0000", "-16.0000", 0, offset_range},
        {"145.0000", "100.0000", 0, expecting_offset},
        {"145.0000", "+0.600", 0, expecting_offset},
        {"145.0000", "  0.6000", 0, expecting_offset},
        {"145.0000", "15.9999", 0, combination},
        {"999.9950", "15.9999", 0, combination},
        {"145.0125", "+00.0050", 0, combination},
        {"010.0000", "-00.0050", 0, combination},
        {"145.0000", "-15.0000", 1, "-15.0000"},
    };
    expect_field_checks(validate_offset, cases);
}

TEST(ValidateOffset, ASpaceSignedOffsetShiftsUpward)
{
    // 999.9950 shifted up by 1 MHz leaves the range; down it would not.
    EXPECT_EQ(check(validate_offset, "999.9950", " 01.0000").message, combination);
    // 998.9950 is in range and on a 5 kHz step.
    EXPECT_EQ(check(validate_offset, "999.9950", "-01.0000").ok, 1);
}

}  // namespace
