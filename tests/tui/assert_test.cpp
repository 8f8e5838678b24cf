/*
 * Tests how a failed library assertion is reported and that it ends the program with status 3.
 * Before init_tcua has succeeded, the report is plain console text; afterwards a panel waits for a
 * key and the same text follows on the console. Each case boots a fresh PC, since the script it
 * checks gathers console text, bells, waits and snapshots from that boot on. Allocation failures
 * are armed just before the call that should hit them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/halted.h"
#include "tests/tui/screen_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/testing.h"

namespace {

// The 21 spaces are the width of "Unrecoverable Error: ", so Module stands under the opening quote
// of the banner.
std::string plain_lines(const std::string& banner, const std::string& module, int line)
{
    return "Unrecoverable Error: \"" + banner + " Assertion Failed\"\n" + std::string(21, ' ') + "Module: " + module +
           ", Line: " + std::to_string(line) + "\n";
}

TEST(Assertion, BeforeInitPrintsPlainText)
{
    struct Case {
        const char* module;
        const char* shown;
    };
    // The module is shown without its folders, split at either slash, and in lower case. An
    // extension stays, and a path ending in a backslash leaves an empty name.
    const Case cases[] = {
        {"WINDOW", "window"},
        {"C:\\TCUA\\SRC\\DIALOG.C", "dialog.c"},
        {"src/Misc.cpp", "misc.cpp"},
        {"TRAIL\\", ""},
    };
    for (const Case& c : cases) {
        fake::Script& s = fake::boot();
        // The screen is filled first, so that the blank row checked below shows it was really
        // cleared.
        tui_test::fill_pattern();
        EXPECT_EQ(fake::halted_status([&] { tcua_assertfail(help_banner, c.module, 182); }), 3);
        EXPECT_TRUE(s.console_cleared);
        EXPECT_EQ(s.console_text, plain_lines("Help System", c.shown, 182));
        EXPECT_EQ(fake::row(0), std::string(80, ' '));
        EXPECT_EQ(s.bells, 0);
        // A snapshot is taken at each blocking key wait, so none means the plain report did not
        // stop for a key.
        EXPECT_TRUE(s.snapshots.empty());
    }
}

TEST(Assertion, ReserveFailureInInitIsPlain)
{
    fake::Script& s = fake::boot();
    // Armed before init_tcua, so the first allocation inside it fails, while screen is still null
    // and no panel can be drawn.
    tcua_fail_allocation(1);
    EXPECT_EQ(fake::halted_status([] { init_tcua(2, 0); }), 3);
    EXPECT_EQ(screen, nullptr);
    // The comparison stops before the line number, which would change with any edit to the module.
    const std::string start = "Unrecoverable Error: \"TESSARO SAA/CUA Library Assertion Failed\"\n" +
                              std::string(21, ' ') + "Module: init, Line: ";
    EXPECT_EQ(s.console_text.substr(0, start.size()), start);
}

TEST(Assertion, PanelOnTheScreen)
{
    // One key allows one wait. A second would throw OutOfKeys, which halted_status does not catch.
    fake::Script& s = fake::boot({key_enter});
    init_tcua(0, 0);
    // The opening animation has waits of its own, which would add to the sleeps counted below.
    exploding_boxes = 0;
    EXPECT_EQ(fake::halted_status([] { tcua_assertfail(tcua_banner, "C:\\APP\\CHANNEL", 57); }), 3);
    ASSERT_EQ(s.snapshots.size(), 1u);
    const fake::Snapshot& shot = s.snapshots[0];
    // The panel is 40 columns wide, from 19 to 58: 19 + 40 + 21 fills the row of 80.
    const std::string left(19, ' '), right(21, ' ');
    EXPECT_EQ(shot.row(8),
              left + "\xDA" + std::string(12, '\xC4') + "SYSTEM MESSAGE" + std::string(12, '\xC4') + "\xB7" + right);
    EXPECT_EQ(shot.row(9),
              left + "\xB3" + std::string(9, ' ') + "Unrecoverable Error" + std::string(10, ' ') + "\xBA" + right);
    // Wider than the panel: centring starts it left of the frame.
    EXPECT_EQ(shot.row(10),
              std::string(18, ' ') + "\"TESSARO SAA/CUA Library Assertion Failed\"" + std::string(20, ' '));
    EXPECT_EQ(shot.row(11), left + "\xB3" + std::string(38, ' ') + "\xBA" + right);
    EXPECT_EQ(shot.row(12),
              left + "\xB3" + std::string(6, ' ') + "Module: channel, Line: 57" + std::string(7, ' ') + "\xBA" + right);
    EXPECT_EQ(shot.row(14), left + "\xD4" + std::string(38, '\xCD') + "\xBC" + right);
    EXPECT_EQ(shot.attr(8, 35), color_data.menu_border_color);
    EXPECT_EQ(shot.attr(9, 30), color_data.menu_text_color);
    // Row 15 lies just below the bottom border in row 14, so this cell belongs to the shadow.
    EXPECT_EQ(shot.attr(15, 58), color_data.shadow_color);
    EXPECT_EQ(shot.cursor_shape, 0x2000);
    // One bell for the four tones; every tone and pause still takes its time.
    EXPECT_EQ(s.bells, 1);
    // Four tones and four pauses of 100 ms each make eight waits.
    EXPECT_EQ(s.sleeps, std::vector<unsigned>(8, 100));
    EXPECT_EQ(tcua_assertfail_heapspace, nullptr);
    // The console gets the report as well, but here the screen is not cleared first.
    EXPECT_EQ(s.console_text, plain_lines(tcua_banner, "channel", 57));
    EXPECT_FALSE(s.console_cleared);
    EXPECT_EQ(fake::row(12), shot.row(12));  // the message stays on the screen
}

// Without the tones, the two 10 ms waits of the animation are the only ones left.
TEST(Assertion, QuietWithoutBeepErrorsAndAnimatedWithExplodingBoxes)
{
    fake::Script& s = fake::boot({key_esc});
    init_tcua(0, 0);
    beep_errors = 0;
    EXPECT_EQ(fake::halted_status([] { tcua_assertfail(stdpanel_banner, "CONFIRM", 3); }), 3);
    EXPECT_EQ(s.bells, 0);
    EXPECT_EQ(s.sleeps, (std::vector<unsigned>{10, 10}));
    // The quoted text is 41 characters, one more than the panel is wide, so it starts on the left
    // frame column and ends one past the right.
    EXPECT_EQ(s.snapshots.at(0).row(10).substr(19, 41), "\"Standard Panel Library Assertion Failed\"");
}

// Each case makes the next allocation fail inside a different call and expects the panel and the
// console to name the module at fault.
TEST(Assertion, AllocationFailuresNameTheirModule)
{
    struct Case {
        std::function<void()> run;
        const char* module;
    };
    const unsigned keys[] = {key_esc};
    const Case cases[] = {
        {[] { create_window(2, 2, 5, 10, 0x70, 0x1F, 0x70, "", 1, 3, 1, 0, 1); }, "window"},
        {[] { get_screen(0, 0, 25, 80); }, "window"},
        {[&] { create_dialog(2, 2, 5, 10, "", keys, 1); }, "dialog"},
        {[&] { set_critical_key_list(keys, 1); }, "misc"},
    };
    for (const Case& c : cases) {
        fake::Script& s = fake::boot({key_enter});
        init_tcua(0, 0);
        exploding_boxes = 0;
        tui_test::fill_pattern();
        // Armed after init_tcua, whose own allocations would otherwise use up the count.
        tcua_fail_allocation(1);
        EXPECT_EQ(fake::halted_status(c.run), 3) << c.module;
        ASSERT_EQ(s.snapshots.size(), 1u) << c.module;
        const std::string shown = "Module: " + std::string(c.module) + ", Line: ";
        EXPECT_NE(s.snapshots[0].row(12).find(shown), std::string::npos) << s.snapshots[0].row(12);
        EXPECT_NE(s.console_text.find(shown), std::string::npos) << c.module;
    }
}

// With a count of 3, the first two calls must succeed and only the third may end the program.
TEST(Assertion, OnlyTheCountedAllocationFails)
{
    fake::Script& s = fake::boot({key_enter});
    init_tcua(0, 0);
    exploding_boxes = 0;
    tcua_fail_allocation(3);
    screen_element* a = get_screen(0, 0, 1, 1);
    screen_element* b = get_screen(0, 0, 1, 1);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    std::free(a);
    std::free(b);
    // Still no key wait, so neither of the first two calls raised the panel.
    EXPECT_TRUE(s.snapshots.empty());
    // Should the call return after all, the block is freed and halted_status reports -1 with a
    // test failure.
    EXPECT_EQ(fake::halted_status([] { std::free(get_screen(0, 0, 1, 1)); }), 3);
    EXPECT_EQ(s.snapshots.size(), 1u);
}

}  // namespace
