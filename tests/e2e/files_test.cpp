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

}  // namespace
