/*
 * Runs the whole program on a file name from the command line and scripted keys, inside a
 * temporary folder. run boots a fake PC, calls run_chanprog and returns once the keys have ended
 * the program. The tests then judge three things: the screens taken at the key waits, the global
 * channel table that the program leaves behind, and the files in the folder. Each key list must
 * therefore end the program, here with Alt-X, and must hold a key for every panel or question on
 * the way.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_app.h"
#include "app/startup.h"
#include "files/file.h"
#include "tests/files/file_fixture.h"
#include "tests/support/deep_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace files_test;

// The low byte is 0 because these keys have no character; the high byte is the scan code.
constexpr std::uint16_t alt_x = 0x2D00;
constexpr std::uint16_t f2 = 0x3C00;

const std::string header_frequency_yes = "LCD Display: Frequency\r\nProtect: Yes\r\n\r\n"
                                         "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";

// The whole program, started in dir with the arguments, on scripted keys.
class CommandLine : public ::testing::Test {
protected:
    // Relative names are looked up from the current folder, so the program runs inside dir, and
    // the earlier folder is set again afterwards. Each call boots anew, which lets a test loop
    // over cases.
    void run(const std::vector<std::string>& args, std::initializer_list<std::uint16_t> keys)
    {
        script = &fake::boot(keys);
        std::vector<std::string> words = {"chanprog"};
        words.insert(words.end(), args.begin(), args.end());
        // argv points into the strings of words, so words must be complete before this and must
        // not change while the program runs. The closing null is not counted in argc.
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        const fs::path previous = fs::current_path();
        fs::current_path(dir.path());
        run_chanprog(int(words.size()), argv.data(), dir.dos("").c_str(), false);
        fs::current_path(previous);
    }
    // at throws when the program waited for fewer keys than the test expects, instead of reading
    // past the end.
    const fake::Snapshot& shot(std::size_t i) const { return script->snapshots.at(i); }

    fake::TempDir dir;
    fake::Script* script = nullptr;
};

// The main window's title row between its corners.
std::string title(const fake::Snapshot& s)
{
    return s.row(1).substr(2, 48);
}

// The 50 columns include both corners, hence the - 1. TABLE.TXT has 9 letters: (50 - 9) / 2 - 1
// gives 19 lines on the left and 20 on the right, so an odd cell goes right. A name may have at
// most 48 characters.
std::string centred(const std::string& name)
{
    const int left = (50 - int(name.size())) / 2 - 1;
    return std::string(left, '\xC4') + name + std::string(48 - left - name.size(), '\xC4');
}

TEST_F(CommandLine, ARelativeNameInAnyCaseLoadsAtOnce)
{
    dir.write("table.txt", header_frequency_yes + row_000 + "\r\n" + row_012 + "\r\n");
    run({"Table.Txt"}, {alt_x});
    ASSERT_EQ(script->snapshots.size(), 1u);
    EXPECT_EQ(title(shot(0)), centred("TABLE.TXT"));
    // Channel n stands on screen row 3 + n here, so row 7 is channel 4, which the file does not
    // name and which stays blank.
    EXPECT_EQ(shot(0).row(3).substr(3, 46), row_000);
    EXPECT_EQ(shot(0).row(7).substr(3, 46), blank_row(4));
    EXPECT_EQ(shot(0).row(7).substr(56, 22), "LCD Display: Frequency");
    EXPECT_EQ(shot(0).row(8).substr(56, 12), "Protect: Yes");
    EXPECT_EQ(std::string(channel_list[12]), row_012);
}

// Folder and file are both spelt differently from those on disk. The stored filename is the whole
// path in capitals, and the title keeps only its last 48 characters when it is longer.
TEST_F(CommandLine, AnAbsoluteHostPathLoadsToo)
{
    fs::create_directory(dir.path() + "/Tables");
    dir.write("Tables/rep.txt", header_channel_no + row_012 + "\r\n");
    std::string upper = dir.path() + "/TABLES/REP.TXT";
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    run({dir.path() + "/tables/Rep.txt"}, {alt_x});
    ASSERT_EQ(script->snapshots.size(), 1u);
    EXPECT_STREQ(filename, upper.c_str());
    EXPECT_NE(title(shot(0)).find(upper.size() <= 48 ? upper : upper.substr(upper.size() - 48)), std::string::npos);
    EXPECT_EQ(std::string(channel_list[12]), row_012);
}

// Esc closes the error panel; the second screen is the main window, with the default options and
// an empty table.
TEST_F(CommandLine, AMissingFileLeavesTheBlankTableUntitled)
{
    run({"none.txt"}, {esc, alt_x});
    ASSERT_EQ(script->snapshots.size(), 2u);
    EXPECT_TRUE(shows(shot(0), "File Not Found or Cannot Open File"));
    EXPECT_EQ(title(shot(1)), centred("UNTITLED"));
    EXPECT_EQ(shot(1).row(3).substr(3, 46), blank_row(0));
    EXPECT_EQ(shot(1).row(7).substr(56, 22), "LCD Display: Channel  ");
}

// The reader's panel keeps its text; the way on is said once the screen is
// the shell's again.
TEST_F(CommandLine, ACsvListIsRefusedAndChanprogCliConvertIsNamedAtExit)
{
    const std::string csv = "Location,Name,Frequency,Duplex,Offset\r\n0,Rep,145.500000,-,0.600000\r\n";
    const std::string table = header_frequency_yes + row_012 + "\r\n";
    struct Case {
        const char* name;  // on the command line
        const char* file;  // written, or null for none
        std::string content;
        const char* panel;  // or null
        bool hint;
    };
    // The hint needs all three: a name ending in .csv in either case, a file that exists, and
    // content that is not a table. The last case has the ending but loads as a table, so it shows
    // no panel and needs no Esc.
    const Case cases[] = {
        {"list.csv", "list.csv", csv, "File Is Not An ARV Type File", true},
        {"LIST.CSV", "list.csv", csv, "File Is Not An ARV Type File", true},
        {"list.txt", "list.txt", csv, "File Is Not An ARV Type File", false},
        {"list.csvx", "list.csvx", csv, "File Is Not An ARV Type File", false},
        {"none.csv", nullptr, "", "File Not Found or Cannot Open File", false},
        {"table.csv", "table.csv", table, nullptr, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        if (c.file)
            dir.write(c.file, c.content);
        // The flag is global, so a case before this one could otherwise bring about the hint.
        given_a_csv_file = false;
        ::testing::internal::CaptureStderr();
        if (c.panel)
            run({c.name}, {esc, alt_x});
        else
            run({c.name}, {alt_x});
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.panel) {
            EXPECT_TRUE(shows(shot(0), c.panel)) << c.name;
        }
        EXPECT_EQ(err, c.hint ? "chanprog: a CSV channel list becomes a table with: chanprog-cli convert LIST.csv "
                                "TABLE.txt\n"
                              : "")
            << c.name;
    }
}

// The three screens are the main window before F2, the overwrite question, and the main window
// again before Alt-X.
TEST_F(CommandLine, F2WritesTheCanonicalFileAfterTheOverwriteQuestion)
{
    // Hand-written lines, stored and saved in their canonical form.
    std::string loose = row_012;
    loose.replace(0, 2, "xx");
    dir.write("T.TXT", header_channel_no + loose + "\n");
    run({"t.txt"}, {f2, yes, alt_x});
    ASSERT_EQ(script->snapshots.size(), 3u);
    EXPECT_TRUE(shows(shot(1), "File Exists.  Overwrite?"));
    EXPECT_EQ(dir.read("T.TXT"), header_channel_no + row_012 + "\r\n");
}

// No UNTITLED exists yet, so no question is asked. With no channel in use the file is the header
// alone.
TEST_F(CommandLine, F2WithoutAFileWritesUntitled)
{
    run({}, {f2, alt_x});
    ASSERT_EQ(script->snapshots.size(), 2u);
    EXPECT_EQ(
        dir.read("UNTITLED"),
        "LCD Display: Channel\r\nProtect: Yes\r\n\r\nChannel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n");
}

// Of names that differ only in case, the one given is loaded and F2 writes
// that very file back; another spelling stands in only when it is missing.
TEST_F(CommandLine, TheFileNamedIsTheFileOpenedAndSaved)
{
    struct Case {
        std::vector<std::string> present;
        std::string given;
        std::string opened;
    };
    // This needs a host file system that tells upper from lower case, since several spellings lie
    // side by side in one folder.
    const Case cases[] = {
        {{"dup.txt", "Dup.txt", "DUP.TXT"}, "dup.txt", "dup.txt"},
        {{"dup.txt", "Dup.txt", "DUP.TXT"}, "Dup.txt", "Dup.txt"},
        {{"dup.txt", "Dup.txt", "DUP.TXT"}, "DUP.TXT", "DUP.TXT"},
        {{"dup.txt", "Dup.txt"}, "dup.txt", "dup.txt"},
        {{"dup.txt", "DUP.TXT"}, "dUP.txt", "DUP.TXT"},  // neither spelt so: a fixed one
        {{"Dup.txt"}, "dup.txt", "Dup.txt"},
    };
    for (const Case& c : cases) {
        for (const auto& e : fs::directory_iterator(dir.path()))
            fs::remove(e.path());
        // Each spelling gets its own channel, the first file channel 1, the second channel 2. The
        // title is DUP.TXT in all cases, so only the channel in use tells which file was read.
        for (std::size_t i = 0; i < c.present.size(); ++i)
            dir.write(c.present[i], loose_table(int(i) + 1));
        run({c.given}, {f2, yes, alt_x});
        ASSERT_EQ(script->snapshots.size(), 3u) << c.given;
        EXPECT_EQ(title(shot(0)), centred("DUP.TXT")) << c.given;
        EXPECT_TRUE(shows(shot(1), "File Exists.  Overwrite?")) << c.given;
        for (std::size_t i = 0; i < c.present.size(); ++i) {
            const int n = int(i) + 1;
            const bool opened = c.present[i] == c.opened;
            EXPECT_EQ(std::string(channel_list[n]) != blank_row(n), opened) << c.given << " " << c.present[i];
            // The file opened is now canonical, while the others must still hold their loose text,
            // so F2 wrote to that one alone.
            EXPECT_EQ(dir.read(c.present[i]), opened ? canonical_table(n) : loose_table(n))
                << c.given << " " << c.present[i];
        }
    }
}

// Host paths are as long as the host allows, far beyond DOS's 80 bytes.
TEST_F(CommandLine, AFileOfALongPathLoadsAndF2WritesItBack)
{
    for (const std::size_t length : {271u, 4000u}) {
        // The 9 taken off are the slash and the eight letters of Deep.tab, which brings the path
        // to exactly length.
        const std::string file = fake::deep_folder(dir.path(), length - 9) + "/Deep.tab";
        ASSERT_EQ(file.size(), length);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the program opens it.
        std::ofstream(file, std::ios::binary) << loose_table(7);
        run({file}, {f2, yes, alt_x});
        ASSERT_EQ(script->snapshots.size(), 3u) << length;
        // The title holds the last 48 characters of the path, and the name fills the final eight.
        EXPECT_EQ(title(shot(0)).substr(40), "DEEP.TAB") << length;
        EXPECT_EQ(std::string(channel_list[7]), row(7, "145.0000", 1, " 00.0000", 1, 1, 1)) << length;
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), canonical_table(7)) << length;
        fs::remove_all(dir.path() + "/" + std::string(200, 'd'));
    }
}

}  // namespace
