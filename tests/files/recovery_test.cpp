/*
 * Checks what save_recovery_file leaves on disk and says on the standard error when the program
 * holds an unsaved channel table. The set-up fills row 12 of the global table, marks it unsaved
 * and names a file in the test's folder. Each test then changes those globals or the folder, calls
 * recover() and compares the message and the files. An empty message stands for a table that did
 * not need keeping.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/settings.h"
#include "channel/history.h"
#include "files/file.h"
#include "files/recovery.h"
#include "tests/files/file_fixture.h"
#include "tests/support/hostile_text.h"

namespace fs = std::filesystem;

namespace {

using namespace files_test;

class Recovery : public FileTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values below are the ones that hold when a test
        // starts.
        FileTest::SetUp();
        std::snprintf(filename, sizeof filename, "%s", dir.dos("TABLE.TXT").c_str());
        std::snprintf(channel_list[12], channel_row_length + 1, "%s", row_012.c_str());
        write_protect = 2;
        is_saved = 0;
    }

    // Runs save_recovery_file; what it said on the standard error.
    std::string recover()
    {
        const std::string log = dir.path() + "/stderr.log";
        // The descriptor itself is redirected, so text is caught whichever way the code writes to
        // the standard error. The duplicate is what brings the real one back.
        const int saved = dup(STDERR_FILENO);
        const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
        save_recovery_file();
        // Restored before anything is compared, so later output does not end up in the log.
        dup2(saved, STDERR_FILENO);
        close(saved);
        std::string said = dir.read("stderr.log");
        fs::remove(log);
        return said;
    }

    // The file expected for the row set above: the header and that one row, since blank channels
    // leave no line.
    const std::string table = header_channel_no + row_012 + "\r\n";
};

// The table as the history leaves it after each step: kept exactly when
// the step does not lead back to the saved state.
TEST_F(Recovery, AfterUndoAndRedoTheTableIsKeptOnlyAwayFromTheSavedState)
{
    TableHistory history;
    is_saved = 1;
    start_history(history);
    // follow_command is given the rows as they were, so the copy has to be taken before the edit.
    const TableRows before = table_copy();
    format_blank_channel(channel_list[12], 12);
    std::snprintf(channel_list[0], channel_row_length + 1, "%s", row_000.c_str());
    // The edit writes straight into the table, so the flag has to be cleared by hand.
    is_saved = 0;
    follow_command(history, before, 1, TableUse::edits);

    ASSERT_TRUE(undo_change(history));
    EXPECT_EQ(recover(), "");
    EXPECT_FALSE(fs::exists(dir.path() + "/TABLE.TXT.SAVE"));
    ASSERT_TRUE(redo_change(history));
    recover();
    // Row 0 without row 12 shows that the redone table was kept, not the one before the edit.
    EXPECT_EQ(dir.read("TABLE.TXT.SAVE"), header_channel_no + row_000 + "\r\n");
}

TEST_F(Recovery, AnUnsavedTableIsKeptBesideItsFile)
{
    dir.write("TABLE.TXT", "the old file");
    EXPECT_EQ(recover(), "chanprog: the unsaved channel table is kept in " + dir.path() + "/TABLE.TXT.SAVE\n");
    EXPECT_EQ(dir.read("TABLE.TXT.SAVE"), table);
    EXPECT_EQ(dir.read("TABLE.TXT"), "the old file");
    // Keeping a copy does not count as saving, so the table stays marked as changed.
    EXPECT_EQ(is_saved, 0);
    EXPECT_EQ(panels(), 0u) << "nothing is asked";
}

TEST_F(Recovery, ATakenNameIsNeverOverwritten)
{
    dir.write("TABLE.TXT.SAVE", "earlier");
    // Lower case on purpose: a name counts as taken whatever its case. With .SAVE and .save.1 both
    // taken, .SAVE.2 is the first one free.
    dir.write("table.txt.save.1", "earlier too");
    EXPECT_EQ(recover(), "chanprog: the unsaved channel table is kept in " + dir.path() + "/TABLE.TXT.SAVE.2\n");
    EXPECT_EQ(dir.read("TABLE.TXT.SAVE.2"), table);
    EXPECT_EQ(dir.read("TABLE.TXT.SAVE"), "earlier");
    EXPECT_EQ(dir.read("table.txt.save.1"), "earlier too");
}

TEST_F(Recovery, ASavedOrBlankTableLeavesNothing)
{
    is_saved = 1;
    EXPECT_EQ(recover(), "");
    new_channel_list();
    // Cleared after the table is emptied, so only its blankness can explain the second silence.
    is_saved = 0;
    EXPECT_EQ(recover(), "");
    EXPECT_FALSE(fs::exists(dir.path() + "/TABLE.TXT.SAVE"));
}

TEST_F(Recovery, AFolderThatTakesNoFileIsSaid)
{
    // NONE is never created, so no file can be opened in it.
    std::snprintf(filename, sizeof filename, "%s", dir.dos("NONE\\TABLE.TXT").c_str());
    EXPECT_EQ(recover(),
              "chanprog: the unsaved channel table could not be kept in " + dir.path() + "/NONE/TABLE.TXT.SAVE\n");
}

TEST_F(Recovery, AFolderNameThatWouldDriveTheTerminalIsEscaped)
{
    // The folder carries the raw bytes on disk. Only the message escapes them, so the kept file is
    // read back under the raw name.
    fs::create_directory(dir.path() + "/" + fake::hostile);
    std::snprintf(filename, sizeof filename, "%s", dir.dos(fake::hostile + "\\TABLE.TXT").c_str());
    const std::string said = recover();
    EXPECT_EQ(said, "chanprog: the unsaved channel table is kept in " + dir.path() + "/" + fake::hostile_shown +
                        "/TABLE.TXT.SAVE\n");
    EXPECT_EQ(fake::first_raw_byte(said), -1) << said;
    EXPECT_EQ(dir.read(fake::hostile + "/TABLE.TXT.SAVE"), table);
}

}  // namespace
