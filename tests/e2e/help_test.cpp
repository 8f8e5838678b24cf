// Online help in a real terminal, as a new user finds it.
#include "tests/e2e/fixture.h"

namespace {

using namespace std::chrono_literals;

const std::string front_title = "chanprog - EEPROM Programmer for Kavrel HX 460/570 Radios";

class HelpInTerminal : public e2e::Terminal {};

TEST_F(HelpInTerminal, FrontChapterLinksSearchAndTheEditorsChapter)
{
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("Printer Port: LPT1")) << t.history();
    t.wait_quiet();
    const std::vector<std::string> main_window = t.screen();
    const e2e::Tmux::CursorState main_cursor = t.cursor();

    // F1: the front chapter, the first link selected; Tab and Enter follow
    // the second, Backspace comes back.
    t.keys({"F1"});
    ASSERT_TRUE(t.wait_for(front_title)) << t.history();
    EXPECT_TRUE(t.wait_for("ZEDIVIRE.HLP"));
    t.keys({"Tab", "Enter"});
    ASSERT_TRUE(t.wait_for("Frequency Steps and Offsets")) << t.history();
    EXPECT_TRUE(t.wait_for("145.0125 with +00.0050")) << t.history();
    t.keys({"BSpace"});
    ASSERT_TRUE(t.wait_for(front_title)) << t.history();

    // F7: the file prompt in the help files' folder; V selects VELA.HLP,
    // Enter opens its front chapter, Backspace comes back.
    t.keys({"F7"});
    ASSERT_TRUE(t.wait_for("SELECT HELP FILE")) << t.history();
    EXPECT_TRUE(t.wait_for("*.HLP")) << t.history();
    t.bytes("v");
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("Using Help")) << t.history();
    EXPECT_TRUE(t.wait_for("VELA.HLP")) << t.history();
    t.keys({"BSpace"});
    ASSERT_TRUE(t.wait_for(front_title)) << t.history();

    // F6: the search finds CTCSS on the page and marks it.
    t.keys({"F6"});
    ASSERT_TRUE(t.wait_for("Search For:")) << t.history();
    t.bytes("CTCSS\r");
    t.wait_quiet();
    EXPECT_NE(t.screen_with_attributes().find("\x1b[34m\x1b[47mCTCSS"), std::string::npos)
        << t.screen_with_attributes();

    // Esc closes every level and puts back exactly what was there.
    t.keys({"Escape"});
    t.wait_quiet();
    EXPECT_EQ(t.screen(), main_window);
    EXPECT_EQ(t.cursor().x, main_cursor.x);
    EXPECT_EQ(t.cursor().y, main_cursor.y);

    // F1 in the editor's frequency field explains the steps.
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("Channel Number: 000")) << t.history();
    t.wait_quiet();
    const std::vector<std::string> editor = t.screen();
    t.keys({"F1"});
    ASSERT_TRUE(t.wait_for("The Channel Editor")) << t.history();
    EXPECT_TRUE(t.wait_for("It must lie on a 5 kHz or a 12.5 kHz")) << t.history();
    t.keys({"Escape"});
    t.wait_quiet();
    EXPECT_EQ(t.screen(), editor);
    t.keys({"Escape"});
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

}  // namespace
