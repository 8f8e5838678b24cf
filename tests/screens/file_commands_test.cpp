/*
 * Runs the save, open and title commands against a temporary folder and a fake screen, then
 * compares the files on disk, the global table state and the screen cells. Each test queues the
 * answers a command will need before calling it, since a command reads its keys while it runs. A
 * wait for a key leaves a picture of the screen behind, and panels() counts these over the whole
 * test, so the number carries on from one command to the next. A count of zero therefore means
 * that nothing was asked and no error was shown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/file.h"
#include "screens/file_commands.h"
#include "screens/table_files.h"
#include "tui/draw.h"
#include "tests/files/file_fixture.h"
#include "tests/support/in_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace files_test;

// Looked for as part of a screen row, so the two spaces between the sentences have to match too.
const std::string overwrite = "File Exists.  Overwrite?";

using fake::InFolder;

// Starts each test with one filled row, channel 12, in a table marked as unsaved.
class SaveFile : public FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        // The size counts the terminating null, so a row of full length fits uncut.
        std::snprintf(channel_list[12], channel_row_length + 1, "%s", row_012.c_str());
        // Cleared so that a 1 seen after the command can come from the save alone.
        is_saved = 0;
    }
};

TEST_F(SaveFile, AnUntitledTableGoesToTheCurrentFolderWithoutAsking)
{
    // UNTITLED carries no folder, so the save goes to the current one; this makes that the
    // temporary folder.
    InFolder here(dir.path());
    ::umask(022);  // a new file is made as the user's umask says
    save_file();
    EXPECT_EQ(panels(), 0u);
    EXPECT_EQ(is_saved, 1);
    EXPECT_NE(dir.read("UNTITLED").find(row_012 + "\r\n"), std::string::npos);
    // A mode of 0666 less the umask 022 gives 0644: the owner reads and writes, the group and
    // others read.
    EXPECT_EQ(fs::status(dir.path() + "/UNTITLED").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SaveFile, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    InFolder here(dir.path());
    // Content that no table could match, so an untouched file is told from a rewritten one.
    dir.write("UNTITLED", "old");
    keys({no});
    save_file();
    ASSERT_EQ(panels(), 1u);
    EXPECT_TRUE(shows(panel(0), overwrite));
    EXPECT_EQ(panel(0).row(9).find(overwrite) != std::string::npos, true);  // the panel's top at row 8
    EXPECT_EQ(dir.read("UNTITLED"), "old");
    EXPECT_EQ(is_saved, 0);

    keys({yes});
    save_file();
    // The refused save left one panel and this one adds a second; the total is not reset between
    // the two calls.
    ASSERT_EQ(panels(), 2u);
    EXPECT_NE(dir.read("UNTITLED").find(row_012), std::string::npos);
    EXPECT_EQ(is_saved, 1);
}

TEST_F(SaveFile, AFolderOfThatNameIsNotAskedAboutAndCannotBeWritten)
{
    InFolder here(dir.path());
    // Lower case on purpose: the folder still stands in the way of UNTITLED, as names are matched
    // without regard to case.
    fs::create_directory(dir.path() + "/untitled");
    keys({esc});
    save_file();
    // One panel in all, and it is the error, so the overwrite question was skipped and not merely
    // answered.
    ASSERT_EQ(panels(), 1u);
    EXPECT_FALSE(shows(panel(0), overwrite));
    EXPECT_TRUE(shows(panel(0), "Cannot Open File For Output"));
    EXPECT_EQ(is_saved, 0);
}

TEST_F(SaveFile, AfterALoadTheFileExistsSoItAsks)
{
    dir.write("T.TXT", header_channel_no + row_012 + "\r\n");
    ASSERT_EQ(load_table(dir.dos("T.TXT").c_str(), "*.*"), 1);
    keys({yes});
    save_file();
    ASSERT_EQ(panels(), 1u);
    EXPECT_TRUE(shows(panel(0), overwrite));
    // The rewritten file equals the loaded one byte for byte: the header and the one filled row,
    // with no lines for blank channels.
    EXPECT_EQ(dir.read("T.TXT"), header_channel_no + row_012 + "\r\n");
}

class OpenFile : public FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        put_text(24, 0, " F1 Help  F2 Save", 0x70, 0);
        // Read back from the screen rather than taken from the literal, so that later comparisons
        // cover the whole row with its padding.
        hints = fake::row(24);
    }
    std::string hints;
};

TEST_F(OpenFile, ANameInAnyCaseLoadsAndBecomesTheTitle)
{
    InFolder here(dir.path());
    fs::create_directory(dir.path() + "/Tables");
    dir.write("Tables/rep.txt", header_channel_no + row_012 + "\r\n");
    // Both the folder and the file are asked for in another case than they have on disk.
    open_file("tables/Rep.txt");
    EXPECT_EQ(panels(), 0u);
    EXPECT_STREQ(filename, "TABLES/REP.TXT");
    EXPECT_EQ(channel_list[12], row_012);
    // The name has 14 characters and the frame 48 inner cells from column 2, so it starts at 2 +
    // (48 - 14) / 2 = 19.
    EXPECT_EQ(fake::row(1).substr(19, 14), "TABLES/REP.TXT");
    EXPECT_EQ(fake::row(24), hints);
}

TEST_F(OpenFile, AnAbsoluteHostPathLoads)
{
    dir.write("abs.txt", header_channel_no + row_000 + "\r\n");
    std::string upper = dir.path() + "/ABS.TXT";
    // The cast keeps toupper defined for bytes above 127, which a plain char may hold as negative
    // values.
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    open_file((dir.path() + "/abs.TXT").c_str());
    EXPECT_EQ(panels(), 0u);
    EXPECT_EQ(filename, upper);
    EXPECT_EQ(channel_list[0], row_000);
}

TEST_F(OpenFile, UnsavedChangesAreConfirmedFirst)
{
    dir.write("T.TXT", header_channel_no + row_000 + "\r\n");
    std::snprintf(channel_list[12], channel_row_length + 1, "%s", row_012.c_str());
    is_saved = 0;
    keys({no});
    open_file(dir.dos("T.TXT").c_str());
    ASSERT_EQ(panels(), 1u);
    EXPECT_TRUE(shows(panel(0), "Channel Table Not Saved.  Are You Sure?"));
    EXPECT_EQ(channel_list[12], row_012);
    EXPECT_STREQ(filename, "UNTITLED");

    keys({yes});
    open_file(dir.dos("T.TXT").c_str());
    ASSERT_EQ(panels(), 2u);
    EXPECT_EQ(channel_list[0], row_000);
    // Channel 12 is blank again: the file replaces the table and is not merged into it.
    EXPECT_EQ(channel_list[12], blank_row(12));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(OpenFile, AMissingFileLeavesTheBlankTableUntitled)
{
    InFolder here(dir.path());
    std::snprintf(channel_list[12], channel_row_length + 1, "%s", row_012.c_str());
    keys({esc});
    open_file("missing.txt");
    ASSERT_EQ(panels(), 1u);
    EXPECT_TRUE(shows(panel(0), "File Not Found or Cannot Open File"));
    // The row set above is gone although nothing was loaded: a failed open ends with a blank
    // table, not the former one.
    EXPECT_EQ(table_rows(), blank_table());
    EXPECT_STREQ(filename, "UNTITLED");
    EXPECT_EQ(fake::row(24), hints);
}

TEST(IsDirectory, FoldersOnly)
{
    fake::TempDir dir;
    fs::create_directory(dir.path() + "/Sub");
    dir.write("file.txt", "");
    // The folder is Sub on disk and is found as SUB; a plain file and a missing name both give 0.
    EXPECT_EQ(is_directory(dir.dos("SUB").c_str()), 1);
    EXPECT_EQ(is_directory(dir.dos("FILE.TXT").c_str()), 0);
    EXPECT_EQ(is_directory(dir.dos("NONE").c_str()), 0);
    EXPECT_EQ(is_directory("C:\\"), 1);
}

class Title : public FileTest {};

TEST_F(Title, TheNameIsCentredInTheFrame)
{
    struct Case {
        std::string name;
        int column;
        std::string shown;
    };
    // 3 + 50 + 10 = 63 characters, 15 more than the 48 inner cells, so the title keeps the last 48
    // and starts at column 2.
    const std::string deep = "C:\\" + std::string(50, 'D') + "\\TABLE.TXT";
    const Case cases[] = {
        {"UNTITLED", 22, "UNTITLED"},
        {"A|B.TXT", 22, "A|B.TXT"},
        {deep, 2, deep.substr(deep.size() - 48)},
    };
    for (const Case& c : cases) {
        std::snprintf(filename, sizeof filename, "%s", c.name.c_str());
        update_title();
        const std::string top = fake::row(1);
        EXPECT_EQ(top.substr(c.column, c.shown.size()), c.shown) << c.name;
        // The corners are checked for each name, since a title drawn too wide would run over the
        // top ones.
        EXPECT_EQ(fake::ch(1, 1), 0xDA) << c.name;
        EXPECT_EQ(fake::ch(1, 50), 0xB7) << c.name;
        EXPECT_EQ(fake::ch(12, 1), 0xD4) << c.name;
        EXPECT_EQ(fake::ch(12, 50), 0xBC) << c.name;
        EXPECT_EQ(fake::attr(1, c.column), color_data.menu_text_color) << c.name;
        EXPECT_EQ(fake::attr(1, 1), color_data.menu_border_color) << c.name;
    }
    // A shorter name after a longer one leaves no trace of it.
    std::snprintf(filename, sizeof filename, "%s", "X");
    update_title();
    // One character leaves 47 cells: 47 / 2 = 23 go before it and the odd one out goes after it,
    // 24.
    EXPECT_EQ(fake::row(1).substr(2, 48), std::string(23, '\xC4') + "X" + std::string(24, '\xC4'));
}

}  // namespace
