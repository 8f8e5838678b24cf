/*
 * Runs the convert and diff commands in process, on files in a temporary folder, and checks exit
 * status, both output streams and the files left behind. Conversion is tried in both directions
 * between the CSV list and the channel table, with rows that are skipped, input that is refused
 * and data that the other format cannot hold. The diff tests build on convert: they make one side
 * from the other and then change known rows. Messages are mostly compared whole, so a change of
 * wording or order shows up here.
 */
#include <filesystem>

#include "tests/cli/cli_fixture.h"
#include "tests/cli/handmade_csv.h"

namespace {

using cli_test::Cli;
using cli_test::example_rows;
using cli_test::table_file;

// No --delay and no pacetest: convert and diff never calibrate the bus.
struct Convert : Cli {
    cli_test::Ran files(std::initializer_list<std::string> args)
    {
        std::vector<std::string> all = {"chanprog-cli"};
        all.insert(all.end(), args.begin(), args.end());
        return run_exactly(all);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
};

TEST_F(Convert, TheHandmadeCsvBecomesATableAndEverySkippedRowIsNamed)
{
    dir.write("club.csv", cli_test::handmade);
    const cli_test::Ran r = files({"convert", path("club.csv"), path("club.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> rows;
    for (const auto& [number, row] : cli_test::handmade_rows)
        rows.push_back(row);
    // CSV carries neither header setting, so a table made from it gets LCD Display Channel and
    // Protect Yes.
    EXPECT_EQ(dir.read("club.txt"), table_file(rows, "Channel", "Yes"));
    std::string said;
    // The loop stops before the last entry of handmade_skipped. That row has a control character
    // in its Location, which the program prints as the escape \xc2\x9b, so its line is spelled out
    // below instead of being taken from the list.
    for (std::size_t i = 0; i + 1 < cli_test::handmade_skipped.size(); ++i)
        said += "chanprog-cli: " + path("club.csv") + ": " + cli_test::handmade_skipped[i] + "\n";
    // No C1 control reaches the terminal.
    said += "chanprog-cli: " + path("club.csv") + ": line 22: Location abc\\xc2\\x9b2J skipped: Bad Location\n";
    said += "chanprog-cli: converted 7 channels from " + path("club.csv") + " into " + path("club.txt") + "\n";
    // Comparing all of stderr also fixes the order: the skipped rows first, then the summary.
    EXPECT_EQ(r.err, said);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(exists("clock.dat"));
}

TEST_F(Convert, DiffSaysWhenRowsOfACsvSideWereSkipped)
{
    dir.write("club.csv", cli_test::handmade);
    ASSERT_EQ(files({"convert", path("club.csv"), path("club.txt")}).status, 0);
    // The note about skipped rows must name the CSV file whichever side it is on. Skipped rows do
    // not count as differences, so the status stays 0.
    for (const bool csv_first : {true, false}) {
        const cli_test::Ran r = csv_first ? files({"diff", path("club.csv"), path("club.txt")})
                                          : files({"diff", path("club.txt"), path("club.csv")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        const std::string names =
            csv_first ? path("club.csv") + " and " + path("club.txt") : path("club.txt") + " and " + path("club.csv");
        const std::string summary =
            "chanprog-cli: " + names + " hold the same channels; 12 rows of " + path("club.csv") + " were skipped\n";
        // The skipped rows are listed first, so the search runs from the end to pick out the last
        // message.
        EXPECT_EQ(r.err.substr(r.err.rfind("chanprog-cli: ")), summary) << r.err;
        EXPECT_NE(r.err.find(": line 12: Location 11 skipped: Duplex off Not Supported\n"), std::string::npos);
    }
}

TEST_F(Convert, StrictRefusesAFileWithASkippedRowAndWritesNothing)
{
    dir.write("club.csv", cli_test::handmade);
    dir.write("club.txt", "the old file");
    const cli_test::Ran r = files({"convert", "--strict", path("club.csv"), path("club.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(": line 12: Location 11 skipped: Duplex off Not Supported\n"), std::string::npos) << r.err;
    const std::string refused = "chanprog-cli: 12 rows skipped and --strict given; " + path("club.txt");
    EXPECT_NE(r.err.find(refused + " was not written\n"), std::string::npos) << r.err;
    // The earlier content must survive, so the refusal has to come before the output file is
    // replaced.
    EXPECT_EQ(dir.read("club.txt"), "the old file");

    // With nothing skipped, --strict changes nothing. This call also puts the option between the
    // two file names, and the input shows that Location and Frequency are columns enough.
    dir.write("fine.csv", "Location,Frequency\n3,145.500000\n");
    EXPECT_EQ(files({"convert", path("fine.csv"), "--strict", path("fine.txt")}).status, 0);
    EXPECT_TRUE(exists("fine.txt"));
}

TEST_F(Convert, AListWithNoChannelOfThisRadioLeavesTheTableAlone)
{
    const std::string header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                               "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
    struct Case {
        std::string text;
        std::string skipped;  // what is said before the refusal
    };
    // An empty list, a list with just a # line, and a list whose one row does not fit are all
    // refused. The # line is passed over without a message, while the AM row is named before the
    // refusal.
    const Case cases[] = {
        {header, ""},
        {header + "# nothing yet\r\n", ""},
        {header + "1,Tower,118.300000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,5.0W,,,,,\r\n",
         "chanprog-cli: " + path("air.csv") + ": line 2: Location 1 skipped: Mode AM Not Supported\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dir.write("air.csv", c.text);
        dir.write("club.txt", "the old file");
        const cli_test::Ran r = files({"convert", path("air.csv"), path("club.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.skipped + "chanprog-cli: no channel of " + path("air.csv") + " fits this radio; " +
                             path("club.txt") + " was not written\n");
        EXPECT_EQ(dir.read("club.txt"), "the old file");
    }
    // The counterpart to the cases above: under the same header, one row that fits is enough for a
    // table to be written.
    dir.write("one.csv",
              header + "199,Last,145.500000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\r\n");
    EXPECT_EQ(files({"convert", path("one.csv"), path("one.txt")}).status, 0);
    EXPECT_TRUE(exists("one.txt"));
}

TEST_F(Convert, BadInputIsNamedWithItsLineAndNothingIsWritten)
{
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"Location,Name,Duplex\r\n0,a,\r\n", "line 1: no Frequency column"},
        {"Location,Frequency\r\n0,145.500000\r\n1,\"145.5,x\r\n",
         "line 3: quote not closed before the end of the file"},
        {"Location,Frequency\n0,145.500000\n" + std::string(10 << 20, '7') + "\n",
         "line 3: longer than 4096 characters"},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "line 1: no Location column"},
        {std::string("Location,Frequency\n\x7F"
                     "ELF\x02\x01\x01\0",
                     27),
         "line 2: not text (byte 7Fh)"},
        {"", "line 1: no header line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        dir.write("bad.csv", c.text);
        const cli_test::Ran r = files({"convert", path("bad.csv"), path("bad.txt")});
        EXPECT_EQ(r.status, 1);
        // The fault is the whole of stderr: the first bad line ends the run, and no summary
        // follows.
        EXPECT_EQ(r.err, "chanprog-cli: " + path("bad.csv") + ": " + c.says + "\n");
        EXPECT_FALSE(exists("bad.txt"));
    }
    const cli_test::Ran missing = files({"convert", path("none.csv"), path("bad.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "chanprog-cli: " + path("none.csv") + ": File Not Found or Cannot Open File\n");
}

TEST_F(Convert, ATableWhoseSimplexOffsetsCsvCannotHoldSaysSo)
{
    // Of the four rows added, 150 and 151 have an offset but no sign, and these are the 2 channels
    // reported. Row 152 has offset 0 and 153 has a plus sign, so neither loses anything. Nothing
    // is skipped: 3 examples + 4 rows = 7 converted.
    std::vector<std::string> rows = example_rows(3);
    rows.push_back("  150   \xB3 446.0000  \xB3  00.0050 \xB3 None  \xB3 None ");
    rows.push_back("  151   \xB3 446.0000  \xB3  05.0000 \xB3 None  \xB3 None ");
    rows.push_back("  152   \xB3 446.0000  \xB3  00.0000 \xB3 None  \xB3 None ");
    rows.push_back("  153   \xB3 446.0000  \xB3 +05.0000 \xB3 None  \xB3 None ");
    dir.write("t.txt", table_file(rows, "Channel", "Yes"));
    const cli_test::Ran r = files({"convert", path("t.txt"), path("t.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "chanprog-cli: " + path("t.txt") +
                         ": 2 channels keep an offset without a shift, which CSV has no place for: read back, the "
                         "offset is 0\n"
                         "chanprog-cli: converted 7 channels from " +
                         path("t.txt") + " into " + path("t.csv") + "\n");
}

TEST_F(Convert, TableToCsvToTableIsByteIdentical)
{
    // Channel and Yes are the settings an import from CSV produces. With other values the table
    // read back would differ in its header.
    const std::string table = table_file(example_rows(30), "Channel", "Yes");
    dir.write("t.txt", table);
    // The upper-case extension must select CSV just as .csv does.
    const cli_test::Ran out = files({"convert", path("t.txt"), path("t.CSV")});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "chanprog-cli: converted 30 channels from " + path("t.txt") + " into " + path("t.CSV") + "\n");
    EXPECT_EQ(dir.read("t.CSV").rfind("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,", 0), 0u);
    const cli_test::Ran back = files({"convert", path("t.CSV"), path("back.txt")});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(dir.read("back.txt"), table);
}

TEST_F(Convert, ATableWhoseSettingsCsvCannotHoldSaysSo)
{
    // Losing the settings is reported but is no failure, so the status is 0 and the CSV is still
    // made.
    dir.write("t.txt", table_file(example_rows(3), "Frequency", "No"));
    const cli_test::Ran r = files({"convert", path("t.txt"), path("t.csv")});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find(path("t.txt") + ": its LCD Display and Protect settings have no place in CSV\n"),
              std::string::npos)
        << r.err;
}

TEST_F(Convert, FileErrorsOfTheTableSideUseTheProgramsMessages)
{
    dir.write("bad.txt", "not a table\r\n");
    cli_test::Ran r = files({"convert", path("bad.txt"), path("out.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "chanprog-cli: " + path("bad.txt") + ": File Is Not An ARV Type File\n");
    EXPECT_FALSE(exists("out.csv"));

    // The input is good in both directions here, so the error can come only from the output
    // folder, which does not exist.
    dir.write("in.csv", "Location,Frequency\n3,145.500000\n");
    r = files({"convert", path("in.csv"), path("no/such/folder/out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "chanprog-cli: " + path("no/such/folder/out.txt") + ": Cannot Open File For Output\n");
    dir.write("t.txt", table_file(example_rows(3)));
    r = files({"convert", path("t.txt"), path("no/such/folder/out.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "chanprog-cli: " + path("no/such/folder/out.csv") + ": Cannot Open File For Output\n");
}

TEST_F(Convert, DiffNamesEveryDifferenceAndEndsWithOneWhenThereAreAny)
{
    std::vector<std::string> rows = example_rows(30);
    dir.write("a.txt", table_file(rows, "Channel", "No"));
    ASSERT_EQ(files({"convert", path("a.txt"), path("a.csv")}).status, 0);

    // The table says Protect No, which the CSV cannot record, yet the two count as the same:
    // against a CSV side just the channels are compared.
    cli_test::Ran r = files({"diff", path("a.txt"), path("a.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "chanprog-cli: " + path("a.txt") + " and " + path("a.csv") + " hold the same channels\n");

    // Three edits give three differences. Channel 12 repeats worked example 0 (12 % 4 = 0) and
    // gets another frequency, offset and tone mode. Channel 29 is removed, so b.txt shows it as
    // blank. Channel 150 is added, so it is blank on the CSV side.
    rows[12] = "  012   \xB3 145.0250  \xB3  00.0000 \xB3 None  \xB3 None ";
    rows.erase(rows.begin() + 29);
    rows.push_back("  150   \xB3 446.0000  \xB3 +05.0000 \xB3 T/TSQ \xB3 100.0");
    dir.write("b.txt", table_file(rows, "Frequency", "No"));
    // The table's LCD Display differs too, but with a CSV on the other side it is neither printed
    // nor counted, which keeps the total at 3.
    r = files({"diff", path("a.csv"), path("b.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "012: " + path("a.csv") + " 145.1125 -00.6000 Tone 88.5, " + path("b.txt") +
                         " 145.0250 00.0000 None\n"
                         "029: " +
                         path("a.csv") + " 446.0000 00.0000 None, " + path("b.txt") +
                         " blank\n"
                         "150: " +
                         path("a.csv") + " blank, " + path("b.txt") + " 446.0000 +05.0000 T/TSQ 100.0\n");
    EXPECT_EQ(r.err, "chanprog-cli: 3 differences between " + path("a.csv") + " and " + path("b.txt") + "\n");

    // Both sides are tables now, so the header settings are compared as well.
    r = files({"diff", path("a.txt"), path("b.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("LCD Display: " + path("a.txt") + " Channel, " + path("b.txt") + " Frequency\n"),
              std::string::npos)
        << r.out;

    // An unreadable file ends with status 1, just as differences do. The two are told apart by the
    // message.
    r = files({"diff", path("a.txt"), path("none.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "chanprog-cli: " + path("none.txt") + ": File Not Found or Cannot Open File\n");
}

}  // namespace
