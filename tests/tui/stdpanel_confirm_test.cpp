/*
 * Drives the yes-or-no panel with scripted keys and checks its layout, its answer of 1 or 0, its
 * help and what it leaves behind. The snapshots show the panel while it waits for each key, and
 * the calls recorded by the help double show it at the moment help is opened. Most tests open the
 * panel on row 8, which puts the buttons on row 11.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tui/help_recorder.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/stdpanel/confirm.h"
#include "tui/testing.h"

namespace {

using tui_test::start;

constexpr std::uint16_t key_y = 0x1579;
constexpr std::uint16_t key_n = 0x3166;

TEST(ConfirmationPanel, GeometryFollowsTheQuestion)
{
    struct Case {
        std::string question;
        int column;  // of the panel
        int width;
        std::string shown;  // centred on the panel's second row
        int shown_at;
        int buttons;  // the dialog column of Yes
    };
    const std::string long_question(80, 'q');
    // The panel is four columns wider than its question but stays within 27 and 70. Ten characters
    // still get 27, and of eighty only 68 fit between the frames. It is centred on the screen: (80
    // - 27) / 2 = 26. The buttons take 21 columns without the last shadow, hence (27 - 21) / 2 =
    // 3, then 11 and 24.
    const Case cases[] = {
        {"Blank it?!", 26, 27, "Blank it?!", 34, 3},
        {std::string(40, 'a'), 18, 44, std::string(40, 'a'), 20, 11},
        {long_question, 5, 70, std::string(68, 'q'), 6, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        fake::Script& s = start({key_esc});
        const auto before = tui_test::fill_pattern();
        EXPECT_EQ(confirmation_panel(8, c.question.c_str()), 0);
        ASSERT_EQ(s.snapshots.size(), 1u);
        const fake::Snapshot& p = s.snapshots[0];
        const int x = c.column;
        const int right = x + c.width - 1;
        tui_test::expect_frame(p, 8, x, 6, c.width);
        // The cell just right of the frame still has its pattern character, so nothing was drawn
        // beyond the width. The saved screen has two bytes a cell, hence the doubled index.
        EXPECT_EQ(p.ch(8, right + 1), before[2 * (8 * 80 + right + 1)]);
        EXPECT_EQ(p.row(8).substr(x + (c.width - 12) / 2, 12), "CONFIRMATION");
        // Blanks on both sides are part of the check. In the first case these are 7 before the 10
        // characters and 8 after, which fills the inner 25.
        EXPECT_EQ(p.row(9).substr(x + 1, c.width - 2),
                  std::string(c.shown_at - x - 1, ' ') + c.shown +
                      std::string(c.width - 2 - (c.shown_at - x - 1) - c.shown.size(), ' '));
        const int b = x + c.buttons;
        EXPECT_EQ(p.row(11).substr(b, 22), " Yes \xDC  No \xDC Help<F1>\xDC");
        EXPECT_EQ(p.attr(11, b + 1), color_data.menu_highlight_color);  // the focus starts on Yes
        // The first letter of No, which is not focused and so shows its key letter colour: No
        // starts 7 cells after Yes, with a blank in front.
        EXPECT_EQ(p.attr(11, b + 8), color_data.button_key_color);
        EXPECT_EQ(p.cursor_row, 11);
        EXPECT_EQ(p.cursor_column, b);
        EXPECT_EQ(tui_test::cells(), before);
    }
}

TEST(ConfirmationPanel, AnswersByKey)
{
    struct Case {
        std::vector<std::uint16_t> keys;
        int answer;
    };
    // Yes and No end the panel when pressed, but Help does not: the panel goes on with the next
    // key and the focus stays where it was.
    const Case cases[] = {
        {{key_esc}, 0},
        {{key_y}, 1},
        {{key_n}, 0},
        {{key_alt_y}, 1},
        {{key_space}, 1},                                                         // Yes pressed
        {{key_tab, key_enter}, 0},                                                // No pressed
        {{key_tab, key_y}, 1},                                                    // typed on No
        {{key_grey_right, key_grey_right, key_grey_right, key_keypad_enter}, 1},  // Help wraps to Yes
        {{key_shift_tab, key_up, key_space}, 0},                                  // Yes wraps to Help, then No
        {{key_left, key_enter, key_down, key_space}, 1},                          // Help pressed, then on to Yes
        {{0x0231 /* 1 */, key_f10, key_del, key_n}, 0},                           // keys of no meaning are ignored
    };
    for (const Case& c : cases) {
        fake::Script& s = start();
        s.keys = c.keys;
        const auto before = tui_test::fill_pattern();
        EXPECT_EQ(confirmation_panel(8, "Channel Table Not Saved.  Are You Sure?"), c.answer) << std::hex << c.keys[0];
        EXPECT_EQ(s.next, c.keys.size());
        EXPECT_EQ(tui_test::cells(), before);
        EXPECT_EQ(dialog_level, 0);
        EXPECT_EQ(critical_key_count, 0);
    }
}

TEST(ConfirmationPanel, FocusFollowsTheArrowsAcrossTheThreeButtons)
{
    fake::Script& s = start({key_tab, key_tab, key_tab, key_shift_tab, key_esc});
    confirmation_panel(8, "Blank Channel?");
    // Blank Channel? (14 characters): 27 columns from 26, buttons from 29.
    const int columns[] = {29, 36, 42, 29, 42};
    ASSERT_EQ(s.snapshots.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.snapshots[i].cursor_column, columns[i]) << i;
        EXPECT_EQ(s.snapshots[i].attr(11, columns[i] + 1), color_data.menu_highlight_color) << i;
    }
}

TEST(ConfirmationPanel, HelpSearchesAQuestionUpToItsNumber)
{
    struct Case {
        const char* question;
        const char* link;
    };
    // The question is cut at its first digit, so one help entry serves every channel number. The
    // blank before the number stays in the link, and a question that starts with a digit leaves
    // only the file part.
    const Case cases[] = {{"Replace Channel 012?", "CONFIRM%Replace Channel "},
                          {"7 Channels?", "CONFIRM%"},
                          {"Blank Channel?", "CONFIRM%Blank Channel?"}};
    for (const Case& c : cases) {
        start({key_f1, key_esc});
        tui_test::record_help_calls();
        EXPECT_EQ(confirmation_panel(8, c.question), 0);
        // The record has to start empty for each case, or this count would fail from the second
        // one on.
        ASSERT_EQ(tui_test::help_calls.size(), 1u) << c.question;
        EXPECT_EQ(tui_test::help_calls[0].link, c.link);
    }
}

TEST(ConfirmationPanel, HelpOpensTheQuestionInConfirmAndKeepsTheFocus)
{
    // F1 on No, then Space on Help; the Help button is at screen column 42.
    fake::Script& s = start({key_tab, key_f1, key_tab, key_space, key_esc});
    tui_test::record_help_calls();
    EXPECT_EQ(confirmation_panel(8, "Blank Channel?"), 0);
    ASSERT_EQ(s.snapshots.size(), 5u);
    ASSERT_EQ(tui_test::help_calls.size(), 2u);
    // Both ways of asking for help show the same picture, with the Help button pushed and
    // highlighted, even though F1 was typed while No had the focus.
    for (const tui_test::HelpCall& call : tui_test::help_calls) {
        EXPECT_EQ(call.link, "CONFIRM%Blank Channel?");
        EXPECT_EQ(call.screen.row(11).substr(42, 9), " Help<F1>");  // pushed: one cell to the right
        EXPECT_EQ(call.screen.attr(11, 43), color_data.menu_highlight_color);
    }
    // Snapshot 1 was taken before F1 and snapshot 2 after help closed. Equal cells mean that the
    // button was released and the highlight went back to No, in column 29 + 7 = 36.
    EXPECT_EQ(s.snapshots[2].cells, s.snapshots[1].cells);
    EXPECT_EQ(s.snapshots[2].cursor_column, 36);
    EXPECT_EQ(s.snapshots[4].row(11).substr(42, 9), "Help<F1>\xDC");
    EXPECT_EQ(s.snapshots[4].cursor_column, 42);
}

TEST(ConfirmationPanel, NestsInADialogAndGivesItsKeysBack)
{
    start({key_esc});
    const unsigned outer[] = {key_enter, key_f2};
    Dialog d = create_dialog(2, 2, 10, 30, "Outer", outer, 2);
    confirmation_panel(8, "Blank Channel?");
    // Only the outer dialog is left open, and its two critical keys are back in place of those the
    // panel used.
    EXPECT_EQ(dialog_level, 1);
    ASSERT_EQ(critical_key_count, 2);
    EXPECT_EQ(critical_key_list[1], key_f2);
    remove_dialog(d);
}

TEST(ConfirmationPanel, CopyFailureNamesTheModule)
{
    fake::Script& s = start({key_enter});
    // Armed right before the call, so the first allocation the panel makes is the one that fails.
    tcua_fail_allocation(1);
    EXPECT_THROW(confirmation_panel(8, "Blank Channel?"), fake::Halted);
    EXPECT_NE(s.console_text.find("Standard Panel Library Assertion Failed"), std::string::npos);
    EXPECT_NE(s.console_text.find("Module: confirm, Line: "), std::string::npos);
}

TEST(ConfirmationPanel, KeyStormAlwaysRestoresTheScreen)
{
    fake::Script& s = start();
    const auto before = tui_test::fill_pattern();
    int answer = 0;
    const int panels = tui_test::key_storm(
        s, tui_test::storm_keys(99, 5000, {key_esc}),  // Esc ends the last panel
        [&](int) { answer = confirmation_panel(8, "Channel Table Not Saved.  Are You Sure?"); },
        [&](int) {
            EXPECT_TRUE(answer == 0 || answer == 1);
            // The pattern is drawn once, before the storm, so damage left by any panel would still
            // show after the later ones.
            ASSERT_EQ(tui_test::cells(), before);
            ASSERT_EQ(dialog_level, 0);
        });
    // Makes sure that the storm really closed and reopened the panel many times.
    EXPECT_GT(panels, 100);
}

}  // namespace
