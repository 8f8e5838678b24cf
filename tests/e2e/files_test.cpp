// chanprog with a channel table named on its command line, in a real terminal.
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

TEST_F(ChanprogFiles, AMissingFileIsReportedAndTheTableStaysUntitled)
{
    e2e::Tmux& t = start({CHANPROG_PATH, "missing.txt"});
    ASSERT_TRUE(t.wait_for("File Not Found or Cannot Open File")) << t.history();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

}  // namespace
