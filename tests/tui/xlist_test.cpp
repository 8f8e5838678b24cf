/*
 * Drives the framed list on an emulated screen with scripted keys and checks characters, colours
 * and the caller's selection. Each test boots the fake screen and calls init_tcua before it builds
 * a dialog, since nothing is drawn earlier. Three tests let XlistScreen own the dialog and list;
 * the off-screen one builds its own to place the frame badly.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/halted.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/dialog.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/xlist.h"

namespace {

const unsigned dialog_keys[] = {key_esc, key_tab};
// Seven names overflow the five list rows, so count 7 brings a scroll bar, while count 3 fits. A
// count above 7 would read past the array.
const char* const names[] = {"ARV", "BACKUP", "TABLES", "ZONES", "..", "A:", "B:"};

// Dialog at (3, 10); the frame at its row 2, column 4: screen rows 5 to 11,
// columns 14 to 29, the list on rows 6 to 10.
struct XlistScreen {
    Dialog dialog;
    Xlist xlist;
    int start = 1;
    int selected = 1;

    explicit XlistScreen(int count)
    {
        dialog = create_dialog(3, 10, 12, 30, "", dialog_keys, 2);
        // start and selected go in by address, so the moves made in dialog_xlist show up in these
        // fields.
        xlist = create_xlist(dialog, 2, 4, 7, 16, "|D|irectories", names, count, &start, &selected, nullptr);
    }
    ~XlistScreen()
    {
        remove_xlist(xlist);
        remove_dialog(dialog);
    }
};

fake::Script& start(std::initializer_list<std::uint16_t> keys)
{
    fake::Script& s = fake::boot(keys);
    init_tcua(0, 0);
    exploding_boxes = 0;
    return s;
}

TEST(Xlist, DrawsAFramedTitledListWhoseSidesAreTheFrames)
{
    start({});
    XlistScreen x(7);
    const unsigned char plain = color_data.not_select_color;
    const unsigned char bold = color_data.checkbox_bold_color;
    // The literals are split because D is a hex digit and would be read as part of the escape. The
    // bars take no cell: corner, 11 letters, 3 line cells and corner make 16.
    EXPECT_EQ(fake::text(5, 14, 16), "\xDA"
                                     "Directories\xC4\xC4\xC4\xBF");
    EXPECT_EQ(tui_test::attr_map(5, 14, 16, plain, bold), "abaaaaaaaaaaaaaa");
    EXPECT_EQ(fake::text(6, 14, 16), "\x10"
                                     "ARV           \x18");
    EXPECT_EQ(fake::text(7, 14, 16), "\xB3"
                                     "BACKUP        \xB2");
    EXPECT_EQ(fake::text(10, 14, 16), "\xB3"
                                      "..            \x19");
    EXPECT_EQ(fake::text(11, 14, 16), "\xC0" + std::string(14, '\xC4') + "\xD9");
    EXPECT_EQ(tui_test::attr_map(11, 14, 16, plain, bold), std::string(16, 'a'));
}

TEST(Xlist, LightsTheFrameWhileFocusedAndRestoresTheTitle)
{
    fake::Script& s = start({key_down, key_tab});
    XlistScreen x(3);
    const auto before = tui_test::cells();
    EXPECT_EQ(dialog_xlist(x.xlist), key_tab);
    EXPECT_EQ(x.selected, 2);

    const unsigned char bold = color_data.checkbox_bold_color;
    for (const fake::Snapshot& shot : s.snapshots) {
        for (int c = 14; c < 30; ++c) {
            EXPECT_EQ(shot.attr(5, c), bold) << c;
            EXPECT_EQ(shot.attr(11, c), bold) << c;
        }
        EXPECT_EQ(shot.attr(8, 14), bold);  // the sides, as any focused list
        EXPECT_EQ(shot.attr(8, 29), bold);
    }
    // Afterwards only the moved selection differs from before.
    const auto after = tui_test::cells();
    // 2000 cells are 25 rows of 80, with two entries a cell. Rows 6 and 7 are skipped because Down
    // moved the selection from one to the other.
    for (int i = 0; i < 2000; ++i) {
        const int y = i / 80;
        if (y == 6 || y == 7)
            continue;
        EXPECT_EQ(after[2 * i], before[2 * i]) << y << "," << i % 80;
        EXPECT_EQ(after[2 * i + 1], before[2 * i + 1]) << y << "," << i % 80;
    }
    EXPECT_EQ(fake::ch(7, 14), 0x10);
}

TEST(Xlist, FrameOffTheScreenRaisesTheAssertion)
{
    fake::Script& s = start({key_enter});
    // Dialog row 0 and list row -1 put the top of the frame at screen row -1.
    Dialog d = create_dialog(0, 10, 10, 30, "", dialog_keys, 2);
    int top = 1, selected = 1;
    Xlist x = create_xlist(d, -1, 4, 5, 16, "", names, 3, &top, &selected, nullptr);
    EXPECT_EQ(fake::halted_status([&] { dialog_xlist(x); }), 3);
    // The panel's window starts at row 8 and the module line is its row 4, hence 12.
    EXPECT_NE(s.snapshots.back().row(12).find("Module: xlist, Line: "), std::string::npos);
    remove_xlist(x);
    remove_dialog(d);
}

TEST(Xlist, KeyStormKeepsTheSelectionAndTheScreen)
{
    fake::Script& s = fake::boot();
    init_tcua(0, 0);
    exploding_boxes = 0;
    // Taken before the dialog opens; the block below closes before the comparison, so the
    // destructor has already run.
    const auto before = tui_test::fill_pattern();
    {
        XlistScreen x(7);
        tui_test::key_storm(
            s, tui_test::storm_keys(570, 3000, {key_esc}),  // Esc ends the last focus
            [&](int) { dialog_xlist(x.xlist); },
            [&](int) {
                EXPECT_GE(x.selected, 1);
                EXPECT_LE(x.selected, 7);
            });
    }
    EXPECT_EQ(tui_test::cells(), before);
}

}  // namespace
