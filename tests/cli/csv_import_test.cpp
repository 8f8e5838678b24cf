#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/channel.h"
#include "cli/csv_import.h"
#include "tests/cli/csv_reader.h"
#include "tests/cli/handmade_csv.h"
#include "tests/files/file_fixture.h"

namespace {

using namespace cli;
using files_test::blank_table;
using files_test::table_rows;

class CsvImport : public files_test::FileTest {
protected:
    csv_import_result import(const std::string& text)
    {
        csv_reader reader = cli_test::reader_of(text);
        return import_csv(reader);
    }

    // The reason given for the one row of a file with the CHIRP columns
    // this radio uses.
    std::string reason(const std::string& row)
    {
        const csv_import_result r = import("Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq\n" + row);
        EXPECT_EQ(r.fault, "") << row;
        if (r.skipped.size() != 1)
            return r.skipped.empty() ? "taken" : "skipped more than once";
        const std::string prefix = "line 2: Location ";
        const std::size_t colon = r.skipped[0].find(" skipped: ");
        EXPECT_EQ(r.skipped[0].rfind(prefix, 0), 0u) << r.skipped[0];
        return colon == std::string::npos ? r.skipped[0] : r.skipped[0].substr(colon + 10);
    }
};

TEST_F(CsvImport, TheHandmadeFile)
{
    const csv_import_result r = import(cli_test::handmade);
    EXPECT_EQ(r.fault, "");
    std::vector<std::string> expected = blank_table();
    for (const auto& [number, row] : cli_test::handmade_rows)
        expected[std::size_t(number)] = row;
    EXPECT_EQ(table_rows(), expected);
    EXPECT_EQ(r.skipped, cli_test::handmade_skipped);
}

TEST_F(CsvImport, ReasonsInThisProgramsWords)
{
    struct Case {
        const char* row;
        const char* reason;
    };
    const Case cases[] = {
        {"7,145.500000,,,,,", "taken"},
        {",145.500000,,,,,", "Bad Location"},
        {"-1,145.500000,,,,,", "Bad Location"},
        {"7.5,145.500000,,,,,", "Bad Location"},
        {"7,,,,,,", "Bad Frequency"},
        {"7,145.5000001,,,,,", "Bad Frequency"},
        {"7,145.5 MHz,,,,,", "Bad Frequency"},
        {"7,.,,,,,", "Bad Frequency"},
        {"7,9.995000,,,,,", "Range: 10.0000-999.9950 in 5/12.5KHz Steps"},
        {"7,999.995000,,,,,", "taken"},
        {"7,999.997500,,,,,", "Range: 10.0000-999.9950 in 5/12.5KHz Steps"},
        {"7,145.012510,,,,,", "Range: 10.0000-999.9950 in 5/12.5KHz Steps"},
        {"7,145.500000,x,,,,", "Bad Duplex"},
        {"7,145.500000,SPLIT,,,,", "Duplex SPLIT Not Supported"},
        {"7,145.500000,+,-0.6,,,", "Bad Offset"},
        {"7,145.500000,+,15.000000,,,", "taken"},
        {"7,145.500000,+,15.999900,,,", "Frequency/Offset Combination Invalid"},
        {"7,145.500000,+,100.000000,,,", "Range: -15.9950 to +15.9950"},
        {"7,145.500000,+,0.600010,,,", "Frequency/Offset Combination Invalid"},
        {"7,999.995000,+,0.005000,,,", "Frequency/Offset Combination Invalid"},
        {"7,10.000000,-,0.005000,,,", "Frequency/Offset Combination Invalid"},
        {"7,145.012500,+,0.005000,,,", "Frequency/Offset Combination Invalid"},
        {"7,145.500000,,,Tone,x,", "Bad rToneFreq"},
        {"7,145.500000,,,TSQL,,67.05", "cToneFreq 67.05 Not One Of The 38 CTCSS Tones"},
        {"7,145.500000,,,TSQL,69.3,67.00", "taken"},
        {"7,145.500000,,,Tone Squelch,,", "Bad Tone"},
        {"7,145.500000,,,dtcs,,", "Tone dtcs Not Supported"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reason(c.row), c.reason) << c.row;
}

TEST_F(CsvImport, MissingColumnsAndFieldsTakeChirpsDefaults)
{
    const csv_import_result r = import("Frequency,Tone,Location\n145.500000,Tone,7\n145.525000,TSQL,8,more,fields\n"
                                       "145.550000\n");
    EXPECT_EQ(r.fault, "");
    ASSERT_EQ(r.skipped, std::vector<std::string>{"line 4: Location skipped: Bad Location"});
    EXPECT_EQ(channel_list[7], std::string("  007   \xB3 145.5000  \xB3  00.0000 \xB3 Tone  \xB3  88.5"));
    EXPECT_EQ(channel_list[8], std::string("  008   \xB3 145.5250  \xB3  00.0000 \xB3 T/TSQ \xB3  88.5"));
}

TEST_F(CsvImport, FaultsOfTheFileLeaveTheTableBlank)
{
    struct Case {
        std::string text;
        std::string fault;
    };
    const Case cases[] = {
        {"Location,Name,Duplex\r\n0,a,\r\n", "line 1: no Frequency column"},
        {"\n\nName,Frequency\n", "line 3: no Location column"},
        {"", "line 1: no header line"},
        {"\n\n", "line 3: no header line"},
        {"Location,Frequency\n0,145.500000\n1,\"145.5\n", "line 3: quote not closed before the end of the file"},
        {"Location,Frequency\n0,145.500000\n" + std::string(10 << 20, ',') + "\n",
         "line 3: longer than 4096 characters"},
        {std::string("\x7F"
                     "ELF\x02\x01\x01\x00\x00\x00",
                     10),
         "line 1: not text (byte 7Fh)"},
        {std::string("Location,Frequency\n0,145.500000\n\x89PNG\r\n\x1A\n\0\0", 42), "line 4: not text (byte 1Ah)"},
    };
    for (const Case& c : cases) {
        const csv_import_result r = import(c.text);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(table_rows(), blank_table()) << c.fault;
    }
}

TEST_F(CsvImport, FromAFile)
{
    dir.write("in.csv", "Location,Frequency\r\n12,145.012500\r\n");
    csv_import_result r = import_csv_file(dir.dos("in.csv").c_str());
    EXPECT_EQ(r.fault, "");
    EXPECT_EQ(channel_list[12], std::string("  012   \xB3 145.0125  \xB3  00.0000 \xB3 None  \xB3 None "));

    r = import_csv_file(dir.dos("missing.csv").c_str());
    EXPECT_EQ(r.fault, "File Not Found or Cannot Open File");
    EXPECT_EQ(table_rows(), blank_table());
}

}  // namespace
