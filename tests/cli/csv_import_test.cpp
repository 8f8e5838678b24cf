/*
 * Feeds CHIRP CSV text through the importer and checks what ends up in the global channel table,
 * which rows are skipped and why, and which faults refuse a file as a whole. Text goes through an
 * in-memory reader into import_csv. The result carries one fault string and a list of skipped
 * rows, while accepted rows land in channel_list. A bad row costs just that row, but a fault
 * leaves the table blank. Many tests import several times in a row, so they also rely on each
 * import starting from a clean table.
 */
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
    // Wraps the text in a reader and imports it. The result holds the fault and the skips, while
    // the channels themselves are left in channel_list for the test to look at.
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
    // Starting from the blank table and laying the expected rows over it means the comparison
    // covers the channels the file does not mention too, so a row stored under a wrong number
    // fails the test.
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
    // Values that cannot be parsed and values that parse but do not fit give different reasons.
    // 145.5000001 has seven decimals and is a Bad Frequency, while 145.012510 has six, is read,
    // and then fails the step check. An offset of 100.000000 is out of its own range, but the sum
    // is checked too: 999.995 + 0.005 = 1000.000 is over the upper limit, 10.000 - 0.005 = 9.995
    // is under the lower one, and 145.0125 + 0.005 = 145.0175 is a multiple of neither 5 nor 12.5
    // KHz. With TSQL the cToneFreq counts, so an rToneFreq of 69.3 does no harm.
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
    // The row is passed as the failure message, since the reasons repeat across cases and would
    // not tell which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(reason(c.row), c.reason) << c.row;
}

TEST_F(CsvImport, MissingColumnsAndFieldsTakeChirpsDefaults)
{
    // The columns are out of order and neither tone column exists, so both tones come out as 88.5.
    // The second row has two fields more than the header and they are ignored. The last row stops
    // after the Frequency, so its Location is missing; a missing Location has no default and the
    // row is skipped.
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
        // Several of these files have a good row for channel 0 before the fault. The blank table
        // shows that rows already read are not kept when a later line turns out to be faulty.
        EXPECT_EQ(table_rows(), blank_table()) << c.fault;
    }
}

// A file as CHIRP saves it: its columns in its order, CR LF, a comment
// line, a Comment over two lines in channel 0, then the row of channel 1.
std::string chirp_file(const std::string& row)
{
    return "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
           "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
           "# Club repeaters, checked May\r\n"
           "0,Calling,146.520000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,\"National\r\n"
           "calling, \"\"simplex\"\"\",,,,\r\n" +
           row + "\r\n";
}

TEST_F(CsvImport, ChirpsRowsMeanWhatTheyMeanInChirp)
{
    struct Case {
        const char* row;
        const char* channel;  // channel 1 as the table holds it, or why it was skipped
    };
    // An empty Duplex makes the Offset irrelevant: 467.550000 is far out of range, yet the row is
    // taken with 00.0000, while the same channel with + and 5.000000 keeps +05.0000. For Cross,
    // "Tone->" sends a tone and needs no cToneFreq match. "Tone->Tone" is taken as T/TSQ when both
    // tones are 100.0, but 100.0 with 123.0 has no equivalent here and is skipped.
    const Case cases[] = {
        // Modes: FM, narrow FM and none are this radio's; the rest named.
        {"1,FRS 1,462.562500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,2.0W,,,,,",
         "  001   \xB3 462.5625  \xB3  00.0000 \xB3 None  \xB3 None "},
        {"1,Any,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,,5.00,,5.0W,,,,,",
         "  001   \xB3 146.9400  \xB3 -00.6000 \xB3 Tone  \xB3 100.0"},
        {"1,Guard,121.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,5.0W,,,,,", "Mode AM Not Supported"},
        {"1,Broadcast,98.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,WFM,100.00,,5.0W,,,,,",
         "Mode WFM Not Supported"},
        {"1,60m 1,5.330500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,50W,,,,,", "Mode USB Not Supported"},
        {"1,D-STAR,145.670000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,DV,5.00,,5.0W,,CQCQCQ,,,0",
         "Mode DV Not Supported"},
        {"1,DMR,441.000000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,DMR,12.50,,5.0W,,,,,", "Mode DMR Not Supported"},
        // Simplex: CHIRP's offset of a simplex memory is not one.
        {"1,GMRS 15,462.550000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,",
         "  001   \xB3 462.5500  \xB3  00.0000 \xB3 None  \xB3 None "},
        {"1,Far,462.550000,,467.550000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,",
         "  001   \xB3 462.5500  \xB3  00.0000 \xB3 None  \xB3 None "},
        {"1,Rpt,462.550000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,",
         "  001   \xB3 462.5500  \xB3 +05.0000 \xB3 None  \xB3 None "},
        // A tone column the tone mode needs may not be empty; the other may.
        {"1,Rpt,146.940000,-,0.600000,Tone,,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,", "No rToneFreq"},
        {"1,Rpt,146.940000,-,0.600000,TSQL,88.5,,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,", "No cToneFreq"},
        {"1,Rpt,146.940000,-,0.600000,Tone,123.0,,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "  001   \xB3 146.9400  \xB3 -00.6000 \xB3 Tone  \xB3 123.0"},
        // Cross modes: a tone sent alone, or the same tone both ways.
        {"1,Rpt,146.940000,-,0.600000,Cross,100.0,88.5,023,NN,023,Tone->,FM,5.00,,5.0W,,,,,",
         "  001   \xB3 146.9400  \xB3 -00.6000 \xB3 Tone  \xB3 100.0"},
        {"1,Rpt,146.940000,-,0.600000,Cross,100.0,100.0,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "  001   \xB3 146.9400  \xB3 -00.6000 \xB3 T/TSQ \xB3 100.0"},
        {"1,Rpt,146.940000,-,0.600000,Cross,100.0,123.0,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "Tone Cross Not Supported"},
        {"1,Rpt,146.940000,-,0.600000,Cross,100.0,,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,", "No cToneFreq"},
        {"1,Rpt,146.940000,-,0.600000,Cross,100.0,88.5,023,NN,023,->Tone,FM,5.00,,5.0W,,,,,",
         "Tone Cross Not Supported"},
        {"1,Rpt,146.940000,-,0.600000,Cross,100.0,88.5,023,NN,023,DTCS->Tone,FM,5.00,,5.0W,,,,,",
         "Tone Cross Not Supported"},
        {"1,Rpt,146.940000,-,0.600000,TSQL-R,100.0,100.0,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "Tone TSQL-R Not Supported"},
        {"1,Rpt,146.940000,-,0.600000,DTCS-R,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "Tone DTCS-R Not Supported"},
        {"1,Rpt,146.940000,-,0.600000,DTCS,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "Tone DTCS Not Supported"},
    };
    // Channel 0 is the same in each file, so it is checked every time: a skipped row after it must
    // not disturb it. Its tone columns say 88.5, but with an empty Tone the row shows None.
    const std::string calling = "  000   \xB3 146.5200  \xB3  00.0000 \xB3 None  \xB3 None ";
    for (const Case& c : cases) {
        const csv_import_result r = import(chirp_file(c.row));
        EXPECT_EQ(r.fault, "") << c.row;
        EXPECT_EQ(channel_list[0], calling) << c.row;
        const std::string channel = c.channel;
        // The expected string does two jobs. One that starts with "  001" is the stored row and
        // nothing may be skipped; any other is the reason, which must be the sole skip while
        // channel 1 stays blank.
        if (channel.starts_with("  001"))
            EXPECT_EQ(r.skipped, std::vector<std::string>{}) << c.row;
        else
            EXPECT_EQ(r.skipped, std::vector<std::string>{"line 5: Location 1 skipped: " + channel}) << c.row;
        EXPECT_EQ(channel_list[1], channel.starts_with("  001") ? channel : blank_table()[1]) << c.row;
    }
}

TEST_F(CsvImport, OneToneColumnServesBoth)
{
    struct Case {
        const char* text;
        const char* channel;
    };
    // When just one tone column exists, it stands in for the other: TSQL takes 103.5 from
    // rToneFreq and Tone takes it from cToneFreq. With neither, the tone is 88.5. Without a Tone
    // column the channel has no tone at all, and its offset of 467.562500 is dropped because
    // Duplex is empty.
    const Case cases[] = {
        {"Location,Frequency,Duplex,Offset,Tone,rToneFreq\r\n1,146.940000,-,0.600000,TSQL,103.5\r\n",
         "  001   \xB3 146.9400  \xB3 -00.6000 \xB3 T/TSQ \xB3 103.5"},
        {"Location,Frequency,Duplex,Offset,Tone,cToneFreq\r\n1,146.940000,-,0.600000,Tone,103.5\r\n",
         "  001   \xB3 146.9400  \xB3 -00.6000 \xB3 Tone  \xB3 103.5"},
        {"Location,Frequency,Duplex,Offset,Tone\r\n1,146.940000,-,0.600000,TSQL\r\n",
         "  001   \xB3 146.9400  \xB3 -00.6000 \xB3 T/TSQ \xB3  88.5"},
        {"Location,Frequency,Duplex,Offset\r\n1,462.562500,,467.562500\r\n",
         "  001   \xB3 462.5625  \xB3  00.0000 \xB3 None  \xB3 None "},
    };
    for (const Case& c : cases) {
        const csv_import_result r = import(c.text);
        EXPECT_EQ(r.fault, "") << c.text;
        EXPECT_EQ(r.skipped, std::vector<std::string>{}) << c.text;
        EXPECT_EQ(channel_list[1], std::string(c.channel)) << c.text;
    }
}

TEST_F(CsvImport, ADosEndOfFileMarkEndsTheFile)
{
    // One mark, several, and a mark followed by a line end must all close the file quietly. None
    // may become a row of its own, which would show up as a skip, or a fault for a byte that is
    // not text.
    for (const char* end : {"\x1A", "\x1A\x1A\x1A", "\x1A\r\n"}) {
        const csv_import_result r = import(chirp_file("1,Last,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,"
                                                      "FM,5.00,,5.0W,,,,,") +
                                           end);
        EXPECT_EQ(r.fault, "");
        EXPECT_EQ(r.skipped, std::vector<std::string>{});
        EXPECT_EQ(channel_list[1], std::string("  001   \xB3 145.5000  \xB3  00.0000 \xB3 None  \xB3 None "));
    }
}

TEST_F(CsvImport, FromAFile)
{
    dir.write("in.csv", "Location,Frequency\r\n12,145.012500\r\n");
    csv_import_result r = import_csv_file(dir.dos("in.csv").c_str());
    EXPECT_EQ(r.fault, "");
    EXPECT_EQ(channel_list[12], std::string("  012   \xB3 145.0125  \xB3  00.0000 \xB3 None  \xB3 None "));

    // Channel 12 is still in the table from the import above. The blank table checked below
    // therefore shows that a file which cannot be opened clears earlier channels too.
    r = import_csv_file(dir.dos("missing.csv").c_str());
    EXPECT_EQ(r.fault, "File Not Found or Cannot Open File");
    EXPECT_EQ(table_rows(), blank_table());
}

}  // namespace
