// chanprog itself in a real terminal.
#include "tests/e2e/fixture.h"

namespace {

using e2e::shown;

class Chanprog : public e2e::Terminal {};

TEST_F(Chanprog, StartUpScreenThenAltXSaysGoodbye)
{
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("Yes")) << "no start-up screen:\n" << t.history();
    // "Yes" can arrive before the rest of the screen, so the snapshot below waits until the output
    // has stopped.
    t.wait_quiet();
    const std::vector<std::string> rows = t.screen();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 28), "  File  Radio  Options  Help");
    EXPECT_EQ(rows[24].substr(0, 9), " F1 Help ");
    // The rows are joined with line ends, so that no text is found across the seam of two rows and
    // a failure prints the screen as it stood.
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
    // Taken only after the exit: by then the farewell must be in the pane and the STATUS box gone
    // from it.
    const std::string pane = t.history();
    EXPECT_NE(pane.find("Thank-you for using Kavrel products!"), std::string::npos) << pane;
    EXPECT_EQ(pane.find("STATUS"), std::string::npos) << "the full screen is left\n" << pane;
}

}  // namespace
