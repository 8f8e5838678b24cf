/*
 * Builds small documents with the JSON writer and checks the exact text written, what a real
 * parser reads back, or both. The calls append to the text of one cli::Json, so their order is the
 * order of the document: a key comes before its value, and each begin needs its matching end.
 * Reading back through json_fields catches output that looks right but is not valid JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/json.h"
#include "tests/cli/json_fields.h"

namespace {

using cli_test::json_fields;
using Lines = std::vector<std::string>;

TEST(Json, NestedObjectsAndArraysAreIndentedWithCommasBetweenMembers)
{
    cli::Json j;
    cli::json_begin_object(j);
    cli::json_member(j, "name", "radio");
    cli::json_key(j, "channels");
    cli::json_number(j, 200);
    cli::json_key(j, "steps");
    cli::json_begin_array(j);
    cli::json_bool(j, true);
    cli::json_bool(j, false);
    cli::json_null(j);
    cli::json_begin_object(j);
    cli::json_end_object(j);
    cli::json_begin_array(j);
    cli::json_end_array(j);
    // json_numbers puts its numbers on one line, unlike an array opened with json_begin_array,
    // which takes a line per item. Empty ones look alike: both give "[]".
    cli::json_numbers(j, {});
    cli::json_numbers(j, {-1, 0, 255});
    cli::json_end_array(j);
    cli::json_end_object(j);
    EXPECT_EQ(j.text, "{\n"
                      "  \"name\": \"radio\",\n"
                      "  \"channels\": 200,\n"
                      "  \"steps\": [\n"
                      "    true,\n"
                      "    false,\n"
                      "    null,\n"
                      "    {},\n"
                      "    [],\n"
                      "    [],\n"
                      "    [-1, 0, 255]\n"
                      "  ]\n"
                      "}");
    // members has to be empty again once the outermost object is closed, so a begin without its
    // end would show here.
    EXPECT_TRUE(j.members.empty());
    EXPECT_EQ(json_fields(j.text), (Lines{"name=\"radio\"", "channels=200", "steps[0]=true", "steps[1]=false",
                                          "steps[2]=null", "steps[3]={}", "steps[4]=[]", "steps[5]=[]",
                                          "steps[6][0]=-1", "steps[6][1]=0", "steps[6][2]=255"}));
}

TEST(Json, StringsEscapeQuotesBackslashesAndControlsAndCarryCodePage437AsUtf8)
{
    struct Case {
        std::string cp437;
        const char* written;  // between the quotes
        const char* parsed;   // as Python reads it back
    };
    const Case cases[] = {
        {"plain text 145.0125", "plain text 145.0125", "\"plain text 145.0125\""},
        {"say \"hi\"", "say \\\"hi\\\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "a\\\\b", "\"a\\\\b\""},
        {"tab\there", "tab\\u0009here", "\"tab\\there\""},
        {"cr\r\nlf", "cr\\u000D\\u000Alf", "\"cr\\r\\nlf\""},
        {std::string("nul\0end", 7), "nul\\u0000end", "\"nul\\u0000end\""},
        {"\x01\x1F\x7F", "\\u0001\\u001F\\u007F", "\"\\u0001\\u001f\x7F\""},
        {" ~", " ~", "\" ~\""},
        // Bar, degree sign, the last box piece and the no-break space at FFh.
        {"\xB3\xF8\xDA\x80\xFF", "\u2502\u00B0\u250C\u00C7\u00A0", "\"\u2502\u00B0\u250C\u00C7\u00A0\""},
    };
    for (const Case& c : cases) {
        cli::Json j;
        cli::json_string(j, c.cp437);
        EXPECT_EQ(j.text, std::string("\"") + c.written + "\"") << c.written;
        // A value outside any object or array has an empty path, so its line starts with the
        // equals sign.
        EXPECT_EQ(json_fields(j.text), Lines{std::string("=") + c.parsed}) << c.written;
    }
}

TEST(Json, KeysAreEscapedAsStringsAre)
{
    cli::Json j;
    cli::json_begin_object(j);
    cli::json_member(j, "a\"\xB3", "v");
    cli::json_end_object(j);
    EXPECT_EQ(j.text, "{\n  \"a\\\"\u2502\": \"v\"\n}");
}

TEST(Json, HostTextKeepsItsUtf8AndMarksBytesThatAreNone)
{
    struct Case {
        std::string host;
        const char* parsed;
    };
    // Input here is UTF-8, not code page 437, so B3h alone and a C3h cut off at the end become
    // U+FFFD. C2h 9Bh is well formed but encodes a control character, and is replaced byte by
    // byte. The "bad" literal is split because the b of "byte" would be read as another hex digit.
    const Case cases[] = {
        {"caf\xC3\xA9.txt", "\"caf\u00E9.txt\""},
        {"C:\\T\"X\".TXT", "\"C:\\\\T\\\"X\\\".TXT\""},
        {"bad\xB3"
         "byte\xC3",
         "\"bad\uFFFDbyte\uFFFD\""},
        {"esc\x1B[2J", "\"esc\\u001b[2J\""},
        {"c1\xC2\x9B", "\"c1\uFFFD\uFFFD\""},
    };
    for (const Case& c : cases) {
        cli::Json j;
        cli::json_begin_object(j);
        cli::json_host_member(j, "name", c.host);
        cli::json_end_object(j);
        EXPECT_EQ(json_fields(j.text), Lines{std::string("name=") + c.parsed}) << j.text;
    }
}

TEST(Json, DecimalsKeepEveryDigitAndTheSign)
{
    struct Case {
        long long value;
        int decimals;
        const char* written;
    };
    // The value is a whole number of the smallest decimal unit: 1450125 with 4 decimals is
    // 145.0125. -6000 is the delicate case, as -6000 / 10000 is 0 and loses the sign, yet
    // "-0.6000" is expected.
    const Case cases[] = {
        {1450125, 4, "145.0125"}, {100000, 4, "10.0000"}, {9999950, 4, "999.9950"}, {-6000, 4, "-0.6000"},
        {6000, 4, "0.6000"},      {0, 4, "0.0000"},       {885, 1, "88.5"},         {-1, 1, "-0.1"},
        {2503, 1, "250.3"},       {42, 0, "42"},          {-42, 0, "-42"},
    };
    for (const Case& c : cases) {
        cli::Json j;
        cli::json_decimal(j, c.value, c.decimals);
        EXPECT_EQ(j.text, c.written);
        EXPECT_EQ(json_fields(j.text), Lines{std::string("=") + c.written}) << c.written;
    }
}

TEST(Json, NumbersCoverTheWholeRange)
{
    // The lowest value is written as a subtraction because 9223372036854775808 does not fit a long
    // long before the minus is applied.
    for (const long long n : {0LL, -1LL, 255LL, -9223372036854775807LL - 1, 9223372036854775807LL}) {
        cli::Json j;
        cli::json_number(j, n);
        EXPECT_EQ(j.text, std::to_string(n));
        EXPECT_EQ(json_fields(j.text), Lines{"=" + std::to_string(n)});
    }
}

}  // namespace
