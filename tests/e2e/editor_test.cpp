// The channel editor in a real terminal: a new user edits a channel, saves
// the table and finds the channel again after a restart.
#include "tests/e2e/fixture.h"

namespace {

using e2e::shown;
using namespace std::chrono_literals;

const std::string header = "LCD Display: Channel\r\nProtect: Yes\r\n\r\n"
                           "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";
const std::string row_003 = "  003   \xB3 146.5000  \xB3  00.0000 \xB3 None  \xB3 None ";
const std::string row_012 = "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";

class EditorInTerminal : public e2e::Terminal {};

TEST_F(EditorInTerminal, EditSaveAndRestart)
{
    dir_.write("table.txt", header + row_003 + "\r\n");
    {
        e2e::Tmux& t = start({CHANPROG_PATH, "table.txt"});
        ASSERT_TRUE(t.wait_for("TABLE.TXT")) << t.history();
        // The list starts at channel 000, so twelve Downs reach 012.
        std::vector<std::string> down(12, "Down");
        t.keys(down);
        t.keys({"Enter"});
        ASSERT_TRUE(t.wait_for("Channel Number: 012")) << t.history();
        // Typed, not pasted: the PC's keyboard buffer holds 15 keys.
        t.bytes("145.0125\t");
        t.wait_quiet();
        t.bytes("-0.6000\t");
        // One Down moves the tone from None to Tone, Tab goes on to the CTCSS list, and seven
        // Downs there bring the mark to 88.5.
        t.keys({"Down", "Tab"});
        t.keys(std::vector<std::string>(7, "Down"));
        t.wait_quiet();
        // The offset was typed as -0.6000; it is shown padded to two digits before the point, as
        // the table file has it.
        EXPECT_NE(t.row(16).find("Offset:    -00.6000"), std::string::npos) << t.row(16);
        EXPECT_NE(t.row(21).find(shown("\x10 88.5")), std::string::npos) << t.row(21);
        t.keys({"Enter"});
        ASSERT_TRUE(t.wait_for(shown(row_012))) << t.history();

        t.keys({"F2"});
        ASSERT_TRUE(t.wait_for("File Exists.  Overwrite?")) << t.history();
        t.keys({"y"});
        t.wait_quiet();
        // The new channel follows 003 in the file, and the header and the old row come back
        // unchanged byte for byte.
        EXPECT_EQ(dir_.read("table.txt"), header + row_003 + "\r\n" + row_012 + "\r\n");
        t.bytes("\x1bx");  // saved: leaves without asking
        ASSERT_TRUE(t.wait_exit()) << t.history();
    }
    e2e::Tmux& again = start({CHANPROG_PATH, "table.txt"});
    ASSERT_TRUE(again.wait_for("TABLE.TXT")) << again.history();
    again.keys(std::vector<std::string>(12, "Down"));
    // This is a new process, so the row can only have come from the saved file.
    ASSERT_TRUE(again.wait_for(shown(row_012))) << again.history();
    again.bytes("\x1bx");
    ASSERT_TRUE(again.wait_exit()) << again.history();
}

TEST_F(EditorInTerminal, InvalidFrequencyIsReportedAndEscKeepsTheChannel)
{
    dir_.write("table.txt", header + row_003 + "\r\n");
    e2e::Tmux& t = start({CHANPROG_PATH, "table.txt"});
    ASSERT_TRUE(t.wait_for("TABLE.TXT")) << t.history();
    t.keys({"Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(t.wait_for("Channel Number: 003")) << t.history();
    // 145.0025 MHz is 145002.5 kHz, a multiple of neither 5 (29000.5 steps) nor 12.5 (11600.2
    // steps). The 145.0125 typed in the test above is 11601 steps of 12.5.
    t.bytes("145.0025\t");
    ASSERT_TRUE(t.wait_for("Range: 10.0000-999.9950 in 5/12.5KHz Steps")) << t.history();
    // Space takes the error panel away first, so that the Esc after it reaches the editor.
    t.keys({"Space"});
    t.wait_quiet();
    t.keys({"Escape"});
    // A lone Esc can be told from the start of an Alt key only by waiting, hence the longer quiet
    // time.
    t.wait_quiet(300ms);
    EXPECT_EQ(t.screen_with_attributes().find("Channel Number"), std::string::npos);
    EXPECT_TRUE(t.wait_for(shown(row_003))) << t.history();
    t.bytes("\x1bx");  // nothing changed: leaves without asking
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

TEST_F(EditorInTerminal, PastedTabsOnAnInvalidFrequencyDoNotHoldUpEsc)
{
    dir_.write("table.txt", header + row_003 + "\r\n");
    e2e::Tmux& t = start({CHANPROG_PATH, "table.txt"});
    ASSERT_TRUE(t.wait_for("TABLE.TXT")) << t.history();
    t.keys({"Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(t.wait_for("Channel Number: 003")) << t.history();
    t.bytes("145.0025");
    t.wait_quiet();
    // One Tab raises the error panel and the next one closes it: 15 Tabs make 8 panels and leave
    // the last one open, where 100 would make 50.
    t.bytes(std::string(100, '\t'));
    ASSERT_TRUE(t.wait_for("Range: 10.0000-999.9950 in 5/12.5KHz Steps")) << t.history();
    // The buffer kept 15 Tabs: 8 error panels of a quarter second, then
    // Esc closes the last one and the editor. All 100 would take 12.5 s.
    t.keys({"Escape"});
    t.wait_quiet(300ms);
    t.keys({"Escape"});
    // " F3 Open " is back once the editor has closed. Six seconds leave room for the 2 s of the 8
    // panels but not for the 12.5 s of all 50.
    EXPECT_TRUE(t.wait_for(" F3 Open ", 6s)) << t.history();
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

}  // namespace
