#include <gtest/gtest.h>

#include <string>

#include "app/menu.h"
#include "app/options.h"
#include "app/run_app.h"
#include "channel/channel.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/tui/mouse_fixture.h"
#include "tui/keys.h"

namespace {

using mouse_test::click;
using shell_test::open_menu_column;

// The File menu's window: rows 1 to 8, columns 0 to 15; "Open..." on row 3,
// its highlight from column 1 to 14; the separator on row 6.
TEST(MouseMenus, AClickOnADropDownEntryChoosesItOffTheMenuClosesIt)
{
    struct Case {
        int row;
        int column;
        int result;
        std::size_t keys_read;
    };
    const Case cases[] = {
        {3, 1, 11, 0},   // Open..., its first cell
        {3, 14, 11, 0},  // and its last
        {7, 5, 14, 0},   // Exit
        {3, 0, -1, 1},   // the frame: nothing, Esc closes
        {3, 15, -1, 1},  // the frame on the right
        {6, 5, -1, 1},   // the separator
        {3, 16, -1, 0},  // beside the menu: closed at once
        {9, 5, -1, 0},   // below it
        {0, 2, -1, 0},   // on the open menu's title: closed
        {0, 40, -1, 0},  // on the bar past the titles
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir, {key_esc});
        mouse_test::plug_in();
        click(s, 0, c.row, c.column);
        EXPECT_EQ(dialog_menu_bar(1), c.result) << c.row << "," << c.column;
        EXPECT_EQ(s.next, c.keys_read) << c.row << "," << c.column;
    }
}

TEST(MouseMenus, WithADropDownOpenAClickOnAnotherTitleOpensThatMenu)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_esc});
    mouse_test::plug_in();
    click(s, 0, 0, 16);  // Options, with File open
    EXPECT_EQ(dialog_menu_bar(1), -1);
    EXPECT_EQ(s.next, 1u);
    ASSERT_EQ(s.snapshots.size(), 2u);
    EXPECT_EQ(open_menu_column(s.snapshots[0]), 0);
    EXPECT_EQ(open_menu_column(s.snapshots[1]), 13);
}

TEST(MouseMenus, OnTheBarAClickOnATitleOpensItsMenu)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_down});
    mouse_test::plug_in();
    click(s, 0, 0, 8);   // Radio
    click(s, 1, 2, 10);  // its Read
    EXPECT_EQ(dialog_menu_bar(0), 20);
    EXPECT_EQ(s.next, 1u);
    ASSERT_EQ(s.snapshots.size(), 3u);
    EXPECT_EQ(open_menu_column(s.snapshots[1]), 6);
}

TEST(MouseMenus, OnTheBarAClickOffTheTitlesClosesIt)
{
    for (int column : {0, 30}) {  // just left of File's highlight, just right of Help's
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir, {key_esc});
        mouse_test::plug_in();
        click(s, 0, 0, column);
        EXPECT_EQ(dialog_menu_bar(0), -1) << column;
        EXPECT_EQ(s.next, 0u) << column;
    }
}

TEST(MouseMainWindow, AClickOnAMenuTitleOpensThatMenu)
{
    const int titles[][2] = {{2, 0}, {8, 6}, {17, 13}, {27, 22}};
    for (const auto& t : titles) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir, {key_esc, key_alt_x});
        mouse_test::plug_in();
        new_channel_list();
        click(s, 0, 0, t[0]);
        run_app(nullptr, false);
        ASSERT_EQ(s.snapshots.size(), 3u);
        EXPECT_EQ(open_menu_column(s.snapshots[1]), t[1]) << t[0];
        EXPECT_EQ(s.snapshots[2].cells, s.snapshots[0].cells);
    }
}

TEST(MouseMainWindow, ClicksOffTheListAndTheTitlesDoNothing)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_alt_x});
    mouse_test::plug_in();
    new_channel_list();
    click(s, 0, 0, 40);   // the bar past Help
    click(s, 0, 20, 10);  // below the main window
    run_app(nullptr, false);
    ASSERT_EQ(s.snapshots.size(), 2u);
    EXPECT_EQ(s.snapshots[1].cells, s.snapshots[0].cells);
    EXPECT_EQ(channel_select, 1);
}

TEST(MouseMainWindow, TheWheelScrollsTheChannelListAndADoubleClickEdits)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_esc, key_alt_x});
    mouse_test::plug_in();
    new_channel_list();
    for (int i = 0; i < 3; ++i)
        mouse_test::add(s, 0, mouse_test::wheel(1));
    // The list's rows are screen rows 3 to 11; the fourth shows channel 006.
    click(s, 0, 6, 10, 5000);
    click(s, 0, 6, 10, 5200);
    run_app(nullptr, false);
    EXPECT_EQ(channel_start, 4);
    EXPECT_EQ(channel_select, 7);
    ASSERT_EQ(s.snapshots.size(), 3u);
    const fake::Snapshot& editing = s.snapshots[1];
    EXPECT_NE(editing.row(14).find("Channel Number: 006"), std::string::npos) << editing.row(14);
}

// The printer port panel at (7, 22): its radio buttons' marks from (10, 27),
// the labels from column 31; OK on row 14 from column 23, Cancel from 34.
TEST(MouseOptions, AClickOnARadioButtonThenOnOkSetsIt)
{
    struct Case {
        int row;
        int column;
        int port;
    };
    const Case cases[] = {{12, 27, 3}, {11, 51, 2}, {11, 52, 1}, {13, 27, 1}};
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir);
        mouse_test::plug_in();
        click(s, 0, c.row, c.column);
        click(s, 0, 14, 23);
        printer_port_panel();
        EXPECT_EQ(printer_port, c.port) << c.row << "," << c.column;
        EXPECT_EQ(s.next, 0u);
    }
}

TEST(MouseOptions, FromAButtonAClickOnARadioButtonSelectsIt)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_tab});  // the focus on OK
    mouse_test::plug_in();
    click(s, 1, 11, 27);
    click(s, 1, 14, 23);
    printer_port_panel();
    EXPECT_EQ(printer_port, 2);
    EXPECT_EQ(s.next, 1u);
}

TEST(MouseOptions, CancelKeepsThePort)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir);
    mouse_test::plug_in();
    click(s, 0, 12, 27);
    click(s, 0, 14, 34);
    printer_port_panel();
    EXPECT_EQ(printer_port, 1);
}

}  // namespace
