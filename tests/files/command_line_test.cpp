/*
 * Runs the whole program on a fake PC and checks how it treats the file named on its command line.
 * Each test prepares a temporary folder, then calls run() with arguments and scripted keys. The
 * script keeps a snapshot of the screen for each key the program waits for, so the number of
 * snapshots also shows whether an extra question came up. Results are read from these snapshots,
 * the program's globals and the folder.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "files/file.h"
#include "tests/files/file_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace files_test;

constexpr std::uint16_t alt_x = 0x2D00;
constexpr std::uint16_t f2 = 0x3C00;

const std::string header_frequency_yes = "LCD Display: Frequency\r\nProtect: Yes\r\n\r\n"
                                         "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";

// The whole program, started in dir with the arguments, on scripted keys.
class CommandLine : public ::testing::Test {
protected:
    void run(const std::vector<std::string>& args, std::initializer_list<std::uint16_t> keys)
    {
        script = &fake::boot(keys);
        std::vector<std::string> words = {"chanprog"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // Pointers are taken only once words is complete, since growing it could move the strings
        // they point into. The closing null is not counted in argc.
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        const fs::path previous = fs::current_path();
        fs::current_path(dir.path());
        run_chanprog(int(words.size()), argv.data(), dir.dos("").c_str());
        // The current folder belongs to the whole process, so it is put back for the tests that
        // follow.
        fs::current_path(previous);
    }
    const fake::Snapshot& shot(std::size_t i) const { return script->snapshots.at(i); }

    fake::TempDir dir;
    fake::Script* script = nullptr;
};

// The main window's title row between its corners.
std::string title(const fake::Snapshot& s)
{
    return s.row(1).substr(2, 48);
}

std::string centred(const std::string& name)
{
    // Of the 48 columns, an odd one left over goes to the right: "TABLE.TXT" has 9 letters, so 19
    // line characters stand before it and 20 after.
    const int left = (50 - int(name.size())) / 2 - 1;
    return std::string(left, '\xC4') + name + std::string(48 - left - name.size(), '\xC4');
}

TEST_F(CommandLine, ARelativeNameInAnyCaseLoadsAtOnce)
{
    dir.write("table.txt", header_frequency_yes + row_000 + "\r\n" + row_012 + "\r\n");
    run({"Table.Txt"}, {alt_x});
    ASSERT_EQ(script->snapshots.size(), 1u);
    EXPECT_EQ(title(shot(0)), centred("TABLE.TXT"));
    EXPECT_EQ(shot(0).row(3).substr(3, 46), row_000);
    // Screen row 3 shows channel 0, so row 7 shows channel 4, which the file does not list.
    EXPECT_EQ(shot(0).row(7).substr(3, 46), blank_row(4));
    EXPECT_EQ(shot(0).row(7).substr(56, 22), "LCD Display: Frequency");
    EXPECT_EQ(shot(0).row(8).substr(56, 12), "Protect: Yes");
    EXPECT_EQ(std::string(channel_list[12]), row_012);
}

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

TEST_F(CommandLine, AMissingFileLeavesTheBlankTableUntitled)
{
    // Esc closes the error panel seen in the first snapshot; Alt-X then ends the program from the
    // main window.
    run({"none.txt"}, {esc, alt_x});
    ASSERT_EQ(script->snapshots.size(), 2u);
    EXPECT_TRUE(shows(shot(0), "File Not Found or Cannot Open File"));
    EXPECT_EQ(title(shot(1)), centred("UNTITLED"));
    EXPECT_EQ(shot(1).row(3).substr(3, 46), blank_row(0));
    EXPECT_EQ(shot(1).row(7).substr(56, 22), "LCD Display: Channel  ");
}

TEST_F(CommandLine, F2WritesTheCanonicalFileAfterTheOverwriteQuestion)
{
    // Hand-written lines, stored and saved in their canonical form.
    std::string loose = row_012;
    // Spoils the two blanks before the number and, below, ends the line with a bare newline; the
    // save must restore both.
    loose.replace(0, 2, "xx");
    dir.write("T.TXT", header_channel_no + loose + "\n");
    run({"t.txt"}, {f2, yes, alt_x});
    ASSERT_EQ(script->snapshots.size(), 3u);
    EXPECT_TRUE(shows(shot(1), "File Exists.  Overwrite?"));
    EXPECT_EQ(dir.read("T.TXT"), header_channel_no + row_012 + "\r\n");
}

TEST_F(CommandLine, F2WithoutAFileWritesUntitled)
{
    run({}, {f2, alt_x});
    ASSERT_EQ(script->snapshots.size(), 2u);
    // Blank channels are not written, so an empty table saves as its header alone.
    EXPECT_EQ(dir.read("UNTITLED"),
              "LCD Display: Channel\r\nProtect: Yes\r\n\r\nChannel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n");
}

}  // namespace
