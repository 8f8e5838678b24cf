/*
 * Drives the menu bar, its drop-downs and the main window with scripted keys, then checks the
 * drawn text, colours, cursor and return values. The script takes one snapshot when a key is asked
 * for, before that key acts, so snapshots[i] shows the result of keys 0 to i-1, and s.next counts
 * the keys consumed. Some tests call dialog_menu_bar for the bare choice code, some menu_system,
 * which also carries the choice out, and some run_app for the whole main window. The channel table
 * and is_saved are globals, so tests that depend on them set them before the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/menu.h"
#include "app/run_app.h"
#include "app/settings.h"
#include "channel/channel.h"
#include "tests/app/shell_fixture.h"
#include "tests/radio/channel_rows.h"
#include "tests/support/fake_writer.h"
#include "tests/support/in_folder.h"
#include "tests/support/typing.h"
#include "tests/support/sample_help.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tui/dialog.h"
#include "tui/keys.h"

namespace {

using shell_test::letter;
using shell_test::open_menu_column;

// Builds a frame row of inner + 2 characters in the DOS line-drawing set: with inner 14, a corner,
// 14 line characters and the other corner make 16.
std::string box_row(char left, char right, int inner, char fill = '\xC4')
{
    return std::string(1, left) + std::string(inner, fill) + right;
}

// The interior has to be exactly as wide as the inner count given to box_row for the same menu,
// blanks included: " Open... <F3> " is 14 characters, matching the File menu's 14.
std::string entry_row(const std::string& interior)
{
    return "\xB3" + interior + "\xB3";
}

TEST(DropDowns, LookAsTheirTablesSay)
{
    struct Case {
        // Passed to menu_system as the menu to open at once, 1 for File to 4 for Help; 0 would
        // start on the bar with no menu open.
        int item;
        int column;
        std::vector<std::string> rows;  // from row 1
        std::string status;
    };
    const Case cases[] = {
        {1,
         0,
         {box_row('\xDA', '\xBF', 14), entry_row(" New          "), entry_row(" Open... <F3> "),
          entry_row(" Save    <F2> "), entry_row(" Save as...   "), box_row('\xC3', '\xB4', 14),
          entry_row(" Exit <ALT-X> "), box_row('\xC0', '\xD9', 14)},
         "Create a new channel table."},
        {2,
         6,
         {box_row('\xDA', '\xBF', 13), entry_row(" Read        "), entry_row(" Write       "),
          box_row('\xC3', '\xB4', 13), entry_row(" Power       "), box_row('\xC0', '\xD9', 13)},
         "Read all channels from the radio into the channel table."},
        {3,
         13,
         {box_row('\xDA', '\xBF', 17), entry_row(" Printer Port... "), entry_row(" LCD Display...  "),
          entry_row(" Protect...      "), box_row('\xC0', '\xD9', 17)},
         "Specify the printer port that the UDL-4 is connected to."},
        {4,
         22,
         {box_row('\xDA', '\xBF', 19), entry_row(" Help on Help      "), entry_row(" Table of Contents "),
          entry_row(" Index             "), box_row('\xC0', '\xD9', 19)},
         "Show the table of contents for the online help."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir, {key_esc});
        // Replaced after start but before the menu runs. Down moves to Table of Contents, and the
        // snapshot taken when Esc is read then carries that entry's status text.
        if (c.item == 4)
            s.keys = {key_down, key_esc};  // the second entry's status text
        const auto before = tui_test::cells();
        EXPECT_EQ(menu_system(c.item, false), 1);
        const fake::Snapshot& p = s.snapshots.back();
        // The width with both borders. It cuts the menu's part out of an 80-column row, and it
        // also gives the column where the shadow begins.
        const int width = int(c.rows[0].size());
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(p.row(1 + int(i)).substr(c.column, width), c.rows[i]) << i;
        // The shadow lies one row down and two columns to the right of the box. For File, 8 rows
        // high and 16 columns wide from column 0, the cells probed are (2, 16) beside the box and
        // (9, 17) below it.
        EXPECT_EQ(p.attr(2, c.column + width), color_data.shadow_color);
        EXPECT_EQ(p.attr(int(c.rows.size()) + 1, c.column + width + 1), color_data.shadow_color);
        // The fixed part is 11 characters long, so an entry's own text starts at column 11. The
        // padding to 80 makes the comparison fail if anything of a longer, earlier text is left on
        // the row.
        const std::string status = " F1 Help \xB3 " + c.status;
        EXPECT_EQ(p.row(24), status + std::string(80 - status.size(), ' '));
        EXPECT_EQ(tui_test::cells(), before);  // bar, menus and row 24 all put back
    }
}

TEST(DropDowns, HotKeyLettersAndShortcutsAreBold)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_esc});
    menu_system(1, false);
    const fake::Snapshot& p = s.snapshots[0];
    // Positions follow from the layout: the border is column 0 and a blank column 1, so an entry's
    // text starts at column 2. In "Save as..." the hot key is the a of "as", at column 7, because
    // S already belongs to Save.
    const unsigned char b = color_data.menu_bold_color;
    EXPECT_EQ(p.attr(3, 2), b);  // O of Open...
    EXPECT_EQ(p.attr(3, 3), color_data.menu_text_color);
    EXPECT_EQ(p.attr(5, 7), b);  // a of Save as...
    EXPECT_EQ(p.attr(7, 3), b);  // x of Exit
    for (int x = 7; x <= 13; ++x)
        EXPECT_EQ(p.attr(7, x), b) << x;                       // <ALT-X>
    // The highlight wins over the bold colour: N is New's hot letter, yet it is drawn like the
    // rest of the current entry.
    EXPECT_EQ(p.attr(2, 2), color_data.menu_highlight_color);  // New, the current entry
}

// Starts on the bar with File current. In the rows that open a menu, the closing Esc is read while
// that menu is still up, so the last snapshot shows it. A single Esc then ends the whole call with
// -1.
TEST(MenuBar, OpensTheMenuOfTheKey)
{
    struct Case {
        std::vector<std::uint16_t> keys;
        int column;  // of the menu opened; -1 for none
    };
    const Case cases[] = {
        {{letter('h'), key_esc}, 22},
        {{key_alt_h, key_esc}, 22},
        {{letter('F'), key_esc}, 0},
        {{letter('r'), key_esc}, 6},
        {{letter('o'), key_esc}, 13},
        {{key_enter, key_esc}, 0},
        {{key_down, key_esc}, 0},
        {{key_right, key_right, key_enter, key_esc}, 13},
        {{key_left, key_down, key_esc}, 22},  // from File to Help
        {{key_left, key_right, key_right, key_enter, key_esc}, 6},
        {{key_esc}, -1},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir);
        s.keys = c.keys;
        EXPECT_EQ(dialog_menu_bar(0), -1);
        EXPECT_EQ(s.next, c.keys.size());
        EXPECT_EQ(open_menu_column(s.snapshots.back()), c.column) << std::hex << c.keys[0];
    }
}

// Steps i and snapshot i go together: File on the bar, Radio on the bar, Radio's menu open, and
// Options' menu open. Right inside a drop-down opens the neighbour's menu directly, so the status
// text is already that of its first entry.
TEST(MenuBar, HighlightsTheEntryWithItsStatusTextAndKeepsItWhileItsMenuIsOpen)
{
    struct Step {
        int first, last;  // highlighted columns of row 0
        const char* status;
    };
    const Step steps[] = {
        {1, 6, "File management commands."},
        {7, 13, "Radio interface commands."},
        {7, 13, "Read all channels from the radio into the channel table."},
        {14, 22, "Specify the printer port that the UDL-4 is connected to."},
    };
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_right, key_enter, key_right, key_esc});
    EXPECT_EQ(menu_system(0, false), 1);
    ASSERT_EQ(s.snapshots.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const fake::Snapshot& p = s.snapshots[i];
        // Checks the cells outside the title too, so a highlight left behind on the previous title
        // fails as well as a missing one.
        for (int x = 0; x < 30; ++x) {
            const bool lit = x >= steps[i].first && x <= steps[i].last;
            EXPECT_EQ(p.attr(0, x) == color_data.menu_highlight_color, lit) << i << " " << x;
        }
        EXPECT_EQ(p.row(24).substr(11, std::string(steps[i].status).size()), steps[i].status) << i;
    }
    // The highlight includes a blank before the title, so the cursor on the first letter is one
    // column further in: 1 + 1 for File, 7 + 1 for Radio.
    EXPECT_EQ(s.snapshots[0].cursor_column, 2);
    EXPECT_EQ(s.snapshots[1].cursor_column, 8);
    EXPECT_EQ(s.snapshots[1].cursor_row, 0);
}

// F2 is Save's shortcut inside the File menu, but with only the bar active it does nothing. Up is
// ignored here as well, although Down opens a menu.
TEST(MenuBar, KeysWithoutMeaningChangeNothing)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {0x0231 /* 1 */, letter('z'), key_f2, 0x0000, key_up, key_esc});
    EXPECT_EQ(dialog_menu_bar(0), -1);
    // Had one of the keys closed the bar, the later ones would not have been read and there would
    // be fewer snapshots than keys.
    ASSERT_EQ(s.snapshots.size(), s.keys.size());  // the bar read every key
    for (std::size_t i = 1; i < s.snapshots.size(); ++i)
        EXPECT_EQ(s.snapshots[i].cells, s.snapshots[0].cells) << i;
}

// A result is the menu's number times ten plus the entry's index from 0, separators not counted:
// Exit is the fifth File entry, so it gives 14. Leaving without a choice gives -1.
TEST(DropDowns, ChooseByKey)
{
    struct Case {
        int item;
        std::vector<std::uint16_t> keys;
        int result;
    };
    // The letter r shows which menu is open after Left or Right: it means Protect (32) in Options
    // but Read (20) in Radio. With Radio open, Up twice goes from Read round to Power and then
    // over the separator to Write, 21.
    const Case cases[] = {
        {1, {letter('o')}, 11},
        {1, {key_f3}, 11},
        {1, {key_alt_x}, 14},
        {1, {letter('X')}, 14},
        {1, {key_f2}, 12},
        {1, {letter('a')}, 13},
        {1, {key_enter}, 10},
        {1, {key_up, key_enter}, 14},                                  // from New to Exit
        {1, {key_down, key_down, key_down, key_down, key_enter}, 14},  // over the separator
        {1, {key_up, key_down, key_enter}, 10},                        // from Exit to New
        {2, {letter('w')}, 21},
        {2, {key_up, key_up, key_enter}, 21},
        {2, {letter('p')}, 22},
        {3, {letter('r')}, 32},
        {3, {letter('p')}, 30},
        {3, {key_alt_l}, 31},
        {4, {letter('i')}, 42},
        {4, {key_down, key_enter}, 41},
        {4, {letter('h')}, 40},
        {2, {key_right, letter('r')}, 32},  // Radio, then Options
        {1, {key_left, letter('t')}, 41},   // File, then Help
        {4, {key_right, letter('n')}, 10},  // Help, then File
        {3, {key_left, letter('r')}, 20},   // Options, then Radio
        {1, {0x0231 /* 1 */, key_f4, key_f10, letter('q'), key_esc}, -1},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir);
        s.keys = c.keys;
        EXPECT_EQ(dialog_menu_bar(c.item), c.result) << c.item << " " << std::hex << c.keys[0];
        EXPECT_EQ(s.next, c.keys.size());
    }
}

TEST(DropDowns, CursorAndHighlightFollowTheEntry)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_up, key_down, key_down, key_down, key_down, key_esc});
    dialog_menu_bar(1);
    // Screen rows at each key read: New on 2, Up wraps to Exit on 7, Down wraps back to 2, then 3,
    // 4 and 5. Row 6 is the separator and never takes the cursor.
    const int rows[] = {2, 7, 2, 3, 4, 5};
    ASSERT_EQ(s.snapshots.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.snapshots[i].cursor_row, rows[i]) << i;
        EXPECT_EQ(s.snapshots[i].cursor_column, 2) << i;
        // Columns 1 and 14 are the first and last inside the frame, so the highlight has to span
        // the full entry and not just its text.
        EXPECT_EQ(s.snapshots[i].attr(rows[i], 1), color_data.menu_highlight_color) << i;
        EXPECT_EQ(s.snapshots[i].attr(rows[i], 14), color_data.menu_highlight_color) << i;
    }
}

// The first Down moves off New, so a Home that jumped to the top would be noticed. Snapshot 1,
// taken after that Down, is therefore the reference, and the comparison begins at 2.
TEST(DropDowns, KeysWithoutMeaningChangeNothing)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(
        dir, {key_down, 0x0231 /* 1 */, 0x0239 /* 9 */, key_f4, key_f9, key_f10, key_home, key_pgdn, 0x0000, key_esc});
    EXPECT_EQ(dialog_menu_bar(1), -1);
    ASSERT_EQ(s.snapshots.size(), s.keys.size());  // the drop-down read every key
    for (std::size_t i = 2; i < s.snapshots.size(); ++i)
        EXPECT_EQ(s.snapshots[i].cells, s.snapshots[1].cells) << i;
}

// One Esc closes both the drop-down and the bar; it does not step back to the bar first, or a
// fourth key would be needed.
TEST(MenuSystem, EscInADropDownGoesBackToTheMainWindow)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_enter, key_right, key_esc});
    const auto before = tui_test::cells();
    EXPECT_EQ(menu_system(0, false), 1);
    EXPECT_EQ(s.next, 3u);
    EXPECT_EQ(tui_test::cells(), before);
}

// Zero is the signal to leave the program and comes only from Exit here. A cancelled menu, a shown
// message and a cancelled prompt give 1, and the screen must be restored in all of these cases.
TEST(MenuSystem, ExitReturnsZeroAndOtherChoicesOne)
{
    struct Case {
        int item;
        std::vector<std::uint16_t> keys;
        int result;
    };
    const Case cases[] = {
        {1, {key_alt_x}, 0},       {0, {letter('f'), letter('x')}, 0}, {0, {key_esc}, 1},
        {2, {key_esc}, 1},         {4, {letter('i'), key_esc}, 1},  // help, here only its message: no help file
        {1, {key_f3, key_esc}, 1},                                  // Open..., its prompt cancelled
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir);
        s.keys = c.keys;
        const auto before = tui_test::cells();
        EXPECT_EQ(menu_system(c.item, false), c.result);
        EXPECT_EQ(tui_test::cells(), before);
        EXPECT_EQ(s.next, c.keys.size());
    }
}

// The chapters the menus link to, each entry's text on a line of its own.
void use_menu_help(const fake::TempDir& dir)
{
    fake::use_sample_help(dir, {{"MENU", {"The bar."}},
                                {"FILE_MENU", {"New", "Open...", "Save", "Save as...", "Exit"}},
                                {"RADIO_MENU", {"Read", "Write", "Power"}},
                                {"OPTION_MENU", {"Printer Port...", "LCD Display...", "Protect..."}},
                                {"HELP_MENU", {"Help on Help", "Table of Contents", "Index"}},
                                {"*", {"Front."}},
                                {"INDEX", {"All topics."}}});
    // Help on Help uses this separate file, not the sample help. Its heading line supplies the
    // title "Using Help" that the viewer is expected to show.
    dir.write("VELA.HLP", "\f* Using Help\r\nHow to read help.\r\n");
}

TEST(MenuHelp, TheBarAndEachEntryOpenTheirChapterAndComeBack)
{
    struct Case {
        int item;
        std::vector<std::uint16_t> keys;  // up to F1
        const char* title;
        const char* mark;  // the entry's text, marked in its chapter
    };
    // The bar's chapter has no entry to mark, so its mark is empty. In the drop-downs the mark
    // follows the current entry: Up from New wraps to Exit, and F1 then marks "Exit".
    const Case cases[] = {
        {0, {key_right, key_f1}, "Chapter MENU", ""},
        {1, {key_f1}, "Chapter FILE_MENU", "New"},
        {1, {key_down, key_down, key_f1}, "Chapter FILE_MENU", "Save"},
        {1, {key_down, key_down, key_down, key_f1}, "Chapter FILE_MENU", "Save as..."},
        {1, {key_up, key_f1}, "Chapter FILE_MENU", "Exit"},
        {2, {key_down, key_f1}, "Chapter RADIO_MENU", "Write"},
        {3, {key_up, key_f1}, "Chapter OPTION_MENU", "Protect..."},
        {4, {key_down, key_f1}, "Chapter HELP_MENU", "Table of Contents"},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir);
        use_menu_help(dir);
        s.keys = c.keys;
        // The first Esc closes the help viewer and the second closes the menu beneath it, which is
        // why the result is -1.
        s.keys.insert(s.keys.end(), {key_esc, key_esc});
        EXPECT_EQ(dialog_menu_bar(c.item), -1) << c.title;
        // Index of the snapshot showing the viewer. With Down, Down, F1 it is 3: snapshot 3 has
        // the help open, snapshot 2 the menu before F1, and snapshot 4 the menu again, which must
        // equal snapshot 2.
        const std::size_t help = c.keys.size();
        ASSERT_EQ(s.snapshots.size(), help + 2) << c.title;
        EXPECT_EQ(fake::viewer_title(s.snapshots[help]), c.title);
        EXPECT_EQ(fake::search_mark(s.snapshots[help]), c.mark) << c.title;
        EXPECT_EQ(s.snapshots[help + 1].cells, s.snapshots[help - 1].cells) << c.title;
    }
}

// Here help is a chosen command, unlike F1: the menu is gone by the time the viewer opens, so a
// single Esc ends menu_system and only two snapshots exist.
TEST(MenuHelp, TheHelpMenuOpensHelpOnHelpTheContentsAndTheIndex)
{
    struct Case {
        std::uint16_t key;
        const char* file;
        const char* title;
    };
    const Case cases[] = {
        {letter('h'), "VELA.HLP", "Using Help"},
        {letter('t'), "SAMPLE.HLP", "Chapter *"},
        {letter('i'), "SAMPLE.HLP", "Chapter INDEX"},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir, {c.key, key_esc});
        use_menu_help(dir);
        const auto before = tui_test::cells();
        EXPECT_EQ(menu_system(4, false), 1);
        ASSERT_EQ(s.snapshots.size(), 2u);
        EXPECT_EQ(fake::viewer_title(s.snapshots[1]), c.title);
        EXPECT_NE(s.snapshots[1].row(0).find(c.file), std::string::npos) << c.title;
        EXPECT_EQ(tui_test::cells(), before) << c.title;
    }
}

TEST(MenuSystem, TheMenusAreClosedBeforeAPanelOpens)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {letter('l'), key_esc});
    const auto before = tui_test::cells();
    EXPECT_EQ(menu_system(3, false), 1);
    ASSERT_EQ(s.snapshots.size(), 2u);
    const fake::Snapshot& panel = s.snapshots[1];
    // A cell is two bytes, character then attribute, so the attribute of column x in row 0 is byte
    // 2 * x + 1. Comparing attributes catches a title that is still highlighted, which the text
    // alone would not show.
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(panel.attr(0, x), before[2 * x + 1]) << x;
    // Wraps the saved cells in a Snapshot only to get row(); the cursor values are not used.
    const fake::Snapshot main_screen{before, 0, 0, 0};
    // The area the Options menu covered: its box is 19 wide from column 13 on rows 1 to 5, and the
    // shadow adds two columns and row 6, giving 21 columns and 6 rows.
    for (int y = 1; y <= 6; ++y)
        EXPECT_EQ(panel.row(y).substr(13, 21), main_screen.row(y).substr(13, 21)) << y;
    EXPECT_EQ(tui_test::cells(), before);
}

const char unsaved_question[] = "Channel Table Not Saved.  Are You Sure?";

// The question is looked for on screen row 9 only, with its two blanks after the full stop, so
// moving or rewording the dialog affects the tests that use this.
bool asks(const fake::Snapshot& p)
{
    return p.row(9).find(unsaved_question) != std::string::npos;
}

// The main window over the start-up screen, with channel 5 in use and not saved.
fake::Script& start_main_window(const fake::TempDir& dir, std::initializer_list<std::uint16_t> keys)
{
    fake::Script& s = shell_test::start(dir, keys);
    new_channel_list();
    // The frequency 145.0125 is what the save tests later look for in the written file.
    merge_channel(channel_list[5], 5, "145.0125", 2, "-00.6000", 1, 2, 8);
    // Set last, so the table counts as unsaved whatever the calls above do to the flag. A test
    // that wants a saved table overwrites it before run_app.
    is_saved = 0;
    return s;
}

TEST(MainWindowMenus, F10AndTheAltKeysOpenTheMenus)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir, {key_f10, key_esc, key_alt_f, key_esc, key_alt_r, key_esc, key_alt_o,
                                              key_esc, key_alt_h, key_esc, key_alt_x});
    new_channel_list();
    run_app(nullptr, false);
    ASSERT_EQ(s.snapshots.size(), 11u);
    EXPECT_EQ(open_menu_column(s.snapshots[1]), -1);  // F10 stays on the bar
    EXPECT_EQ(s.snapshots[1].attr(0, 2), color_data.menu_highlight_color);
    EXPECT_EQ(s.snapshots[1].cursor_row, 0);
    // Menus are open at snapshots 3, 5, 7 and 9, when the Esc after each Alt key is read. The even
    // snapshots show the main window again and must match the first one exactly.
    const int columns[] = {0, 6, 13, 22};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(open_menu_column(s.snapshots[3 + 2 * i]), columns[i]) << i;
    for (int i = 2; i <= 10; i += 2)
        EXPECT_EQ(s.snapshots[i].cells, s.snapshots[0].cells) << i;
}

// Snapshot 2 is the question raised by the entry's letter, 6 the one raised by Alt-X inside the
// open menu, and 8 the one raised by Alt-X in the main window. Both n and Esc count as No; only
// the final y ends the run.
TEST(MainWindowMenus, ExitAsksTheSameQuestionAsAltX)
{
    fake::TempDir dir;
    fake::Script& s = start_main_window(
        dir, {key_alt_f, letter('x'), letter('n'), key_f10, letter('f'), key_alt_x, key_esc, key_alt_x, letter('y')});
    run_app(nullptr, false);
    EXPECT_EQ(s.next, s.keys.size());
    ASSERT_EQ(s.snapshots.size(), 9u);
    EXPECT_TRUE(asks(s.snapshots[2]));
    EXPECT_EQ(s.snapshots[3].cells, s.snapshots[0].cells);  // No: back in the main window
    EXPECT_TRUE(asks(s.snapshots[6]));
    EXPECT_TRUE(asks(s.snapshots[8]));
    EXPECT_EQ(is_saved, 0);  // the yes marks nothing: the program ends
}

TEST(MainWindowMenus, NewAsksForAnUnsavedTableAndNoKeepsIt)
{
    fake::TempDir dir;
    // The same letter serves twice: the first n chooses New in the File menu, the second answers
    // No to the question.
    fake::Script& s = start_main_window(dir, {key_alt_f, letter('n'), letter('n'), key_alt_x, letter('y')});
    // A copy of the text, since the row itself lives in the global table that New would blank.
    const std::string kept = channel_list[5];
    run_app(nullptr, false);
    ASSERT_EQ(s.snapshots.size(), 5u);
    const fake::Snapshot& question = s.snapshots[2];
    EXPECT_TRUE(asks(question));
    // The menus are closed and row 24 is back before New asks.
    EXPECT_EQ(question.row(24), s.snapshots[0].row(24));
    EXPECT_EQ(question.row(0), s.snapshots[0].row(0));
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(question.attr(0, x), s.snapshots[0].attr(0, x)) << x;
    EXPECT_EQ(s.snapshots[3].cells, s.snapshots[0].cells);
    EXPECT_TRUE(asks(s.snapshots[4]));  // Alt-X still finds the table unsaved
    EXPECT_EQ(std::string(channel_list[5]), kept);
}

// Neither script has a y after its Alt-X. That works only because New leaves the table marked as
// saved; otherwise the exit question would ask for another key.
TEST(MainWindowMenus, NewBlanksTheTable)
{
    struct Case {
        std::int16_t saved;
        std::vector<std::uint16_t> keys;
    };
    const Case cases[] = {
        {0, {key_alt_f, key_enter, letter('y'), key_alt_x}},
        {1, {key_f10, key_down, key_enter, key_alt_x}},  // a saved table goes without a question
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        fake::Script& s = start_main_window(dir, {});
        s.keys = c.keys;
        is_saved = c.saved;
        run_app(nullptr, false);
        EXPECT_EQ(s.next, c.keys.size());
        EXPECT_EQ(is_blank_channel_list(), 1);
        EXPECT_EQ(is_saved, 1);
        // The list shows the blank row at once.
        EXPECT_EQ(s.snapshots.back().row(8).substr(3, 20), "  005   \xB3" + std::string(11, ' '));
    }
}

TEST(MainWindowMenus, SaveWritesTheTableUnderItsName)
{
    fake::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The table has no name yet and is written as UNTITLED without a folder, so it lands in the
    // current one. The old folder is put back before the temporary one goes out of scope.
    std::filesystem::current_path(dir.path());
    fake::Script& s = start_main_window(dir, {key_alt_f, letter('s'), key_alt_x});
    run_app(nullptr, false);
    std::filesystem::current_path(previous);
    EXPECT_EQ(s.next, s.keys.size());  // saved, so Alt-X asks nothing
    EXPECT_EQ(is_saved, 1);
    EXPECT_NE(dir.read("UNTITLED").find("145.0125"), std::string::npos);
}

TEST(MainWindowMenus, OpenAsksForAnUnsavedTableBeforeThePromptOpens)
{
    fake::TempDir dir;
    // Declared after dir, so it is destroyed before the temporary folder's object is.
    fake::InFolder here(dir.path());
    // The first pass answers No, and snapshot 3 shows no prompt opened. The second answers Yes,
    // which opens the prompt at snapshot 6; Esc cancels it, and Alt-X must ask again at snapshot
    // 8.
    fake::Script& s = start_main_window(dir, {key_alt_f, letter('o'), letter('n'), key_alt_f, letter('o'), letter('y'),
                                              key_esc, key_alt_x, letter('y')});
    const std::string kept = channel_list[5];
    run_app(nullptr, false);
    EXPECT_EQ(s.next, s.keys.size());
    ASSERT_EQ(s.snapshots.size(), 9u);
    EXPECT_TRUE(asks(s.snapshots[2]));
    EXPECT_EQ(s.snapshots[3].cells, s.snapshots[0].cells);  // no: no prompt
    EXPECT_TRUE(asks(s.snapshots[5]));
    EXPECT_NE(s.snapshots[6].row(2).find("OPEN FILE"), std::string::npos);
    EXPECT_TRUE(asks(s.snapshots[8]));  // cancelled: kept, and guarded still
    EXPECT_EQ(std::string(channel_list[5]), kept);
}

// A yes to the question marks nothing: a command that then does not replace
// the table (cancelled, or stopped before it blanks it) leaves it guarded,
// and Alt-X still asks. A table that was replaced leaves at once.
TEST(MainWindowMenus, AYesThatReplacesNothingKeepsTheGuard)
{
    struct Case {
        const char* name;
        fake::Keys keys;  // up to Alt-X
        bool radio;       // a writer on LPT1 with nothing behind it
        bool guarded;
    };
    const std::uint16_t y = letter('y');
    // Save as has no y because it asks no question before its prompt. A name that does not exist
    // still counts as replacing the table, so that row expects no guard, just as after a
    // successful load.
    const Case cases[] = {
        {"F3, prompt cancelled", fake::Keys().press({key_f3, y, key_esc}), false, true},
        {"Open, prompt cancelled", fake::Keys().press({key_alt_f, letter('o'), y, key_esc}), false, true},
        {"Read, port not fitted", fake::Keys().press({key_alt_r, letter('r'), y, key_enter}), false, true},
        {"Read, no radio", fake::Keys().press({key_alt_r, letter('r'), y, key_enter}), true, true},
        {"Save as, prompt cancelled", fake::Keys().press({key_alt_f, letter('a'), key_esc}), false, true},
        {"F3, table loaded", fake::Keys().press({key_f3, y}).type("a.tab").press({key_enter}), false, false},
        {"F3, no such file", fake::Keys().press({key_f3, y}).type("none.tab").press({key_enter, key_enter}), false,
         false},
        {"New", fake::Keys().press({key_alt_f, letter('n'), y}), false, false},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        dir.write("a.tab", "LCD Display: Channel\r\nProtect: Yes\r\n\r\n"
                           "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n" +
                               radio_test::worked_example(0, 7).row + "\r\n");
        fake::InFolder here(dir.path());
        // Declared outside the if below so that the writer, when there is one, lives until run_app
        // has returned.
        std::unique_ptr<fake::RadioWriter> radio;
        fake::Script& s = start_main_window(dir, {});
        if (c.radio) {
            radio = std::make_unique<fake::RadioWriter>();
            radio->no_radio();
        }
        s.keys = c.keys.codes;
        s.keys.push_back(key_alt_x);
        // With the guard on, the last key read is this y and the last snapshot shows the question.
        // Without it, Alt-X is the last key and the last snapshot is the plain main window, so the
        // check on asks tells the two apart.
        if (c.guarded)
            s.keys.push_back(y);
        run_app(nullptr, false);
        EXPECT_EQ(s.next, s.keys.size()) << c.name;
        ASSERT_FALSE(s.snapshots.empty()) << c.name;
        EXPECT_EQ(asks(s.snapshots.back()), c.guarded) << c.name;
    }
}

// The name is typed in lower case but appears in upper case both on disk and in the window's
// title. Snapshot 2 is the prompt as the first letter of the name is about to be read.
TEST(MainWindowMenus, SaveAsWritesTheTableUnderTheNewNameAndRetitles)
{
    fake::TempDir dir;
    fake::InFolder here(dir.path());
    fake::Keys keys;
    keys.press({key_alt_f, letter('a')}).type("copy.tab").press({key_enter, key_alt_x});
    fake::Script& s = start_main_window(dir, {});
    s.keys = keys.codes;
    run_app(nullptr, false);
    EXPECT_EQ(s.next, s.keys.size());  // saved, so Alt-X asks nothing
    EXPECT_NE(s.snapshots[2].row(2).find("SAVE FILE AS"), std::string::npos);
    EXPECT_NE(dir.read("COPY.TAB").find("145.0125"), std::string::npos);
    EXPECT_NE(s.snapshots.back().row(1).find("COPY.TAB"), std::string::npos);
}

// As a user would: a table loaded from the command line goes into the radio
// and comes back the same, options included; Power tells the capacity.
TEST(RadioMenu, WriteNewReadGivesBackTheSameTable)
{
    fake::TempDir dir;
    // New and the two option changes come between Write and Read, so the table and options checked
    // at the end can only have come from the radio. New needs no answer because the loaded table
    // is unchanged, while the last y is needed because a table read from the radio counts as
    // unsaved.
    fake::Script& s = fake::boot({key_alt_r, letter('w'),                          // Write
                                  key_alt_f, letter('n'),                          // New
                                  key_alt_o, letter('l'), letter('c'), key_enter,  // Channel Display
                                  key_alt_o, letter('r'), letter('y'), key_enter,  // Protect: Yes
                                  key_alt_r, letter('r'),                          // Read
                                  key_alt_r, letter('p'), key_enter,               // Power
                                  key_alt_x, letter('y')});
    fake::RadioWriter radio(1);
    // Includes the first and the last of the 200 channels, with two between them, so a transfer
    // that misses either end shows up.
    const int numbers[] = {0, 17, 150, 199};
    std::string file = "LCD Display: Frequency\r\nProtect: No\r\n\r\n"
                       "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";
    std::vector<std::string> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(radio_test::worked_example(i, numbers[i]).row);
        file += rows.back() + "\r\n";
    }
    dir.write("TABLE.TXT", file);
    shell_test::run_program(dir, dir.dos("TABLE.TXT"));
    EXPECT_EQ(s.next, s.keys.size());

    // Walks the whole table with i pointing at the next expected used row: channel 0 takes
    // rows[0], 1 to 16 must be blank, 17 takes rows[1]. The test i < 4 keeps numbers[i] in range
    // after the last one, and i++ is sound inside EXPECT_EQ because gtest evaluates its arguments
    // once.
    for (int n = 0, i = 0; n < channel_count; ++n) {
        const bool used = i < 4 && numbers[i] == n;
        EXPECT_EQ(std::string(channel_list[n]), used ? rows[i++] : radio_test::blank_row(n)) << n;
    }
    // The file's Frequency and No are both 2. The panels had set Channel and Yes in the meantime,
    // so these values show that Read brings the options back too.
    EXPECT_EQ(lcd_display, 2);
    EXPECT_EQ(write_protect, 2);
    // Finds the first snapshot with the text on row y and gives end() when there is none, so a
    // result has to be checked before it is dereferenced.
    const auto showing = [&s](int y, const std::string& text) {
        return std::find_if(s.snapshots.begin(), s.snapshots.end(),
                            [&](const fake::Snapshot& shot) { return shot.row(y).find(text) != std::string::npos; });
    };
    // New blanked the list before the options were set; Power told the
    // capacity; back in the main window the STATUS box shows what the radio held.
    const auto options_menu = showing(24, "Specify the printer port that the UDL-4 is connected to.");
    // The snapshot before this one is used next, so begin() has to be ruled out as well as end().
    // That earlier one is the main window after New, where channel 000 must already be blank.
    ASSERT_NE(options_menu, s.snapshots.begin());
    ASSERT_NE(options_menu, s.snapshots.end());
    EXPECT_EQ(std::prev(options_menu)->row(3).substr(3, 20), "  000   \xB3" + std::string(11, ' '));
    EXPECT_NE(showing(9, "  This radio has 200 channels.  "), s.snapshots.end());
    // The last snapshot is the exit question waiting for y; the one before it is the main window
    // at the moment Alt-X was read.
    const fake::Snapshot& last = s.snapshots[s.snapshots.size() - 2];
    EXPECT_EQ(last.row(7).substr(56, 22), "LCD Display: Frequency");
    // The trailing blank matters: "Protect: Yes" is one character longer, and a leftover s would
    // show in that place.
    EXPECT_EQ(last.row(8).substr(56, 12), "Protect: No ");
    EXPECT_EQ(last.row(3).substr(3, channel_row_length), rows[0]);
}

TEST(MenuBar, KeyStormAlwaysPutsTheScreenBack)
{
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir);
    const auto before = tui_test::cells();
    // The choice codes of the four menus, plus -1 for leaving without a choice and 0.
    const std::set<int> results = {-1, 0, 10, 11, 12, 13, 14, 20, 21, 22, 30, 31, 32, 40, 41, 42};
    int result = 0;
    // The run number modulo 5 starts in turn on the bar (0) and in each of the four menus. The
    // first lambda stores the result and the second checks it after that run, so both share the
    // variable above.
    const int runs = tui_test::key_storm(
        s, tui_test::storm_keys(7, 4000, {key_esc}), [&](int run) { result = dialog_menu_bar(run % 5); },
        [&](int) {
            ASSERT_TRUE(results.count(result)) << result;
            const auto after = tui_test::cells();
            // Compares rows 0 to 23 only, 24 rows of 80 cells at two bytes each. Row 24, where the
            // status text goes, is left out because this calls dialog_menu_bar directly; the tests
            // through menu_system compare the full screen.
            ASSERT_TRUE(std::equal(before.begin(), before.begin() + 24 * 160, after.begin()));
        });
    // Guards the test itself: if the storm ended after a few runs, the checks above would pass
    // while proving little.
    EXPECT_GT(runs, 100);
}

}  // namespace
