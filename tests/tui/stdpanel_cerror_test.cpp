/*
 * Checks the panel that answers DOS critical errors by installing it as the handler, raising
 * errors through dos::critical_error and comparing the answer with the scripted keys. What the
 * user saw is read from the snapshots, since the panel is gone by the time the call returns. Other
 * tests look at what has to survive the panel: the screen, the cursor and the dialog underneath.
 * With no action allowed the call does not return but halts the program, which the fake PC reports
 * as an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/critical.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/stdpanel/error.h"

namespace {

using tui_test::start;

constexpr unsigned all = dos::allow_ignore | dos::allow_retry | dos::allow_fail;
// The fifth row of a panel that starts on row 8 and is 7 rows high.
constexpr int button_row = 12;
// A key is the scan code in the high byte and the character in the low one: 0x17 and 0x69, a small
// i.
constexpr std::uint16_t key_i = 0x1769;
constexpr std::uint16_t key_r = 0x1372;

// Takes the keys by value, so a caller can pass a case's list and still compare its size with the
// number of keys read.
fake::Script& start_panel(std::vector<std::uint16_t> keys)
{
    fake::Script& s = start();
    s.keys = std::move(keys);
    dos::harderr(cerror_panel);
    return s;
}

// The row of the text inside the panel, without the blanks around it.
std::string panel_text(const fake::Snapshot& p, int y)
{
    // The panel spans columns 19 to 58, and its frame takes the outermost two, which leaves 38
    // columns from 20.
    const std::string inside = p.row(y).substr(20, 38);
    const auto first = inside.find_first_not_of(' ');
    // A row of blanks has no first character to cut from, and gives an empty string.
    return first == std::string::npos ? "" : inside.substr(first, inside.find_last_not_of(' ') - first + 1);
}

TEST(CriticalErrorPanel, OffersTheButtonsOfTheAllowedActions)
{
    struct Case {
        unsigned allowed;
        const char* buttons;  // columns 23 to 53 of the button row
        int focus;            // column of the focused button
        int answer;           // Space on it
    };
    // Each button keeps its own column, 23, 33 or 42, and one that is not allowed leaves blanks
    // instead of closing the gap. The focus starts on the leftmost button offered, so Space gives
    // Ignore when it is there, otherwise Retry, and Cancel only when it stands alone.
    const Case cases[] = {
        {all, " Ignore \xDC  Retry \xDC Cancel<ESC>\xDC", 23, dos::answer_ignore},
        {dos::allow_ignore | dos::allow_retry, " Ignore \xDC  Retry \xDC             ", 23, dos::answer_ignore},
        {dos::allow_ignore | dos::allow_fail, " Ignore \xDC          Cancel<ESC>\xDC", 23, dos::answer_ignore},
        {dos::allow_retry | dos::allow_fail, "           Retry \xDC Cancel<ESC>\xDC", 33, dos::answer_retry},
        {dos::allow_ignore, " Ignore \xDC                      ", 23, dos::answer_ignore},
        {dos::allow_retry, "           Retry \xDC             ", 33, dos::answer_retry},
        {dos::allow_fail, "                   Cancel<ESC>\xDC", 42, dos::answer_fail},
    };
    for (const Case& c : cases) {
        fake::Script& s = start_panel({key_space});
        EXPECT_EQ(dos::critical_error(2, c.allowed), c.answer) << std::hex << c.allowed;
        ASSERT_EQ(s.snapshots.size(), 1u);
        const fake::Snapshot& p = s.snapshots[0];
        EXPECT_EQ(p.row(button_row).substr(23, 31), c.buttons) << std::hex << c.allowed;
        // One cell into the button, because the cell at its own column can be a blank, as in "
        // Ignore ".
        EXPECT_EQ(p.attr(button_row, c.focus + 1), color_data.menu_highlight_color) << std::hex << c.allowed;
        EXPECT_EQ(p.cursor_row, button_row);
        EXPECT_EQ(p.cursor_column, c.focus);
    }
}

TEST(CriticalErrorPanel, DriveNotReadyWithRetryAndFail)
{
    fake::Script& s = start_panel({key_esc});
    EXPECT_EQ(dos::critical_error(2, dos::allow_retry | dos::allow_fail), dos::answer_fail);
    const fake::Snapshot& p = s.snapshots[0];
    tui_test::expect_frame(p, 8, 19, 7, 40);
    // Centred on the panel: 14 characters in 40 columns start at 19 + 13 = 32. The next two rows
    // hold 17 characters within the inner 38 and start at 20 + 10 = 30.
    EXPECT_EQ(p.row(8).substr(32, 14), "SYSTEM MESSAGE");
    EXPECT_EQ(p.row(9).substr(30, 17), "Critical Error #2");
    EXPECT_EQ(p.row(10).substr(30, 17), "\"Drive Not Ready\"");
    EXPECT_EQ(p.attr(button_row, 34), color_data.menu_highlight_color);  // Retry
    EXPECT_EQ(p.cursor_shape, video_data[0].insert_cursor);

    start_panel({key_space});
    EXPECT_EQ(dos::critical_error(2, dos::allow_retry | dos::allow_fail), dos::answer_retry);
}

TEST(CriticalErrorPanel, MessagesByCode)
{
    const char* known[] = {"Write Protect",        "Unknown Unit",         "Drive Not Ready", "Unknown Command",
                           "Data Error (Bad CRC)", "Bad Request Length",   "Seek Error",      "Unknown Media Type",
                           "Sector Not Found",     "Printer Out Of Paper", "Write Fault",     "Read Fault",
                           "General Failure"};
    // Code 13 is the first without a message, so the loop runs one past the table to cover the
    // boundary. The order of the names is the order of the codes.
    for (int code = 0; code <= 13; ++code) {
        fake::Script& s = start_panel({key_esc});
        dos::critical_error(code, dos::allow_fail);
        const std::string expected = code <= 12 ? "\"" + std::string(known[code]) + "\"" : "(no message available)";
        EXPECT_EQ(panel_text(s.snapshots[0], 9), "Critical Error #" + std::to_string(code));
        EXPECT_EQ(panel_text(s.snapshots[0], 10), expected) << code;
    }
    // Codes far outside the table must get the same fallback as 13.
    for (int code : {20, 255}) {
        fake::Script& s = start_panel({key_esc});
        dos::critical_error(code, dos::allow_fail);
        EXPECT_EQ(panel_text(s.snapshots[0], 10), "(no message available)") << code;
    }
}

TEST(CriticalErrorPanel, AnswersByKey)
{
    struct Case {
        unsigned allowed;
        std::vector<std::uint16_t> keys;
        int answer;
    };
    // The focus moves only among the buttons offered: with Ignore and Fail, one Tab goes straight
    // to Cancel, and with Retry alone it stays put. A letter or Esc whose action is not allowed
    // does nothing, so the panel waits for the next key. Two steps back from Ignore pass Cancel
    // and reach Retry.
    const Case cases[] = {
        {all, {key_esc}, dos::answer_fail},
        {all, {key_r}, dos::answer_retry},
        {all, {key_alt_r}, dos::answer_retry},
        {all, {key_i}, dos::answer_ignore},
        {all, {key_tab, key_enter}, dos::answer_retry},
        {all, {key_tab, key_tab, key_space}, dos::answer_fail},
        {all, {key_tab, key_tab, key_tab, key_keypad_enter}, dos::answer_ignore},  // Cancel wraps to Ignore
        {all, {key_shift_tab, key_space}, dos::answer_fail},                       // Ignore wraps to Cancel
        {all, {key_grey_right, key_space}, dos::answer_retry},
        {all, {key_down, key_space}, dos::answer_retry},
        {all, {key_left, key_space}, dos::answer_fail},
        {all, {key_grey_up, key_grey_up, key_space}, dos::answer_retry},
        {dos::allow_retry | dos::allow_fail, {key_i, key_alt_i, key_space}, dos::answer_retry},
        {dos::allow_retry | dos::allow_fail, {key_tab, key_tab, key_space}, dos::answer_retry},
        {dos::allow_ignore | dos::allow_fail, {key_tab, key_space}, dos::answer_fail},  // Retry is skipped
        {dos::allow_ignore | dos::allow_retry, {key_esc, key_f1, key_r}, dos::answer_retry},
        {dos::allow_retry, {key_tab, key_shift_tab, key_esc, key_i, key_enter}, dos::answer_retry},
    };
    for (const Case& c : cases) {
        fake::Script& s = start_panel(c.keys);
        EXPECT_EQ(dos::critical_error(12, c.allowed), c.answer) << std::hex << c.allowed << " " << c.keys[0];
        // Shows that ignored keys were read and passed over, and that the panel closed on the last
        // key rather than on an earlier one.
        EXPECT_EQ(s.next, c.keys.size()) << std::hex << c.allowed << " " << c.keys[0];
    }
}

TEST(CriticalErrorPanel, RestoresTheScreenTheCursorAndTheDialogBelow)
{
    start_panel({key_esc});
    const auto before = tui_test::fill_pattern();
    const unsigned keys[] = {key_f2};
    Dialog outer = create_dialog(2, 2, 5, 20, "Outer", keys, 1);
    // Set after the dialog is open, so that the shape and position compared below are known values
    // whatever opening it did to the cursor.
    my_setcursor(0x2000);
    my_gotoyx(3, 4);
    const auto with_outer = tui_test::cells();
    EXPECT_EQ(dos::critical_error(0, all), dos::answer_fail);
    EXPECT_EQ(tui_test::cells(), with_outer);
    EXPECT_EQ(my_getcursor(), 0x2000u);
    EXPECT_EQ(my_wherey(), 3);
    EXPECT_EQ(my_wherex(), 4);
    // The panel has given back its own level, and the critical keys are again those of the outer
    // dialog. The count is asserted first because the list is indexed next.
    EXPECT_EQ(dialog_level, 1);
    ASSERT_EQ(critical_key_count, 1);
    EXPECT_EQ(critical_key_list[0], key_f2);
    remove_dialog(outer);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(CriticalErrorPanel, BeepsOnceWhenBeepErrorsIsSet)
{
    fake::Script& s = start_panel({key_esc});
    dos::critical_error(2, all);
    EXPECT_EQ(s.bells, 1);
    EXPECT_EQ(s.sleeps, std::vector<unsigned>{250});

    // A second script, so that the bell and the pause of the first call are not counted. The flag
    // is cleared after start_panel, just before the call it is meant for.
    fake::Script& quiet = start_panel({key_esc});
    beep_errors = 0;
    dos::critical_error(2, all);
    EXPECT_EQ(quiet.bells, 0);
    EXPECT_TRUE(quiet.sleeps.empty());
}

TEST(CriticalErrorPanel, NoAllowedActionEndsTheProgramAfterAKey)
{
    fake::Script& s = start_panel({key_enter});
    const auto before = tui_test::fill_pattern();
    // Caught by hand instead of with EXPECT_THROW so that the exit status can be checked; coming
    // back normally is reported as a failure.
    try {
        dos::critical_error(12, 0);
        ADD_FAILURE() << "the panel came back";
    } catch (const fake::Halted& h) {
        EXPECT_EQ(h.status, 2);
    }
    ASSERT_EQ(s.snapshots.size(), 1u);
    const fake::Snapshot& p = s.snapshots[0];
    EXPECT_EQ(panel_text(p, 10), "\"General Failure\"");
    EXPECT_EQ(panel_text(p, button_row), "CANNOT CONTINUE, ERROR UNRECOVERABLE");
    EXPECT_EQ(p.cursor_shape, 0x2000);
    EXPECT_EQ(s.bells, 1);
    // The pause of the beep comes first, then one of 500, then four pairs of 100: ten waits in
    // all, compared in order.
    std::vector<unsigned> waits = {250, 500};
    for (int i = 0; i < 4; ++i)
        waits.insert(waits.end(), {100, 100});
    EXPECT_EQ(s.sleeps, waits);
    // The panel is taken down before the program ends, leaving the screen and the dialog level as
    // they were.
    EXPECT_EQ(tui_test::cells(), before);
    EXPECT_EQ(dialog_level, 0);
}

TEST(CriticalErrorPanel, KeyStormAnswersEveryCallAndRestoresTheScreen)
{
    fake::Script& s = start_panel({});
    // Otherwise each of the many calls would add a bell and a pause to the script.
    beep_errors = 0;
    const auto before = tui_test::fill_pattern();
    int answer = 0;
    const int calls = tui_test::key_storm(
        s, tui_test::storm_keys(2024, 5000, {key_esc}),  // Esc ends the last panel
        [&](int call) { answer = dos::critical_error(call % 13, all); },
        [&](int) {
            EXPECT_TRUE(answer == dos::answer_ignore || answer == dos::answer_retry || answer == dos::answer_fail);
            // A failed ASSERT leaves only this lambda, not the whole test.
            ASSERT_EQ(tui_test::cells(), before);
            ASSERT_EQ(dialog_level, 0);
        });
    EXPECT_GT(calls, 100);
}

}  // namespace
