/*
 * Drives error_panel with scripted keys on a fake PC and checks what it draws, what it reads and
 * what it puts back. The snapshot recorded at the key wait shows the open panel, while cells()
 * read after the call shows the screen once it has closed. The restore checks therefore need a
 * fill_pattern taken before the panel opens, and settings such as beep_errors must be changed
 * after start, which sets them itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/stdpanel/error.h"
#include "tui/testing.h"

namespace {

using tui_test::start;

const std::string press = "<Press ANY key to continue>";

TEST(ErrorPanel, GeometryFollowsTheMessage)
{
    struct Case {
        std::string message;
        int column;
        int width;
        std::string shown;
    };
    // The 27-character prompt needs 31 columns, the least width here. Longer messages add two
    // borders, so 50 gives 52, but 80 is cut to 68 inside a 70-column panel. The column is (80 -
    // width) / 2 rounded down: 31 gives 24.
    const Case cases[] = {
        {"Oops!", 24, 31, "Oops!"},
        {std::string(29, 'm'), 24, 31, std::string(29, 'm')},
        {std::string(50, 'm'), 14, 52, std::string(50, 'm')},
        {std::string(80, 'm'), 5, 70, std::string(68, 'm')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fake::Script& s = start({key_enter});
        const auto before = tui_test::fill_pattern();
        error_panel(c.message.c_str());
        ASSERT_EQ(s.snapshots.size(), 1u);
        const fake::Snapshot& p = s.snapshots[0];
        const int x = c.column;
        const int right = x + c.width - 1;
        tui_test::expect_frame(p, 9, x, 4, c.width);
        EXPECT_EQ(p.row(9).substr(x + (c.width - 5) / 2, 5), "ERROR");
        EXPECT_EQ(p.row(10).substr(x + 1, c.width - 2), c.shown + std::string(c.width - 2 - c.shown.size(), ' '));
        // For width 31 this is 24 + 1 + (30 - 27) / 2 = 26.
        const int press_at = x + 1 + (c.width - 1 - int(press.size())) / 2;
        EXPECT_EQ(p.row(11).substr(press_at, press.size()), press);
        EXPECT_EQ(p.ch(11, press_at - 1), ' ');
        for (int y = 9; y <= 12; ++y)
            for (int i = x; i <= right; ++i)
                ASSERT_EQ(p.attr(y, i), color_data.error_color) << y << "," << i;
        EXPECT_EQ(p.cursor_shape, 0x2000);
        EXPECT_EQ(tui_test::cells(), before);
    }
}

TEST(ErrorPanel, AnyKeyClosesItAndTheCursorShapeComesBack)
{
    // Even the zero code must close the panel, and exactly one key may be consumed.
    for (unsigned key : {key_esc, key_enter, key_space, 0x1E61u /* a */, key_f1, key_grey_up, 0u}) {
        fake::Script& s = start({std::uint16_t(key)});
        my_setcursor(0x0607);
        const auto before = tui_test::fill_pattern();
        error_panel("Cannot Open File");
        EXPECT_EQ(s.next, 1u) << std::hex << key;
        EXPECT_EQ(tui_test::cells(), before);
        EXPECT_EQ(my_getcursor(), 0x0607u);
    }
}

TEST(ErrorPanel, BeepsOnceWhenBeepErrorsIsSet)
{
    fake::Script& s = start({key_esc});
    error_panel("Oops!");
    EXPECT_EQ(s.bells, 1);
    EXPECT_EQ(s.sleeps, std::vector<unsigned>{250});

    fake::Script& quiet = start({key_esc});
    beep_errors = 0;
    error_panel("Oops!");
    EXPECT_EQ(quiet.bells, 0);
    EXPECT_TRUE(quiet.sleeps.empty());
}

TEST(ErrorPanel, LeavesTheDialogAndItsCriticalKeysAlone)
{
    start({key_esc});
    const unsigned keys[] = {key_tab, key_f1};
    Dialog d = create_dialog(2, 2, 10, 30, "Outer", keys, 2);
    unsigned* list = critical_key_list;
    error_panel("Oops!");
    EXPECT_EQ(dialog_level, 1);
    // Compares the pointer, not the keys: the panel must leave the outer dialog's own list in
    // force.
    EXPECT_EQ(critical_key_list, list);
    EXPECT_EQ(critical_key_count, 2);
    remove_dialog(d);
}

TEST(ErrorPanel, CopyFailureNamesTheModule)
{
    fake::Script& s = start({key_enter});
    // Armed after start, so that the panel's allocation fails and not one made during set-up. The
    // failed assertion surfaces as fake::Halted.
    tcua_fail_allocation(1);
    EXPECT_THROW(error_panel("Oops!"), fake::Halted);
    EXPECT_NE(s.console_text.find("Standard Panel Library Assertion Failed"), std::string::npos);
    EXPECT_NE(s.console_text.find("Module: error, Line: "), std::string::npos);
}

TEST(ErrorPanel, KeyStormOpensAndClosesOnePanelPerKey)
{
    fake::Script& s = start();
    beep_errors = 0;
    const auto before = tui_test::fill_pattern();
    const int panels = tui_test::key_storm(
        s, tui_test::storm_keys(7, 2000), [](int) { error_panel("Write Error"); },
        [&](int run) {
            // One key per panel: after run 0 the script stands at 1.
            ASSERT_EQ(s.next, std::size_t(run) + 1);
            ASSERT_EQ(tui_test::cells(), before);
        });
    EXPECT_EQ(panels, 2000);
}

}  // namespace
