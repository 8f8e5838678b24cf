/*
 * Drives the file-open panel with scripted mouse clicks and checks the key it reports, the name it
 * returns and the screens it drew on the way. A test writes files into a temporary folder, queues
 * its clicks and, where needed, keys on the fake script, and then opens the panel, which runs
 * until one of those inputs closes it. The queue must therefore be filled before the panel opens.
 * Results are read afterwards from the name buffer and the script's snapshots.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/in_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/tui/mouse_fixture.h"
#include "tests/tui/owned_history.h"
#include "tests/tui/widget_fixture.h"
#include "tui/keys.h"
#include "tui/stdpanel/filehelp.h"

namespace {

using mouse_test::click;

// The panel at (2, 7): the name field on row 3 from column 14; the file
// list's box on rows 5 to 18, columns 8 to 38, its cells at columns 10 and
// 25 of rows 6 to 17; the directories' text at columns 42 to 54; OK on row
// 6, Cancel on row 8 from column 58.
constexpr int first_row = 6, left_cell = 10, right_cell = 25, button_col = 58;

// The base string is the temporary folder's DOS name in capitals, because the panel returns the
// folder part that way and keeps the file's own spelling: b.tab comes back as base + "b.tab".
class FilePanelMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = &tui_test::start();
        mouse_test::plug_in();
        base = fake::upper(dir.dos(""));
    }
    // Both buffers are refilled on each call, and the folder guard lives until file_panel has
    // returned, so the relative pattern *.* lists the temporary folder.
    unsigned run()
    {
        fake::InFolder here(dir.path());
        std::snprintf(name, sizeof name, "UNTITLED");
        std::snprintf(spec, sizeof spec, "*.*");
        return file_panel("OPEN FILE", 1, name, spec, &history, 0, nullptr);
    }
    // The file shown as selected on a snapshot, "" for none.
    static std::string selected_file(const fake::Snapshot& s)
    {
        // Only the colour of a cell's first character is tested, the left cell before the right
        // one.
        for (int y = first_row; y < first_row + 12; ++y)
            for (int x : {left_cell, right_cell})
                if (s.attr(y, x) == color_data.checkbox_bold_color || s.attr(y, x) == color_data.menu_highlight_color) {
                    std::string cell = s.row(y).substr(std::size_t(x), 12);
                    // Cells are padded with blanks, so "b.tab       " is cut to "b.tab". Without a
                    // blank, find gives npos and all 12 characters stay.
                    return cell.substr(0, cell.find(' '));
                }
        return "";
    }

    fake::Script* script = nullptr;
    fake::TempDir dir;
    std::string base;
    char name[file_name_size];
    char spec[file_spec_size];
    tui_test::OwnedHistory history;
};

TEST_F(FilePanelMouse, AClickOnAFileThenOnOkOpensIt)
{
    for (const char* f : {"a.tab", "b.tab", "c.tab"})
        dir.write(f, "");
    // Files fill the list across, two to a row: a.tab at column 10, b.tab at 25, c.tab on the next
    // row. Column 28 is inside b.tab's cell.
    click(*script, 0, first_row, right_cell + 3);  // b.tab
    click(*script, 0, 6, button_col + 2);          // OK
    EXPECT_EQ(run(), key_enter);
    EXPECT_EQ(std::string(name), base + "b.tab");
    // No key was taken from the script, so the Enter came from the click on OK.
    EXPECT_EQ(script->next, 0u);
}

TEST(FilePanelMouseEdges, TheCellsReachTheScrollBarColumnButNotIt)
{
    struct Case {
        int column;
        const char* file;
    };
    // The left cell takes clicks from column 9 to 23, the right one from 24 to 37. Column 38 picks
    // nothing, so OK returns a.tab, which is selected when the panel opens.
    const Case cases[] = {{37, "b.tab"}, {38, "a.tab"}, {9, "a.tab"}, {24, "b.tab"}, {23, "a.tab"}};
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start();
        mouse_test::plug_in();
        fake::TempDir dir;
        for (const char* f : {"a.tab", "b.tab", "c.tab"})
            dir.write(f, "");
        click(s, 0, first_row, c.column);
        click(s, 0, 6, button_col);
        fake::InFolder here(dir.path());
        char name[file_name_size] = "UNTITLED";
        char spec[file_spec_size] = "*.*";
        tui_test::OwnedHistory history;
        EXPECT_EQ(file_panel("OPEN FILE", 1, name, spec, &history, 0, nullptr), key_enter);
        EXPECT_EQ(std::string(name), fake::upper(dir.dos("")) + c.file) << c.column;
    }
}

TEST_F(FilePanelMouse, ADoubleClickOnAFileOpensIt)
{
    for (const char* f : {"a.tab", "b.tab", "c.tab"})
        dir.write(f, "");
    // The last argument is the click's time. Two clicks 300 apart on one cell open the file
    // without a click on OK.
    click(*script, 0, first_row + 1, left_cell, 2000);  // c.tab
    click(*script, 0, first_row + 1, left_cell, 2300);
    EXPECT_EQ(run(), key_enter);
    EXPECT_EQ(std::string(name), base + "c.tab");
}

TEST_F(FilePanelMouse, ADoubleClickOnADirectoryEntersIt)
{
    std::filesystem::create_directory(dir.path() + "/Sub");
    dir.write("Sub/x.tab", "");
    // Entering a directory leaves the panel open, so this Esc is needed to end it.
    script->keys = {key_esc};
    click(*script, 0, first_row + 1, 43, 3000);  // Sub\ below ..\.
    click(*script, 0, first_row + 1, 43, 3400);
    EXPECT_EQ(run(), key_esc);
    ASSERT_EQ(script->snapshots.size(), 2u);
    EXPECT_EQ(selected_file(script->snapshots[1]), "x.tab");
}

TEST_F(FilePanelMouse, AClickOnTheHistoryMarkOpensTheHistory)
{
    dir.write("a.tab", "");
    // The first Esc closes the history, the second the panel. Snapshot 1 is taken with the history
    // open, snapshot 2 between the two keys.
    script->keys = {key_esc, key_esc};
    click(*script, 0, first_row, left_cell);  // the file list first
    click(*script, 0, 3, 66);                 // the arrow right of the name
    EXPECT_EQ(run(), key_esc);
    ASSERT_EQ(script->snapshots.size(), 3u);
    const auto shows_history = [](const fake::Snapshot& shot) {
        for (int y = 0; y < 25; ++y)
            if (shot.row(y).find("HISTORY") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_FALSE(shows_history(script->snapshots[0]));
    EXPECT_TRUE(shows_history(script->snapshots[1]));
    EXPECT_FALSE(shows_history(script->snapshots[2]));
}

TEST_F(FilePanelMouse, CancelClosesAndClicksOffTheFieldsDoNothing)
{
    dir.write("a.tab", "");
    script->keys = {key_esc};
    click(*script, 0, 0, 0);                // off the panel
    click(*script, 0, 10, 7);               // beside the file list's box, in the panel
    click(*script, 0, 8, button_col + 13);  // just right of Cancel
    click(*script, 1, 8, button_col);       // Cancel
    EXPECT_EQ(run(), key_esc);
    // The script's Esc was read, so the clicks queued before it had not closed the panel.
    EXPECT_EQ(script->next, 1u);
    ASSERT_EQ(script->snapshots.size(), 2u);
    EXPECT_EQ(script->snapshots[1].cursor_row, 3);  // the name field kept the focus
}

TEST_F(FilePanelMouse, TheWheelScrollsTheFileListARowANotch)
{
    for (int i = 1; i <= 30; ++i) {
        char f[16];
        std::snprintf(f, sizeof f, "f%02d.tab", i);
        dir.write(f, "");
    }
    script->keys = {key_esc};
    // Thirty files make 15 rows of two and 12 rows fit, so the list can scroll. One notch moves it
    // by a row, which is two files: f01 and f02 leave the top and the selection passes to f03.
    click(*script, 0, first_row, left_cell);  // f01: the list has the focus
    mouse_test::add(*script, 0, mouse_test::wheel(1));
    EXPECT_EQ(run(), key_esc);
    const fake::Snapshot& s = script->snapshots.back();
    EXPECT_EQ(selected_file(s), "f03.tab");  // kept in view
    EXPECT_EQ(s.row(first_row).substr(left_cell, 7), "f03.tab");
}

}  // namespace
