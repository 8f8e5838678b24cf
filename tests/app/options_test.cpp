/*
 * Runs the printer port, LCD display and protect panels on scripted keys and checks the screen,
 * the setting and ARV.CFG. What a panel should look like sits in a Panel table, and the tests loop
 * over these tables or call one panel directly. shell_test::start has to come before the panel: it
 * puts the three settings back to 1, draws the main screen and points program_dir at the temporary
 * folder, so a test that wants another setting assigns it afterwards. The panel returns when its
 * keys close it; then the snapshots, one for each key wait, and the live screen are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/settings.h"
#include "channel/channel.h"
#include "platform/dos/file.h"
#include "platform/dos/testing.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/sample_help.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tui/dialog.h"
#include "tui/keys.h"

namespace {

using shell_test::letter;

// The three panels share this frame: columns 22 to 56, with 33 columns of text between the side
// lines.
constexpr int panel_x = 22;
constexpr int panel_width = 35;

// The expected look of one panel. Apart from y and status_column, positions count from the panel's
// corner at (y, panel_x): button_row 7 with y 7 is screen row 14.
struct Panel {
    void (*run)();
    // The program's global, counted from 1: value v goes with labels[v - 1] and shown[v - 1].
    int* setting;
    int y, height;
    std::string title;
    int prompt_x;
    std::string prompt;
    // Column of the opening parenthesis; the mark, where the cursor rests, is one further right.
    int set_x;
    std::vector<std::string> labels;
    int button_row;
    int status_column;               // of its value in the STATUS box, on row y - 1
    std::vector<std::string> shown;  // the STATUS box text of each value
};

const Panel port_panel{printer_port_panel,
                       &printer_port,
                       7,
                       10,
                       "PRINTER PORT",
                       2,
                       "Select the UDL-4 printer port:",
                       5,
                       {"Printer Port 1 (LPT1)", "Printer Port 2 (LPT2)", "Printer Port 3 (LPT3)"},
                       7,
                       70,
                       {"LPT1", "LPT2", "LPT3"}};
const Panel display_panel{lcd_display_panel,
                          &lcd_display,
                          8,
                          9,
                          "LCD DISPLAY",
                          4,
                          "Select LCD display option:",
                          7,
                          {"Channel Display", "Frequency Display"},
                          6,
                          69,
                          {"Channel  ", "Frequency"}};
const Panel protect_panel{
    write_protect_panel, &write_protect, 8, 9, "PROTECT", 6, "Select protect option:", 14, {"Yes", "No"}, 6, 65,
    {"Yes", "No "}};
const Panel* const panels[] = {&port_panel, &display_panel, &protect_panel};

// Tells the panels apart by address, so p must be one of the three tables above and not a copy.
// The row cannot be worked out from y, as the display and protect panels both open at y 8.
int status_row(const Panel& p)
{
    return &p == &port_panel ? 6 : &p == &display_panel ? 7 : 8;
}

// Reads the live screen, not a snapshot. The width comes from shown[0], which is why the shorter
// texts in the tables are padded: "No " is as long as "Yes".
std::string shown_value(const Panel& p)
{
    return fake::text(status_row(p), p.status_column, int(p.shown[0].size()));
}

// Screen column of the first letter of a button: 0 is OK at 23, 1 Cancel at 34, 2 Help at 47. The
// offsets follow from the button text, where "OK<ENTER>", its shadow and a blank take 11 columns
// after the first.
int button_column(int i)
{
    const int columns[] = {1, 12, 25};
    return panel_x + columns[i];
}

const std::string panel_hints = " F1 Help  Tab Next Field  Shift-Tab Previous Field";

TEST(OptionPanels, LookAsTheirTablesSay)
{
    for (const Panel* p : panels) {
        SCOPED_TRACE(p->title);
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir, {key_esc});
        *p->setting = 2;
        // Taken after the setting became 2, while the STATUS box still shows value 1 from start. A
        // panel that redrew the box on Esc would therefore fail the comparison below.
        const auto before = tui_test::cells();
        p->run();
        ASSERT_EQ(s.snapshots.size(), 1u);
        const fake::Snapshot& q = s.snapshots[0];
        tui_test::expect_frame(q, p->y, panel_x, p->height, panel_width);
        // The title is centred in the frame, rounding down: "PRINTER PORT" has 12 letters, (35 -
        // 12) / 2 = 11, so it starts at column 33.
        EXPECT_EQ(q.row(p->y).substr(panel_x + (panel_width - int(p->title.size())) / 2, p->title.size()), p->title);
        // Compares the full inside width, so leftovers of the main screen around the prompt would
        // show.
        EXPECT_EQ(q.row(p->y + 1).substr(panel_x + 1, panel_width - 2),
                  std::string(p->prompt_x - 1, ' ') + p->prompt +
                      std::string(panel_width - 2 - (p->prompt_x - 1) - p->prompt.size(), ' '));
        for (std::size_t i = 0; i < p->labels.size(); ++i) {
            const int row = p->y + 3 + int(i);
            const int x = panel_x + p->set_x;
            // The setting is 2, so index 1 carries the mark and the other choices are empty.
            EXPECT_EQ(q.row(row).substr(x, 4 + p->labels[i].size()),
                      std::string(i == 1 ? "(\x07) " : "( ) ") + p->labels[i]);
            EXPECT_EQ(q.attr(row, x), i == 1 ? color_data.select_color : color_data.not_select_color) << i;
        }
        EXPECT_EQ(q.cursor_row, p->y + 4);  // on the selected mark
        EXPECT_EQ(q.cursor_column, panel_x + p->set_x + 1);
        const int buttons = p->y + p->button_row;
        EXPECT_EQ(q.row(buttons).substr(panel_x + 1, panel_width - 2), "OK<ENTER>\xDC Cancel<ESC>\xDC Help<F1>\xDC");
        // The lower edge of the OK button's shadow, as wide as the 9 letters of "OK<ENTER>" and
        // shifted one column right.
        EXPECT_EQ(q.row(buttons + 1).substr(panel_x + 2, 9), std::string(9, '\xDF'));
        EXPECT_EQ(q.row(24), panel_hints + std::string(80 - panel_hints.size(), ' '));
        // In the map, a stands for the plain colour and b for the bold one: "F1" in columns 1 and
        // 2 and the start of "Tab" in 10 and 11 are bold.
        EXPECT_EQ(tui_test::attr_map(24, 0, 12, color_data.menu_text_color, color_data.menu_bold_color),
                  "abbaaaaaaabb");
        EXPECT_EQ(tui_test::cells(), before);
        EXPECT_EQ(dialog_level, 0);
        EXPECT_EQ(*p->setting, 2);
    }
}

TEST(OptionPanels, ChoicesByKey)
{
    struct Case {
        const Panel* panel;
        std::vector<std::uint16_t> keys;
        int value;  // of the setting afterwards, which starts at 1
    };
    // Up on the first choice wraps to the last, and Space on the radio set changes nothing. In the
    // row that starts with Tab, Alt-2 selects 2 from the OK button and moves the focus back to the
    // set, so Down goes on to 3 and Enter accepts it.
    const Case cases[] = {
        {&port_panel, {alt_digit_key(2), key_enter}, 2},
        {&port_panel, {alt_digit_key(3), key_tab, key_space}, 3},  // Space on OK
        {&port_panel, {key_down, key_enter}, 2},
        {&port_panel, {key_up, key_enter}, 3},
        {&port_panel, {key_space, key_space, key_space, key_tab, key_enter}, 1},
        {&port_panel, {alt_digit_key(3), key_esc}, 1},
        {&port_panel, {alt_digit_key(3), key_tab, key_tab, key_enter}, 1},  // Cancel pressed
        {&port_panel, {alt_digit_key(3), key_shift_tab, key_shift_tab, key_space}, 1},
        {&port_panel, {0x0332 /* 2 */, 0x0433 /* 3 */, key_enter}, 1},       // digits are not choice keys
        {&port_panel, {key_tab, alt_digit_key(2), key_down, key_enter}, 3},  // Alt-2 puts the focus on the set
        {&port_panel, {alt_digit_key(2), key_tab, key_right, key_left, key_enter}, 2},
        {&display_panel, {letter('f'), key_enter}, 2},
        {&display_panel, {key_tab, letter('F'), key_enter}, 2},
        {&display_panel, {key_alt_f, key_tab, letter('c'), key_enter}, 1},
        {&display_panel, {letter('f'), key_esc}, 1},
        {&protect_panel, {letter('n'), key_enter}, 2},
        {&protect_panel, {key_tab, key_tab, letter('N'), key_tab, key_space}, 2},
        {&protect_panel, {key_alt_n, letter('y'), key_enter}, 1},
        {&protect_panel, {letter('n'), key_tab, key_tab, key_space}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->title + " " + std::to_string(&c - cases));
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir);
        s.keys = c.keys;
        // Set to 0 to show that accepting an option does not mark the channel table as saved.
        is_saved = 0;
        c.panel->run();
        // Every key was read, so the panel did not close early on one of them.
        EXPECT_EQ(s.next, c.keys.size());
        EXPECT_EQ(*c.panel->setting, c.value);
        EXPECT_EQ(shown_value(*c.panel), c.panel->shown[c.value - 1]);
        EXPECT_EQ(is_saved, 0);
        EXPECT_EQ(dialog_level, 0);
        EXPECT_EQ(critical_key_count, 0);
        // The main screen's hints are back in place of the panel's.
        EXPECT_EQ(fake::row(24).substr(0, 12), " F1 Help  F2");
    }
}

TEST(PrinterPortPanel, OkWritesTheConfigurationFileThatTheNextStartReads)
{
    fake::TempDir dir;
    shell_test::start(dir, {alt_digit_key(2), key_enter});
    printer_port_panel();
    EXPECT_EQ(printer_port, 2);
    EXPECT_EQ(dir.read("ARV.CFG"), "Default Printer Port: LPT2\r\n");
    EXPECT_EQ(fake::text(6, 70, 4), "LPT2");

    fake::boot({key_alt_x});
    // Put back to 1 so that the 2 expected below can come from the file alone.
    printer_port = 1;
    shell_test::run_program(dir);
    EXPECT_EQ(printer_port, 2);
}

TEST(PrinterPortPanel, OkWithoutAChangeRewritesTheFile)
{
    struct Case {
        int port;
        const char* written;
    };
    const Case cases[] = {{1, "Default Printer Port: LPT1\r\n"}, {3, "Default Printer Port: LPT3\r\n"}};
    for (const Case& c : cases) {
        fake::TempDir dir;
        // The second line shows that the file is replaced whole: it must be gone even when the
        // port was 3 already and the first line stays the same.
        dir.write("ARV.CFG", "Default Printer Port: LPT3\r\nleft over from before\r\n");
        shell_test::start(dir, {key_enter});
        // Has to follow start, which sets the port to 1.
        printer_port = c.port;
        printer_port_panel();
        EXPECT_EQ(dir.read("ARV.CFG"), c.written);
    }
}

TEST(PrinterPortPanel, CancelLeavesTheFileAlone)
{
    // The two ways out without accepting: Esc, and Enter on the Cancel button.
    for (const std::vector<std::uint16_t>& keys :
         {std::vector<std::uint16_t>{alt_digit_key(3), key_esc}, {alt_digit_key(3), key_tab, key_tab, key_enter}}) {
        fake::TempDir dir;
        dir.write("ARV.CFG", "Default Printer Port: LPT2\r\nmore\r\n");
        fake::Script& s = shell_test::start(dir);
        s.keys = keys;
        printer_port_panel();
        EXPECT_EQ(printer_port, 2);
        EXPECT_EQ(dir.read("ARV.CFG"), "Default Printer Port: LPT2\r\nmore\r\n");
    }
}

TEST(PrinterPortPanel, AFileThatCannotBeWrittenStillChangesThePortSilently)
{
    fake::TempDir dir;
    // A folder with the file's name stands in the way, so ARV.CFG cannot be opened for writing.
    std::filesystem::create_directory(dir.path() + "/ARV.CFG");
    fake::Script& s = shell_test::start(dir, {alt_digit_key(3), key_enter});
    const auto before = tui_test::cells();
    printer_port_panel();
    EXPECT_EQ(printer_port, 3);
    EXPECT_EQ(s.snapshots.size(), 2u);  // no message waits for a key
    auto after = tui_test::cells();
    EXPECT_EQ(fake::text(6, 70, 4), "LPT3");
    // Copies the four characters of the port back, then compares the rest of the screen. A cell is
    // a character byte and an attribute byte, so row 6, column 70 is at 2 * 550 = 1100; the
    // attributes stay in the comparison.
    for (int i = 0; i < 4; ++i)
        after[2 * (6 * 80 + 70 + i)] = before[2 * (6 * 80 + 70 + i)];
    EXPECT_EQ(after, before);
}

TEST(PrinterPortPanel, AFullDiskKeepsTheOldFile)
{
    fake::TempDir dir;
    dir.write("ARV.CFG", "Default Printer Port: LPT2\r\n");
    fake::Script& s = shell_test::start(dir, {alt_digit_key(3), key_enter});
    // The disk is full while the new text is being written. The old contents must survive, and the
    // folder must hold nothing but ARV.CFG, so no half-written file stays behind.
    dos::fail_host_call(dos::HostCall::write, 1, ENOSPC);
    printer_port_panel();
    EXPECT_EQ(s.snapshots.size(), 2u);  // no message
    EXPECT_EQ(printer_port, 3);
    EXPECT_EQ(fake::text(6, 70, 4), "LPT3");
    EXPECT_EQ(dir.read("ARV.CFG"), "Default Printer Port: LPT2\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no file left over";
}

TEST(OptionPanels, DisplayAndProtectLeaveTheConfigurationFileAlone)
{
    fake::TempDir dir;
    // One script serves both panels: the first takes two keys and the second goes on with the
    // other two.
    fake::Script& s = shell_test::start(dir, {letter('f'), key_enter, letter('n'), key_enter});
    lcd_display_panel();
    write_protect_panel();
    EXPECT_EQ(s.next, 4u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/ARV.CFG"));
    EXPECT_EQ(fake::text(7, 69, 9), "Frequency");
    EXPECT_EQ(fake::text(8, 65, 3), "No ");
}

TEST(OptionPanels, FocusCyclesAmongTheFields)
{
    // Cursor column on the panel's button row, or -1 for the radio set.
    struct Step {
        std::uint16_t key;  // that leads to the next snapshot
        int focus;          // 0 radio set, 1 OK, 2 Cancel, 3 Help
    };
    // An entry gives the focus at a key wait and the key pressed there. Tab and Shift-Tab go
    // through all four fields, while the arrows on a button stay among the three buttons: Left on
    // OK leads to Help, and Right on Help to OK.
    const Step steps[] = {
        {key_tab, 0}, {key_left, 1}, {key_right, 3}, {key_right, 1},     {key_right, 2},     {key_right, 3},
        {key_up, 1},  {key_down, 3}, {key_down, 1},  {key_shift_tab, 2}, {key_shift_tab, 1}, {key_tab, 0},
        {key_tab, 1}, {key_tab, 2},  {key_tab, 3},   {key_esc, 0},
    };
    fake::TempDir dir;
    fake::Script& s = shell_test::start(dir);
    for (const Step& st : steps)
        s.keys.push_back(st.key);
    write_protect_panel();
    ASSERT_EQ(s.snapshots.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const fake::Snapshot& q = s.snapshots[i];
        if (steps[i].focus == 0) {
            // The protect panel is at y 8 with value 1 selected, so its mark is on row 8 + 3 and
            // its buttons on row 8 + 6.
            EXPECT_EQ(q.cursor_row, 11) << i;
            EXPECT_EQ(q.cursor_column, panel_x + 15) << i;
        } else {
            EXPECT_EQ(q.cursor_row, 14) << i;
            EXPECT_EQ(q.cursor_column, button_column(steps[i].focus - 1)) << i;
            EXPECT_EQ(q.attr(14, button_column(steps[i].focus - 1)), color_data.menu_highlight_color) << i;
        }
    }
}

TEST(OptionPanels, HelpOpensThePanelsChapterAndKeepsThePanelOpen)
{
    for (const Panel* p : panels) {
        SCOPED_TRACE(p->title);
        std::string chapter = p->title;  // "PRINTER PORT" is explained in PRINTER_PORT
        std::replace(chapter.begin(), chapter.end(), ' ', '_');
        fake::TempDir dir;
        // Help pressed with Enter and with Space, then F1, each closed with Esc.
        fake::Script& s =
            shell_test::start(dir, {key_shift_tab, key_enter, key_esc, key_space, key_esc, key_f1, key_esc, key_esc});
        fake::use_sample_help(dir, {{chapter, {"About the panel."}}});
        const int setting = *p->setting;
        p->run();
        ASSERT_EQ(s.snapshots.size(), 8u);
        // Snapshot 1 has the focus on Help. Enter, Space and F1 then open the viewer in 2, 4 and
        // 6, and the Esc after each gives the panel back in 3, 5 and 7, cell for cell. The eighth
        // key closes the panel.
        for (std::size_t i : {2u, 4u, 6u})
            EXPECT_EQ(fake::viewer_title(s.snapshots[i]), "Chapter " + chapter) << i;
        for (std::size_t i : {3u, 5u, 7u}) {
            EXPECT_EQ(s.snapshots[i].cells, s.snapshots[1].cells) << i;
            EXPECT_EQ(s.snapshots[i].cursor_column, button_column(2)) << i;
        }
        EXPECT_EQ(*p->setting, setting);
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/ARV.CFG"));
    }
}

TEST(OptionPanels, KeyStormLeavesTheScreenAndTheDialogsAsTheyWere)
{
    for (const Panel* p : panels) {
        SCOPED_TRACE(p->title);
        fake::TempDir dir;
        fake::Script& s = shell_test::start(dir);
        // Shared by the two callbacks and taken anew for each run, because an earlier run may have
        // left another value in the STATUS box.
        std::vector<std::uint8_t> before;
        const int runs = tui_test::key_storm(
            s, tui_test::storm_keys(11, 3000, {key_esc}),
            [&](int) {
                before = tui_test::cells();
                p->run();
            },
            [&](int) {
                // Random keys may accept any choice but never a value outside the labels.
                ASSERT_GE(*p->setting, 1);
                ASSERT_LE(*p->setting, int(p->labels.size()));
                auto after = tui_test::cells();
                // The value's characters may differ after OK; everything else on the screen must
                // match.
                for (std::size_t i = 0; i < p->shown[0].size(); ++i)
                    after[2 * (status_row(*p) * 80 + p->status_column + i)] =
                        before[2 * (status_row(*p) * 80 + p->status_column + i)];
                ASSERT_EQ(after, before);
                ASSERT_EQ(dialog_level, 0);
            });
        // Makes sure the storm closed and reopened the panel often enough for the checks to mean
        // something.
        EXPECT_GT(runs, 50);
    }
}

}  // namespace
