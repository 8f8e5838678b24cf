/*
 * Tests the CSV export and import functions directly, without the command line. Rows are placed in
 * the global channel_list, exported as text or to a file, and in the round trips imported again
 * and compared. One round trip starts from random tables and demands identical bytes; the other
 * starts from CSV and compares just the fields the radio can hold. The table files are saved under
 * the global filename, which has to be set before each save.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "channel/frequency.h"
#include "channel/option_settings.h"
#include "cli/csv_export.h"
#include "cli/csv_import.h"
#include "files/file.h"
#include "files/table_file.h"
#include "tests/cli/csv_reader.h"
#include "tests/files/file_fixture.h"

namespace {

using namespace cli;
using files_test::row;

const std::string header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";

class CsvExport : public files_test::FileTest {
protected:
    void store(int number, const std::string& text)
    {
        // The size leaves room for channel_row_length characters and the terminator; longer text
        // is cut off.
        std::snprintf(channel_list[number], channel_row_length + 1, "%s", text.c_str());
    }

    // The table into filename, as the full-screen program's Save does it.
    static void save_table()
    {
        dos::File* fp = nullptr;
        // A failed create writes nothing and is not reported here. The caller notices when it
        // reads the file back.
        if (!create_table_file(filename, &fp).error)
            write_table_file(fp);
    }
};

TEST_F(CsvExport, RowsChirpAccepts)
{
    // Tone columns that the mode does not use hold 88.5, whatever tone is stored: channel 199 has
    // tone 5 but mode 1. TStep follows the frequency, so 145.0125, no multiple of 5 kHz, gives
    // 12.50. Channel 199 also keeps its offset with an empty Duplex.
    store(0, row(0, "045.0000", 1, " 00.0000", 1, 1, 1));
    store(12, row(12, "145.0125", 2, "-00.6000", 1, 2, 8));
    store(13, row(13, "446.0250", 3, "+05.0000", 1, 3, 38));
    store(199, row(199, "433.5000", 1, " 01.6125", 2, 1, 5));
    EXPECT_EQ(export_csv(), header +
                                "0,,45.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\n"
                                "12,,145.012500,-,0.600000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\n"
                                "13,,446.025000,+,5.000000,TSQL,250.3,250.3,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\n"
                                "199,,433.500000,,1.612500,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\n");
}

TEST_F(CsvExport, ABlankTableIsTheHeaderAlone)
{
    EXPECT_EQ(export_csv(), header);
}

TEST_F(CsvExport, TheFileHasCrLfAndFailuresSaySo)
{
    store(7, row(7, "145.5000", 1, " 00.0000", 1, 1, 1));
    ASSERT_EQ(export_csv_file(dir.dos("out.csv").c_str()), nullptr);
    std::string expected = export_csv();
    // The step of 2 passes both the inserted CR and its LF. A smaller step would find the same LF
    // again and never end.
    for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2)
        expected.insert(at, "\r");
    EXPECT_EQ(dir.read("out.csv"), expected);

    EXPECT_STREQ(export_csv_file(dir.dos("no/such/folder/out.csv").c_str()), "Cannot Open File For Output");
}

// A random channel the editor accepts; a few are simplex, their offset 0
// as CSV holds it.
std::string random_row(std::mt19937& random, int number)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (;;) {
        char frequency[16], offset[16], canonical_frequency[9], canonical_offset[9];
        std::snprintf(frequency, sizeof frequency, "%03d.%04d", pick(10, 999), pick(0, 399) * 25);
        // Of ten equally likely values, 0 to 3 give plus, 4 to 7 give minus, and 8 and 9 give
        // simplex.
        const int shift = pick(0, 9);
        const char sign = shift < 4 ? '+' : shift < 8 ? '-' : ' ';
        // A simplex channel must have offset 0, since an import drops an offset without a
        // direction and the tables would then differ. With a direction, each part of the offset is
        // also forced to 0 one time in four.
        std::snprintf(offset, sizeof offset, "%c%02d.%04d", sign, pick(0, 3) == 0 || sign == ' ' ? 0 : pick(0, 15),
                      pick(0, 3) == 0 || sign == ' ' ? 0 : pick(0, 399) * 25);
        // The order matters: frequency_fault fills canonical_frequency, which offset_fault then
        // reads. A fault from either one discards the draw and starts again.
        if (frequency_fault(frequency, " 00.0000", canonical_frequency) ||
            offset_fault(canonical_frequency, offset, canonical_offset))
            continue;
        // Position 6 of the eight-character text is its last two digits, 25 in 145.1125, and the
        // step is chosen from them.
        return row(number, canonical_frequency, step_select(canonical_frequency + 6), canonical_offset,
                   step_select(canonical_offset + 6), pick(1, 3), pick(1, tone_count));
    }
}

TEST_F(CsvExport, TableToCsvToTableIsByteIdentical)
{
    std::mt19937 random(17);
    const std::string csv = dir.dos("table.csv");
    for (int round = 0; round < 20; ++round) {
        new_channel_list();
        // Round 0 leaves the table empty and round 1 fills every channel. In later rounds in_use
        // sets the chance for each channel, not an exact count.
        const int in_use = round == 0 ? 0 : round == 1 ? channel_count : int(random() % channel_count);
        for (int n = 0; n < channel_count; ++n)
            if (int(random() % channel_count) < in_use)
                store(n, random_row(random, n));
        std::snprintf(filename, sizeof filename, "%s", dir.dos("FIRST.TXT").c_str());
        save_table();
        // Reading the saved file back proves that it is a valid table before the CSV is made from
        // it.
        ASSERT_EQ(read_table_file(filename, "*.*").error, nullptr);

        ASSERT_EQ(export_csv_file(csv.c_str()), nullptr);
        const csv_import_result r = import_csv_file(csv.c_str());
        ASSERT_EQ(r.fault, "");
        ASSERT_EQ(r.skipped, std::vector<std::string>{});
        std::snprintf(filename, sizeof filename, "%s", dir.dos("SECOND.TXT").c_str());
        save_table();
        ASSERT_EQ(dir.read("SECOND.TXT"), dir.read("FIRST.TXT")) << "round " << round;
    }
    EXPECT_EQ(panels(), 0u);  // no error panel on the way
}

// The fields of a CSV text that this radio holds, by Location: Frequency,
// Duplex, Offset unless simplex, Tone and the tone column that Tone uses.
std::map<std::string, std::vector<std::string>> held_fields(const std::string& text)
{
    csv_reader reader = cli_test::reader_of(text);
    std::vector<std::string> names, record;
    std::string fault;
    EXPECT_EQ(csv_next(reader, names, fault), csv_status::record);
    // Both vectors are captured by reference, so each call reads the record the loop has just
    // fetched. A record with too few cells makes vector::at throw.
    auto at = [&](const char* name) { return record.at(std::size_t(csv_column(names, name))); };
    std::map<std::string, std::vector<std::string>> held;
    while (csv_next(reader, record, fault) == csv_status::record) {
        const std::string tone = at("Tone");
        // Fields the radio ignores must not count as differences. Channel 4 below goes in as
        // simplex with offset 5.000000, which the import drops, so its offset is compared as
        // empty.
        held[at("Location")] = {at("Frequency"), at("Duplex"), at("Duplex").empty() ? "" : at("Offset"), tone,
                                tone == "Tone"   ? at("rToneFreq")
                                : tone == "TSQL" ? at("cToneFreq")
                                                 : ""};
    }
    EXPECT_EQ(fault, "");
    return held;
}

TEST_F(CsvExport, CsvToTableToCsvKeepsWhatTheRadioHolds)
{
    // Names, power, comments and the unused tone column differ on purpose. In row 1 Tone selects
    // 100.0 and not 88.5; in row 2 TSQL selects 123.0 and not 67.0. Location 199 stands before
    // 150, which the map's own ordering evens out.
    const std::string chirp = header +
                              "0,Calling,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\n"
                              "1,W1AW,147.000000,+,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,,,,,,\n"
                              "2,Rpt,145.250000,-,0.600000,TSQL,67.0,123.0,023,NN,023,Tone->Tone,NFM,5.00,S,,x,,,,\n"
                              "3,UHF,446.012500,-,5.000000,Tone,250.3,88.5,023,NN,023,Tone->Tone,FM,12.50,,,,,,,\n"
                              "4,Simplex,433.500000,,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,,,,,,\n"
                              "199,Last,999.995000,-,15.995000,TSQL,88.5,71.9,023,NN,023,Tone->Tone,FM,5.00,,,,,,,\n"
                              "150,Low,10.000000,+,15.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,,,,,,\n";
    csv_reader reader = cli_test::reader_of(chirp);
    const csv_import_result r = import_csv(reader);
    ASSERT_EQ(r.fault, "");
    ASSERT_EQ(r.skipped, std::vector<std::string>{});
    EXPECT_EQ(held_fields(export_csv()), held_fields(chirp));
}

}  // namespace
