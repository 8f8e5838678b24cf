// chanprog with a channel table named on its command line, in a real terminal.
#include <sys/stat.h>

#include <filesystem>

#include "tests/e2e/fixture.h"

namespace {

using e2e::shown;

const std::string table = "LCD Display: Frequency\r\nProtect: No\r\n\r\n"
                          "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n"
                          "  003   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5\r\n";

class ChanprogFiles : public e2e::Terminal {};

TEST_F(ChanprogFiles, LoadsTheNamedFileAndSavesItWithF2)
{
    dir_.write("repeaters.txt", table);
    e2e::Tmux& t = start({CHANPROG_PATH, "Repeaters.TXT"});
    ASSERT_TRUE(t.wait_for("REPEATERS.TXT")) << t.history();
    ASSERT_TRUE(t.wait_for(shown("145.0125  \xB3 -00.6000"))) << t.history();
    EXPECT_NE(t.row(7).find("LCD Display: Frequency"), std::string::npos) << t.row(7);

    t.keys({"F2"});
    ASSERT_TRUE(t.wait_for("File Exists.  Overwrite?")) << t.history();
    t.keys({"y"});
    t.wait_quiet();
    EXPECT_EQ(dir_.read("repeaters.txt"), table);

    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// F2 then saves the table as a new file, UNTITLED, made as the user's umask says.
TEST_F(ChanprogFiles, AMissingFileIsReportedAndTheTableStaysUntitled)
{
    ::umask(027);
    e2e::Tmux& t = start({CHANPROG_PATH, "missing.txt"});
    ASSERT_TRUE(t.wait_for("File Not Found or Cannot Open File")) << t.history();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.keys({"F2"});
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
    EXPECT_EQ(dir_.read("UNTITLED").substr(0, 22), "LCD Display: Channel\r\n");
    EXPECT_EQ(std::filesystem::status(dir_.path() + "/UNTITLED").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// As a new user would: F3, into a folder of tables with the arrow keys,
// one chosen, loaded and named in the title; Save as... to a new name in
// lower case, onto an existing file, onto a folder.
TEST_F(ChanprogFiles, OpenAndSaveAsThroughTheFilePrompt)
{
    std::filesystem::create_directory(dir_.path() + "/Tables");
    dir_.write("Tables/club.tab", table);
    dir_.write("Tables/rep.tab", table);
    std::filesystem::create_directory(dir_.path() + "/Sub");
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();

    t.keys({"F3"});
    ASSERT_TRUE(t.wait_for("OPEN FILE")) << t.history();
    ASSERT_TRUE(t.wait_for("Tables\\")) << t.history();
    t.keys({"M-d", "Down", "Down", "Enter"});  // ..\, Sub\, Tables\ .
    ASSERT_TRUE(t.wait_for("rep.tab")) << t.history();
    t.keys({"BTab", "Right", "Enter"});
    ASSERT_TRUE(t.wait_for("TABLES\\REP.TAB")) << t.history();
    ASSERT_TRUE(t.wait_for(shown("145.0125  \xB3 -00.6000"))) << t.history();

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.keys({"new.tab", "Enter"});
    ASSERT_TRUE(t.wait_for(shown("\xC4NEW.TAB\xC4"))) << t.history();
    t.wait_quiet();
    EXPECT_EQ(dir_.read("NEW.TAB"), table);

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.keys({"new.tab", "Enter"});
    ASSERT_TRUE(t.wait_for("File Exists.  Overwrite?")) << t.history();
    t.keys({"y"});
    t.wait_quiet();
    EXPECT_EQ(dir_.read("NEW.TAB"), table);

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.keys({"sub", "Enter"});
    ASSERT_TRUE(t.wait_for("Cannot Open File For Output")) << t.history();
    t.keys({"Enter"});
    t.wait_quiet();
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() + "/Sub"));
    EXPECT_NE(t.row(1).find("NEW.TAB"), std::string::npos) << t.row(1);

    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

TEST_F(ChanprogFiles, ASecondDriveIsListedAndEntered)
{
    fake::TempDir usb;
    usb.write("stick.tab", table);
    e2e::Tmux& t = start({CHANPROG_PATH}, {"CHANPROG_DRIVES=D=" + usb.path()});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.keys({"F3"});
    ASSERT_TRUE(t.wait_for("D:")) << t.history();
    t.keys({"M-d", "End", "Enter"});
    ASSERT_TRUE(t.wait_for("D:\\*.*")) << t.history();
    ASSERT_TRUE(t.wait_for("stick.tab")) << t.history();
    t.keys({"Escape"});
    t.wait_quiet();
    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

TEST_F(ChanprogFiles, AMalformedDriveSettingIsRefusedBeforeTheScreenIsTaken)
{
    e2e::Tmux& t = start({CHANPROG_PATH}, {"CHANPROG_DRIVES=D:/media/usb"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 1);
    EXPECT_NE(t.history().find("chanprog: CHANPROG_DRIVES: \"D:/media/usb\" is not LETTER=FOLDER"), std::string::npos)
        << t.history();
}

}  // namespace
