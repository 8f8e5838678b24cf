// chanprog itself in a real terminal.
#include "tests/e2e/fixture.h"
#include "tests/e2e/spawn.h"
#include "tests/support/hostile_text.h"

namespace {

using e2e::shown;

class Chanprog : public e2e::Terminal {};

TEST_F(Chanprog, StartUpScreenThenAltXSaysGoodbye)
{
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("Yes")) << "no start-up screen:\n" << t.history();
    t.wait_quiet();
    const std::vector<std::string> rows = t.screen();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 28), "  File  Radio  Options  Help");
    EXPECT_EQ(rows[24].substr(0, 9), " F1 Help ");
    const std::string all = [&] {
        std::string s;
        for (const std::string& r : rows)
            s += r + "\n";
        return s;
    }();
    for (const char* text : {"EEPROM Programmer Software", "For EEPROM Writer UDL-4", "STATUS", "LPT1", "Channel  ",
                             "Yes", "Alt-X Exit"})
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    EXPECT_NE(all.find(shown("\xC9\xCD\xCD")), std::string::npos) << "the heading's double frame";

    t.bytes("\x1bx");  // Alt-X, as the Esc prefix
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
    const std::string pane = t.history();
    EXPECT_NE(pane.find("Thank-you for using Kavrel products!"), std::string::npos) << pane;
    EXPECT_EQ(pane.find("STATUS"), std::string::npos) << "the full screen is left\n" << pane;
}

// A setting echoed by a start-up error reaches the standard error escaped:
// before the terminal is looked at, and after, in a terminal.
TEST(ChanprogStartUp, ASettingThatWouldDriveTheTerminalIsEscaped)
{
    const e2e::Ran drives = e2e::spawn({CHANPROG_PATH}, {"PATH=/usr/bin:/bin", "CHANPROG_DRIVES=" + fake::hostile});
    EXPECT_EQ(drives.status, 1);
    EXPECT_EQ(drives.err, "chanprog: CHANPROG_DRIVES: \"" + fake::hostile_shown + "\" is not LETTER=FOLDER, such as "
                          "D=/media/usb\n");
}

TEST_F(Chanprog, ATerminalSettingThatWouldDriveItIsEscaped)
{
    struct Case {
        std::string setting;
        std::string said;
    };
    const Case cases[] = {
        {"CHANPROG_ADAPTER=" + fake::hostile,
         "chanprog: CHANPROG_ADAPTER must be mono or colour, not \"" + fake::hostile_shown + "\"\n"},
        {"TERM=" + fake::hostile,
         "chanprog: the terminal type \"" + fake::hostile_shown + "\" is not known here; set TERM to a known type, "
         "such as xterm\n"},
    };
    for (const Case& c : cases) {
        e2e::Tmux& t = start({"sh", "-c", "exec \"$0\" 2>err.log", CHANPROG_PATH}, {c.setting});
        ASSERT_TRUE(t.wait_exit()) << t.history();
        EXPECT_EQ(t.exit_status(), 1);
        EXPECT_EQ(dir_.read("err.log"), c.said);
    }
}

}  // namespace
