// The --json answers, read back by a real parser, field by field against
// what the same command prints as text.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/cli/cli_fixture.h"
#include "tests/cli/json_fields.h"

namespace {

using cli_test::Cli;
using cli_test::example_rows;
using cli_test::json_fields;
using cli_test::table_file;
using Lines = std::vector<std::string>;

// Splits at newlines with getline, so a final newline adds no empty line and empty text gives no
// lines at all. difference_fields counts on the latter to tell "no differences" from one.
Lines text_lines(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The fields a channel's words ("145.1125 -00.6000 Tone 88.5", "blank")
// give in the answer, under path.
Lines channel_fields(const std::string& path, const std::string& words)
{
    // These two words stand for a channel with no frequencies, so state is the only leaf expected
    // under path.
    if (words == "blank" || words == "absent")
        return {path + ".state=\"" + words + "\""};
    // The widths in the scan below are one less than these buffers, leaving room for the
    // terminating zero. tone starts empty because a channel such as "446.0000 00.0000 None" has
    // only three words; the scan then leaves it alone and the answer is expected to hold null.
    char rx[16], offset[16], mode[8], tone[8] = "";
    EXPECT_GE(std::sscanf(words.c_str(), "%15s %15s %7s %7s", rx, offset, mode, tone), 3) << words;
    // Works in whole ten-thousandths so that the sum below is exact: "145.1125" becomes 1451125
    // and "-00.6000" becomes 6000. The sign is dropped here and read again from the first
    // character of the text.
    const long receive = std::lround(std::atof(rx) * 10000), size = std::lround(std::fabs(std::atof(offset)) * 10000);
    // The text gives no transmit frequency, so it is worked out: 1451125 - 6000 = 1445125,
    // expected as 144.5125. An offset with no sign, "00.0000", means transmitting on the receive
    // frequency.
    const long transmit = offset[0] == '-' ? receive - size : offset[0] == '+' ? receive + size : receive;
    char tx[48], magnitude[48];
    // The padding to four digits matters: a remainder of 125 has to come out as ".0125", not
    // ".125".
    std::snprintf(tx, sizeof tx, "%ld.%04ld", transmit / 10000, transmit % 10000);
    std::snprintf(magnitude, sizeof magnitude, "%ld.%04ld", size / 10000, size % 10000);
    const std::string shift = offset[0] == '-' ? "down" : offset[0] == '+' ? "up" : "none";
    // The decimals of receive are copied from the text itself, from index 4 on, which holds only
    // while the text prints three digits before the point. Fields are listed in the order the
    // answer has them, since the callers compare whole lists.
    return {path + ".state=\"in use\"",
            path + ".receive=" + std::to_string(receive / 10000) + "." + std::string(rx).substr(4),
            path + ".transmit=" + tx,
            path + ".offset=" + magnitude,
            path + ".shift=\"" + shift + "\"",
            path + ".ctcss=\"" + mode + "\"",
            path + ".tone=" + (*tone ? std::string(tone) : "null")};
}

// The answer's differences, as the text's lines say them: "012: radio ...,
// table ..." and "LCD Display: radio Channel, table Frequency".
Lines difference_fields(const Lines& text, const std::string& first_name, const std::string& second_name,
                        const char* first_key, const char* second_key)
{
    // The names are how the text calls the two sides and the keys are how the answer does. verify
    // uses "radio" and "table" for both, but diff prints file paths where the answer has "a" and
    // "b".
    Lines fields;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string path = "differences[" + std::to_string(i) + "]";
        const std::string& line = text[i];
        // Looks for the second name together with its comma and spaces, so that a comma or the
        // name alone does not split the line. In "050: radio absent, table 446.0000 00.0000 None"
        // it is found at 17.
        const std::size_t second_at = line.find(", " + second_name + " ");
        // An ASSERT would need a function returning void, so a line that does not split is
        // reported here and the loop goes on.
        EXPECT_NE(second_at, std::string::npos) << line;
        // The 3 is the comma and the two spaces around the name: 17 + 5 + 3 = 25, where "446.0000"
        // starts.
        const std::string second_words = line.substr(second_at + second_name.size() + 3);
        // A channel line starts with its three-digit number and a setting line with the setting's
        // name, so the first character tells them apart.
        if (std::isdigit(static_cast<unsigned char>(line[0]))) {
            // The answer holds the number as a JSON number, so the leading zeros go: "050" is
            // expected as 50.
            fields.push_back(path + ".channel=" + std::to_string(std::stoi(line.substr(0, 3))));
            // The 6 is the three digits, the colon and two spaces. With "radio" the words start at
            // 11 and run for 17 - 6 - 5 = 6 characters, "absent".
            const std::string first_words = line.substr(6 + first_name.size(), second_at - 6 - first_name.size());
            for (const std::string& f : channel_fields(path + "." + first_key, first_words))
                fields.push_back(f);
            for (const std::string& f : channel_fields(path + "." + second_key, second_words))
                fields.push_back(f);
        } else {
            // A setting's name has no fixed length, so offsets count from the colon. In "LCD
            // Display: radio Channel, table Frequency" the colon is at 11 and the comma at 26, so
            // the value starts at 11 + 3 + 5 = 19 and has 26 - 11 - 3 - 5 = 7 characters,
            // "Channel".
            const std::size_t colon = line.find(": ");
            const std::string first_value =
                line.substr(colon + 3 + first_name.size(), second_at - colon - 3 - first_name.size());
            fields.push_back(path + ".setting=\"" + line.substr(0, colon) + "\"");
            fields.push_back(path + "." + first_key + "=\"" + first_value + "\"");
            fields.push_back(path + "." + second_key + "=\"" + second_words + "\"");
        }
    }
    // json_fields prints an empty array as a leaf of its own, so no differences still means one
    // expected line.
    if (text.empty())
        fields.push_back("differences=[]");
    return fields;
}

// Adds the quotes but escapes nothing, so s must already read the way json_fields prints it.
// Letters beyond ASCII may stay as they are; a newline has to be given as a backslash and an n.
std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

TEST_F(Cli, InfoAnswersWithEveryFactOfItsText)
{
    for (const int capacity : {200, 50}) {
        SCOPED_TRACE(capacity);
        fake::RadioWriter radio{1, capacity};
        radio.poke(1, {0x5A, 0x00});  // protect Yes, frequencies shown
        const cli_test::Ran text = run({"info"});
        const cli_test::Ran json = run({"info", "--json"});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(json.status, 0);
        EXPECT_EQ(json.err, text.err);

        const Lines t = text_lines(text.out);
        // The lines are picked apart by position below, so their number is settled before t[4] is
        // touched.
        ASSERT_EQ(t.size(), 5u) << text.out;
        unsigned lpt, base, channels, size1, size2, lcd_byte, protect_byte;
        char lcd[16], protect[8];
        // The text shows bytes and the port base in hexadecimal, while JSON has only decimal
        // numbers. %X reads up to the closing "h" and to_string writes the value in decimal, so
        // 5Ah is expected as 90.
        ASSERT_EQ(std::sscanf(t[0].c_str(), "Port: LPT%u (%Xh)", &lpt, &base), 2) << t[0];
        ASSERT_EQ(std::sscanf(t[1].c_str(), "Channels: %u (capacity code %Xh %Xh)", &channels, &size1, &size2), 3);
        ASSERT_EQ(std::sscanf(t[2].c_str(), "LCD Display: %15s (byte %Xh)", lcd, &lcd_byte), 2);
        ASSERT_EQ(std::sscanf(t[3].c_str(), "Protect: %7s (byte %Xh)", protect, &protect_byte), 2);
        Lines expected = {"port=\"LPT" + std::to_string(lpt) + "\"",      "port_base=" + std::to_string(base),
                          "channels=" + std::to_string(channels),         "capacity_code[0]=" + std::to_string(size1),
                          "capacity_code[1]=" + std::to_string(size2),    "lcd_display=" + quoted(lcd),
                          "lcd_display_byte=" + std::to_string(lcd_byte), "protect=" + quoted(protect),
                          "protect_byte=" + std::to_string(protect_byte)};
        std::istringstream block(t[4].substr(std::strlen("Information block:")));
        unsigned byte;
        // Reads until the line runs out, so the number of bytes is not fixed here; the check after
        // the loop settles it, as the 9 fields above and 16 bytes make 25.
        for (int i = 0; block >> std::hex >> byte; ++i)
            expected.push_back("information_block[" + std::to_string(i) + "]=" + std::to_string(byte));
        ASSERT_EQ(expected.size(), 25u);
        EXPECT_EQ(json_fields(json.out), expected) << json.out;
        // The text and the answer could agree and both be wrong, so these two checks go back to
        // the capacity and the bytes the radio was given.
        EXPECT_EQ(channels, unsigned(capacity));
        EXPECT_EQ(std::string(lcd) + protect, "FrequencyYes");
    }
}

TEST_F(Cli, InfoWithoutARadioSaysSoOnStandardErrorAndAnswersNothing)
{
    fake::RadioWriter radio{1};
    radio.no_radio();
    const cli_test::Ran text = run({"info"});
    const cli_test::Ran json = run({"info", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.status, text.status);
    EXPECT_EQ(json.out, "");
    EXPECT_EQ(json.err, text.err);
    // Without this, two silent failures would pass the comparison of the error texts.
    EXPECT_NE(json.err, "");
}

TEST_F(Cli, VerifyAnswersEachDifferingChannelAndSettingWithBothSides)
{
    fake::RadioWriter radio{1, 50};
    dir.write("t.txt", table_file(example_rows(8), "Frequency", "No"));
    // The radio first gets the unchanged table, so that what verify finds later comes only from
    // the rows and the setting changed below.
    ASSERT_EQ(run({"write", "--no-backup", path("t.txt")}).status, 0);

    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* display;
        int status;
    };
    // Covers a raised and a lowered transmit frequency and a blank row. Row 1 is expected to
    // transmit on 145.0250 + 1.2500 = 146.2750, and the added row 8 on 433.0000 - 1.6125 =
    // 431.3875.
    std::vector<std::string> changed = example_rows(8);
    changed[1] = "  001   \xB3 145.0250  \xB3 +01.2500 \xB3 T/TSQ \xB3 250.3";  // was 446.0000 simplex
    changed[3] = "  003   \xB3           \xB3          \xB3       \xB3      ";
    changed.push_back("  008   \xB3 433.0000  \xB3 -01.6125 \xB3 None  \xB3 None ");
    const Case cases[] = {
        {"the same", example_rows(8), "Frequency", 0},
        {"channels and a setting", changed, "Channel", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("t.txt", table_file(c.rows, c.display, "No"));
        const cli_test::Ran text = run({"verify", path("t.txt")});
        const cli_test::Ran json = run({"verify", "--json", path("t.txt")});
        EXPECT_EQ(text.status, c.status) << text.err;
        EXPECT_EQ(json.status, c.status);
        EXPECT_EQ(json.err, text.err);
        // On agreement the text prints no lines, so the table, the channel count and the verdict
        // are expected from the setup, and only the differences come from the text.
        Lines expected = {"table=" + quoted(path("t.txt")), "channels=50", "settings_compared=true",
                          std::string("agree=") + (c.status == 0 ? "true" : "false")};
        for (const std::string& f : difference_fields(text_lines(text.out), "radio", "table", "radio", "table"))
            expected.push_back(f);
        EXPECT_EQ(json_fields(json.out), expected) << text.out << json.out;
    }
    // The expected differences are built from the text, so a line missing from both forms would go
    // unseen; the count catches that. t.txt still holds the table of the last case.
    EXPECT_EQ(text_lines(run({"verify", path("t.txt")}).out).size(), 4u) << "three channels and LCD Display";
}

TEST_F(Cli, VerifyOfAChannelBeyondTheRadioAndOfACsvFile)
{
    fake::RadioWriter radio{1, 50};
    dir.write("t.txt", table_file(example_rows(2)));
    ASSERT_EQ(run({"write", "--no-backup", path("t.txt")}).status, 0);
    // A radio of 50 channels ends at 049, so row 050 has no channel to be compared with and the
    // radio's side reads "absent".
    dir.write("t.txt", table_file({example_rows(2)[0], example_rows(2)[1],
                                   "  050   \xB3 446.0000  \xB3  00.0000 \xB3 None  \xB3 None "}));
    ASSERT_EQ(run({"convert", path("t.txt"), path("t.csv")}).status, 0);
    for (const char* name : {"t.txt", "t.csv"}) {
        SCOPED_TRACE(name);
        const cli_test::Ran text = run({"verify", path(name)});
        const cli_test::Ran json = run({"verify", "--json", path(name)});
        EXPECT_EQ(text.out, "050: radio absent, table 446.0000 00.0000 None\n");
        EXPECT_EQ(json.status, 1);
        // settings_compared is expected false for the CSV file, though the text is the same for
        // both files.
        const bool csv = std::string(name) == "t.csv";
        Lines expected = {"table=" + quoted(path(name)), "channels=50",
                          std::string("settings_compared=") + (csv ? "false" : "true"), "agree=false"};
        for (const std::string& f : difference_fields(text_lines(text.out), "radio", "table", "radio", "table"))
            expected.push_back(f);
        EXPECT_EQ(json_fields(json.out), expected) << json.out;
    }
}

TEST_F(Cli, DiffAnswersEachDifferenceAndTheRowsLeftOut)
{
    const std::string a = "a\xC3\xA9.txt";  // a name in UTF-8, as the shell gives it
    // a is written from the rows as they are and b from the rows after two changes, with both
    // settings changed too. That makes the four differences counted at the end.
    std::vector<std::string> rows = example_rows(6);
    dir.write(a, table_file(rows, "Channel", "Yes"));
    rows[0] = "  000   \xB3 145.0250  \xB3 +01.2500 \xB3 T/TSQ \xB3 250.3";
    rows[5] = "  005   \xB3           \xB3          \xB3       \xB3      ";
    dir.write("b.txt", table_file(rows, "Frequency", "No"));
    ASSERT_EQ(run({"convert", path("b.txt"), path("b.csv")}).status, 0);
    // This row is added after the conversion and is expected to be left out of the comparison,
    // which shows as skipped.b=1.
    dir.write("b.csv", dir.read("b.csv") +
                           "9,Tower,118.300000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,5.0W,,,,,\r\n");
    struct Case {
        std::string first, second;
        int skipped_b, status;
    };
    const Case cases[] = {
        {a, "b.txt", 0, 1},
        {a, "b.csv", 1, 1},
        {a, a, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        const cli_test::Ran text = run({"diff", path(c.first), path(c.second)});
        const cli_test::Ran json = run({"diff", "--json", path(c.first), path(c.second)});
        EXPECT_EQ(text.status, c.status) << text.err;
        EXPECT_EQ(json.status, c.status);
        EXPECT_EQ(json.err, text.err);
        const bool csv = c.second == "b.csv";
        Lines expected = {"a=" + quoted(path(c.first)),
                          "b=" + quoted(path(c.second)),
                          std::string("settings_compared=") + (csv ? "false" : "true"),
                          "skipped.a=0",
                          "skipped.b=" + std::to_string(c.skipped_b),
                          std::string("same=") + (c.status == 0 ? "true" : "false")};
        // The text names the sides by their full paths, so the same paths must be passed for the
        // offsets in each line to come out right.
        for (const std::string& f : difference_fields(text_lines(text.out), path(c.first), path(c.second), "a", "b"))
            expected.push_back(f);
        EXPECT_EQ(json_fields(json.out), expected) << text.out << json.out;
    }
    EXPECT_EQ(text_lines(run({"diff", path(a), path("b.txt")}).out).size(), 4u) << "two channels, two settings";
}

TEST_F(Cli, DiffOfAMissingFileAnswersNothing)
{
    const cli_test::Ran text = run({"diff", path("none.txt"), path("none.csv")});
    const cli_test::Ran json = run({"diff", "--json", path("none.txt"), path("none.csv")});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.status, text.status);
    EXPECT_EQ(json.out, "");
    EXPECT_EQ(json.err, text.err);
}

TEST_F(Cli, SelfTestAnswersEachStepAndItsVerdict)
{
    struct Case {
        const char* name;
        void (*inject)(fake::RadioWriter& radio);
        int status;
    };
    const Case cases[] = {
        {"healthy", [](fake::RadioWriter&) {}, 0},
        {"no radio", [](fake::RadioWriter& r) { r.no_radio(); }, 1},
        {"flaky line", [](fake::RadioWriter& r) { r.corrupt_sent(20); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run gets a new radio with the fault set anew, because a fault tied to a certain
        // byte would be used up by the first run. The inner blocks end the first radio before the
        // second one is made.
        cli_test::Ran text, json;
        {
            fake::RadioWriter radio{1};
            c.inject(radio);
            text = run({"selftest"});
        }
        {
            fake::RadioWriter radio{1};
            c.inject(radio);
            json = run({"selftest", "--json"});
        }
        EXPECT_EQ(text.status, c.status);
        EXPECT_EQ(json.status, c.status);
        EXPECT_EQ(json.err, text.err);
        // The text: a heading, a line a step, then the verdict, which may
        // go on over lines of its own.
        const Lines t = text_lines(text.out);
        ASSERT_GE(t.size(), 3u) << text.out;
        Lines expected = {"port=\"LPT1\""};
        // Starts after the heading, so step numbers in the answer are i - 1. The loop stops at the
        // first line without the indent or without a result at its end, and that line begins the
        // verdict.
        std::size_t i = 1;
        for (; i < t.size() && t[i].rfind("  ", 0) == 0 && (t[i].ends_with(" ok") || t[i].ends_with(" FAULT")); ++i) {
            // Finds the last character of the step's name by going back over the spaces before the
            // result. In a line like "  Bus   ok" the last space is at 7 and gap is 4, so the name
            // is 4 - 1 = 3 characters from index 2.
            const std::size_t gap = t[i].find_last_not_of(' ', t[i].rfind(' '));
            const std::string path = "steps[" + std::to_string(i - 1) + "]";
            expected.push_back(path + ".step=" + quoted(t[i].substr(2, gap - 1)));
            expected.push_back(path + ".ok=" + (t[i].ends_with(" ok") ? "true" : "false"));
        }
        std::string verdict;
        // Joins the lines with a backslash and an n, two characters, which is how json_fields
        // shows a newline within a string.
        for (std::size_t v = i; v < t.size(); ++v)
            verdict += (v > i ? "\\n" : "") + t[v];
        expected.push_back(std::string("passed=") + (c.status == 0 ? "true" : "false"));
        expected.push_back(c.status == 0 ? "fault=null" : "fault=" + quoted(verdict.substr(std::strlen("fault: "))));
        EXPECT_EQ(json_fields(json.out), expected) << text.out << json.out;
        // The test stops at the step that fails, so a fault also shortens the list: five steps
        // when healthy, three without a radio and four on the flaky line.
        EXPECT_EQ(i - 1, c.status == 0 ? 5u : std::string(c.name) == "no radio" ? 3u : 4u) << "steps taken";
    }
}

}  // namespace
