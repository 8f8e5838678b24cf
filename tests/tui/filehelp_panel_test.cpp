/*
 * Runs the file-open panel from scripted keys against real temporary folders and checks what it
 * shows, returns and leaves behind. A test builds a folder tree, enters it or maps it to a drive
 * letter, and hands its keys to the fixture, which opens the panel. The script keeps a snapshot of
 * the screen for each key about to be read, so snapshot 0 is the panel before the first key and
 * the last one shows the state before the closing key. The helpers cut file names, directories,
 * title and summary out of a snapshot by fixed screen columns. The keys must end by closing the
 * panel, with one more Esc for each message that opens on the way.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/testing.h"
#include "tests/support/in_folder.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typing.h"
#include "tests/tui/help_recorder.h"
#include "tests/tui/owned_history.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/dialog.h"
#include "tui/keys.h"
#include "tui/stdpanel/filehelp.h"

namespace fs = std::filesystem;

namespace {

// Screen places of the panel at (2, 7): the name field at (3, 14); the
// file list's box on rows 5 to 18, columns 8 to 38, its cells at columns 10
// and 25 of rows 6 to 17; the directory list's text at columns 42 to 54;
// the buttons at column 58; the detail line at (19, 9).
constexpr int name_row = 3, name_col = 14, first_row = 6, last_row = 17;
constexpr int left_cell = 10, right_cell = 25, dir_col = 42;
constexpr std::uint16_t ctrl_q = 0x1011, ctrl_d = 0x2004, ctrl_c_too = 0x2EFF;

// Cuts blanks and F9h bytes from the right end only, in whatever order they are mixed. A cell
// holding nothing else becomes "", which the callers take as an empty cell.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\xF9'))
        text.pop_back();
    return text;
}

// Gives the names in the list's own order, left cell then right cell, row by row. It can't tell a
// message from names: "No Files Found..." would come back as "No Files Fou" and "..", so tests for
// an empty list compare the row's text instead.
std::vector<std::string> files_shown(const fake::Snapshot& s)
{
    std::vector<std::string> files;
    for (int y = first_row; y <= last_row; ++y)
        for (int x : {left_cell, right_cell})
            if (const std::string cell = trimmed(s.row(y).substr(x, 12)); !cell.empty())
                files.push_back(cell);
    return files;
}

// Directories and drive letters share this one column, so both come back in one vector, in screen
// order.
std::vector<std::string> dirs_shown(const fake::Snapshot& s)
{
    std::vector<std::string> dirs;
    for (int y = first_row; y <= last_row; ++y)
        if (const std::string entry = trimmed(s.row(y).substr(dir_col, 13)); !entry.empty())
            dirs.push_back(entry);
    return dirs;
}

// The 51 characters cover columns 14 to 64. A longer name would be seen only in part.
std::string name_shown(const fake::Snapshot& s)
{
    return trimmed(s.row(name_row).substr(name_col, 51));
}

// The file list's title, or its summary, without the frame.
std::string frame_text(const fake::Snapshot& s, int y)
{
    // The box has its corners at columns 8 and 38, which leaves the 29 characters from 9 to 37 for
    // text. Frame characters are stripped from the two ends only, so one that stands inside the
    // summary, between the free space and the file count, is kept.
    std::string t = s.row(y).substr(9, 29);
    while (!t.empty() && t.front() == '\xCD')
        t.erase(0, 1);
    while (!t.empty() && t.back() == '\xCD')
        t.pop_back();
    return t;
}
std::string title_shown(const fake::Snapshot& s)
{
    return frame_text(s, 5);
}
std::string summary_shown(const fake::Snapshot& s)
{
    return frame_text(s, 18);
}

// The cell shown as selected (in the bold colour, or lit while focused).
std::string selected_file(const fake::Snapshot& s)
{
    for (int y = first_row; y <= last_row; ++y)
        for (int x : {left_cell, right_cell})
            if (s.attr(y, x) == color_data.checkbox_bold_color || s.attr(y, x) == color_data.menu_highlight_color)
                return trimmed(s.row(y).substr(x, 12));
    return "";
}

// Finds text only where it lies whole within one of the 25 rows.
bool shows(const fake::Snapshot& s, const std::string& text)
{
    for (int y = 0; y < 25; ++y)
        if (s.row(y).find(text) != std::string::npos)
            return true;
    return false;
}

// The setting has the form "D=" and a host folder, which becomes the root of D:. The variable is
// set before install_drives is called, so that the drives are set up from the new value.
void use_drives(const std::string& setting)
{
    setenv("CHANPROG_DRIVES", setting.c_str(), 1);
    dos::install_drives();
}

// Holds the buffers and the history that the panel reads and writes, so tests can look at them
// after it has closed. Unlike the script's keys, the temporary folder isn't entered here: a test
// that relies on the current directory makes its own InFolder first.
class FilePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = &tui_test::start();
        base = fake::upper(dir.dos(""));
    }
    // Keys are appended to the script, not put in place of the old ones. A test can therefore open
    // several panels in a row on one script, each going on where the last stopped reading. The
    // snapshots gather in the same way, so numbers counted from 0 hold only for the first run
    // after a start, while last() fits each run. Field 1 starts in the name field, field 2 in the
    // file list.
    unsigned run(const fake::Keys& keys, int field = 1, const char* start_name = "UNTITLED",
                 const char* start_spec = "*.*", unsigned extra_key = 0, const char* extra_text = nullptr)
    {
        script->keys.insert(script->keys.end(), keys.codes.begin(), keys.codes.end());
        std::snprintf(name, sizeof name, "%s", start_name);
        std::snprintf(spec, sizeof spec, "%s", start_spec);
        return file_panel("OPEN FILE", field, name, spec, &history, extra_key, extra_text);
    }
    // An index past the end throws through at(), which fails the test. last() has no such check
    // and needs at least one snapshot.
    const fake::Snapshot& shot(std::size_t i) const { return script->snapshots.at(i); }
    const fake::Snapshot& last() const { return script->snapshots.back(); }
    // The title the file list shows for a listing of path.
    static std::string title_for(const std::string& path, const std::string& pattern = "*.*")
    {
        // The frame has room for 29 characters; when path and pattern together are longer, the
        // pattern stands alone. With "*.*" a path of 26 characters still fits, one of 27 gives
        // just "*.*". The temporary folder's length differs between machines, so tests must
        // compute the title.
        return (path + pattern).size() <= 29 ? path + pattern : pattern;
    }

    fake::Script* script = nullptr;
    fake::TempDir dir;
    std::string base;  // the folder's DOS name, upper-cased, ending in "\"
    char name[file_name_size];
    char spec[file_spec_size];
    tui_test::OwnedHistory history;
};

TEST_F(FilePanel, OnUntitledListsTheCurrentFolderWithTheFirstFilePreselected)
{
    // Written in reverse order, so the list below shows that the panel sorts the names.
    dir.write("b.tab", "");
    dir.write("a.tab", "");
    fs::create_directory(dir.path() + "/Sub");
    fake::InFolder here(dir.path());
    tui_test::fill_pattern();
    // Taken with the pattern on the screen, so that a cell the panel fails to put back shows up in
    // the comparison at the end.
    const auto before = tui_test::cells();
    EXPECT_EQ(run(fake::Keys().press({key_esc})), key_esc);

    const fake::Snapshot& s = shot(0);
    EXPECT_NE(s.row(2).find("OPEN FILE"), std::string::npos);
    EXPECT_EQ(s.row(3).substr(8, 6), "File: ");
    EXPECT_EQ(s.attr(3, 8), color_data.menu_bold_color);  // the F is marked
    EXPECT_EQ(name_shown(s), "UNTITLED");
    EXPECT_EQ(s.cursor_row, name_row);
    EXPECT_EQ(s.cursor_column, name_col);
    EXPECT_EQ(files_shown(s), (std::vector<std::string>{"a.tab", "b.tab"}));
    EXPECT_EQ(selected_file(s), "a.tab");
    EXPECT_EQ(trimmed(s.row(19).substr(9, 44)).substr(0, 12), "a.tab       ");
    // The parent comes first, then the subdirectories, then the drives. Later tests count on this
    // order when they move with Down, End and Up.
    EXPECT_EQ(dirs_shown(s), (std::vector<std::string>{"..\\", "Sub\\", "C:"}));
    EXPECT_EQ(s.row(5).substr(42, 11), "Directories");
    EXPECT_EQ(title_shown(s), title_for(base));
    EXPECT_EQ(summary_shown(s).substr(0, 2), "C:");
    // The literal is split because a hex escape takes in each hex digit that follows: written in
    // one piece, the 2 of "2 files" would become part of the escape.
    EXPECT_NE(summary_shown(s).find("K\xCD"
                                    "2 files"),
              std::string::npos)
        << summary_shown(s);
    EXPECT_EQ(s.row(6).substr(58, 9), "OK<ENTER>");
    EXPECT_EQ(s.row(8).substr(58, 11), "Cancel<ESC>");
    EXPECT_EQ(s.row(12).substr(58, 8), "Help<F1>");
    EXPECT_EQ(s.row(14).substr(58, 8), std::string(8, ' '));  // no extra button

    EXPECT_STREQ(name, "UNTITLED");
    EXPECT_STREQ(spec, "*.*");
    EXPECT_EQ(history.count, 0);
    EXPECT_EQ(tui_test::cells(), before);
    EXPECT_EQ(dialog_level, 0);
}

TEST_F(FilePanel, AFullNamePreselectsItsFileOnTheLastRow)
{
    // The folder is Data on the disk and DATA in the name passed in, so the panel has to find it
    // whatever the case. The name is a full one, hence no InFolder.
    fs::create_directory(dir.path() + "/Data");
    for (int i = 1; i <= 30; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "F%02d.TAB", i);
        dir.write(std::string("Data/") + n, "");
    }
    const std::string full = dir.dos("DATA\\F27.TAB");
    EXPECT_EQ(run(fake::Keys().press({key_esc}), 1, full.c_str()), key_esc);
    const fake::Snapshot& s = shot(0);
    EXPECT_EQ(name_shown(s), full);
    // F27 is entry 26 counted from 0, which is row 13 of the list, left cell. Put on the last of
    // the 12 visible rows, it makes row 2 the top one, and that begins with entry 4, F05.
    EXPECT_EQ(files_shown(s).front(), "F05.TAB");
    EXPECT_EQ(selected_file(s), "F27.TAB");
    EXPECT_EQ(trimmed(s.row(last_row).substr(left_cell, 12)), "F27.TAB");
    EXPECT_EQ(title_shown(s), title_for(base + "DATA\\"));
}

TEST_F(FilePanel, APatternThenTabListsOnlyItsFiles)
{
    dir.write("a.tab", "");
    dir.write("b.TAB", "");
    dir.write("c.txt", "");
    fake::InFolder here(dir.path());
    // The first character typed replaces the name that was there. Leaving the field with Tab then
    // applies the pattern: the files are listed, the focus moves to them and the name field
    // follows the selected file.
    EXPECT_EQ(run(fake::Keys().type("*.tab").press({key_tab, key_esc})), key_esc);
    const fake::Snapshot& s = last();
    EXPECT_EQ(files_shown(s), (std::vector<std::string>{"a.tab", "b.TAB"}));
    EXPECT_EQ(name_shown(s), base + "a.tab");
    EXPECT_EQ(s.cursor_row, first_row);
    EXPECT_EQ(s.cursor_column, left_cell);
    // The pattern is shown in capitals although it was typed in small letters, while the files
    // keep their spelling on the disk. Matching ignores case, so b.TAB is listed too.
    EXPECT_EQ(title_shown(s), title_for(base, "*.TAB"));
    EXPECT_STREQ(spec, "*.*");  // cancelled
}

TEST_F(FilePanel, APatternThatMatchesNothingShowsNoFilesAndThePath)
{
    dir.write("a.tab", "");
    fake::InFolder here(dir.path());
    run(fake::Keys().type("*.xyz").press({key_tab, key_esc}));
    const fake::Snapshot& s = last();
    EXPECT_EQ(s.row(first_row).substr(left_cell, 17), "No Files Found...");
    // With no file to follow, the name field holds the folder alone, including its final
    // backslash.
    EXPECT_EQ(name_shown(s), base);
    EXPECT_NE(summary_shown(s).find("K\xCD"
                                    "0 files"),
              std::string::npos);
}

TEST_F(FilePanel, TypingADirectoryEntersIt)
{
    fs::create_directory(dir.path() + "/Data");
    dir.write("Data/x.tab", "");
    dir.write("y.tab", "");
    fake::InFolder here(dir.path());
    // No backslash or wildcard marks this as a folder. It is entered because a directory of that
    // name exists, Data, found without regard to case.
    run(fake::Keys().type("data").press({key_tab, key_esc}));
    const fake::Snapshot& s = last();
    EXPECT_EQ(files_shown(s), (std::vector<std::string>{"x.tab"}));
    EXPECT_EQ(dirs_shown(s), (std::vector<std::string>{"..\\", "C:"}));
    EXPECT_EQ(name_shown(s), base + "DATA\\x.tab");
    EXPECT_EQ(title_shown(s), title_for(base + "DATA\\"));
}

TEST_F(FilePanel, AboveTheRootIsRefusedAndTheFocusGoesBackToTheName)
{
    fs::create_directories(dir.path() + "/A/B");
    dir.write("A/B/in_b.tab", "");
    use_drives("D=" + dir.path());
    tui_test::fill_pattern();
    const auto row_0 = fake::row(0);
    // The start folder is two levels deep and the typed path climbs three. Tab brings up the
    // message, the first Esc closes it and the second closes the panel, so the message is on the
    // last snapshot but one.
    run(fake::Keys().type("..\\..\\..\\").press({key_tab, key_esc, key_esc}), 1, "D:\\A\\B\\");
    const std::size_t n = script->snapshots.size();
    ASSERT_GE(n, 3u);
    const fake::Snapshot& error = shot(n - 2);
    EXPECT_TRUE(shows(error, "Invalid Path Specification"));
    // The sign in row 0 is still up while the message waits. The checks on row 0 below make sure
    // that it goes away and that the caller's row returns.
    EXPECT_EQ(error.row(0).substr(69, 9), " WORKING ");
    EXPECT_EQ(error.attr(0, 69), color_data.working_color);
    const fake::Snapshot& back = last();
    EXPECT_EQ(back.cursor_row, name_row);
    EXPECT_EQ(back.cursor_column, name_col);
    EXPECT_EQ(title_shown(back), "D:\\A\\B\\*.*");
    EXPECT_EQ(files_shown(back), (std::vector<std::string>{"in_b.tab"}));
    EXPECT_EQ(back.row(0), row_0);
    EXPECT_EQ(fake::row(0), row_0);
}

TEST_F(FilePanel, EnterOnTheParentEntryListsTheParentAndStaysOpen)
{
    fs::create_directory(dir.path() + "/Sub");
    dir.write("Sub/s.tab", "");
    dir.write("top.tab", "");
    use_drives("D=" + dir.path());
    // Alt-D moves to the directory list, where the parent entry is already selected, so Enter
    // takes it at once.
    EXPECT_EQ(run(fake::Keys().press({key_alt_d, key_enter, key_esc}), 1, "D:\\SUB\\"), key_esc);
    EXPECT_EQ(files_shown(shot(1)), (std::vector<std::string>{"s.tab"}));
    const fake::Snapshot& s = last();
    EXPECT_EQ(title_shown(s), "D:\\*.*");
    EXPECT_EQ(files_shown(s), (std::vector<std::string>{"top.tab"}));
    // At the root of D: there is no parent entry, so the subdirectory comes first.
    EXPECT_EQ(dirs_shown(s), (std::vector<std::string>{"Sub\\", "C:", "D:"}));
    EXPECT_EQ(s.cursor_column, dir_col);  // still in the directory list
    EXPECT_EQ(name_shown(s), "D:\\top.tab");
}

TEST_F(FilePanel, CtrlBackspaceListsTheParentFromAnyField)
{
    fs::create_directory(dir.path() + "/Sub");
    dir.write("Sub/s.tab", "");
    dir.write("top.tab", "");
    use_drives("D=" + dir.path());
    struct Case {
        const char* field;
        std::vector<std::uint16_t> to_it;
    };
    // Tab goes from the name to the file list, the directory list, OK, Cancel and Help. Three Tabs
    // therefore reach OK, and Shift-Tab goes round from the name to Help, the last field when
    // there is no extra button.
    const Case cases[] = {
        {"name", {}},
        {"file list", {key_tab}},
        {"directory list", {key_alt_d}},
        {"OK", {key_tab, key_tab, key_tab}},
        {"Help", {key_shift_tab}},
    };
    for (const Case& c : cases) {
        // A fresh script for each case, so that last() can't be a snapshot from the case before.
        script = &tui_test::start();
        fake::Keys keys;
        keys.codes = c.to_it;
        keys.press({key_ctrl_backspace, key_esc});
        EXPECT_EQ(run(keys, 1, "D:\\SUB\\"), key_esc) << c.field;
        EXPECT_EQ(title_shown(last()), "D:\\*.*") << c.field;
        EXPECT_EQ(files_shown(last()), (std::vector<std::string>{"top.tab"})) << c.field;
    }

    // At the root there is no parent.
    script = &tui_test::start();
    // One Esc more than in the cases above, because the message has to be closed first.
    run(fake::Keys().press({key_ctrl_backspace, key_esc, key_esc}), 1, "D:\\");
    EXPECT_TRUE(shows(shot(1), "Invalid Path Specification"));
    EXPECT_EQ(title_shown(last()), "D:\\*.*");
}

TEST_F(FilePanel, CtrlLettersChooseOnlyDrivesThatExist)
{
    fake::TempDir d;
    d.write("d.tab", "");
    dir.write("c.tab", "");
    use_drives("D=" + d.path());
    fake::InFolder here(dir.path());
    // Snapshot 1 shows the effect of the first key, snapshot 2 that of the second, and so on. Four
    // snapshots for four keys also mean that the missing drive opened no message, which would have
    // used up a key.
    run(fake::Keys().press({ctrl_q, ctrl_d, ctrl_c_too, key_esc}));
    ASSERT_EQ(script->snapshots.size(), 4u);
    EXPECT_EQ(shot(1).cells, shot(0).cells);  // there is no drive Q:
    EXPECT_EQ(files_shown(shot(2)), (std::vector<std::string>{"d.tab"}));
    EXPECT_EQ(dirs_shown(shot(2)), (std::vector<std::string>{"C:", "D:"}));
    EXPECT_EQ(summary_shown(shot(2)).substr(0, 2), "D:");
    EXPECT_EQ(files_shown(shot(3)), (std::vector<std::string>{"c.tab"}));  // 2EFFh is Ctrl-C
    EXPECT_EQ(title_shown(shot(3)), title_for(base));
}

TEST_F(FilePanel, EnterOnADriveListsItsFolder)
{
    fake::TempDir d;
    d.write("on_d.tab", "");
    use_drives("D=" + d.path());
    fake::InFolder here(dir.path());
    // End goes to the last entry, which is D: because the drives stand at the end of the list.
    run(fake::Keys().press({key_alt_d, key_end, key_enter, key_esc}));
    EXPECT_EQ(dirs_shown(shot(0)), (std::vector<std::string>{"..\\", "C:", "D:"}));
    EXPECT_EQ(title_shown(last()), "D:\\*.*");
    EXPECT_EQ(files_shown(last()), (std::vector<std::string>{"on_d.tab"}));
}

TEST_F(FilePanel, OneFileIsOneFile)
{
    dir.write("only.tab", "");
    fake::InFolder here(dir.path());
    // 536870912 times 4096 is 2 to the 41st bytes, or 2147483648 K. That is one more than a signed
    // 32-bit number can hold, so the free space has to be worked out and printed in a wider or
    // unsigned type.
    const dos::dfree two_terabytes{536870912, 536870912, 4096, 1};
    dos::fake_dfree(&two_terabytes);
    run(fake::Keys().press({key_esc}));
    EXPECT_EQ(summary_shown(shot(0)), "C:2147483648K\xCD"
                                      "1 file");
}

TEST_F(FilePanel, EscLeavesTheCallersNameAndPatternAndEnterAddsTheNameToTheHistory)
{
    dir.write("a.tab", "");
    fake::InFolder here(dir.path());
    // The three panels before the last one and the last itself share one script and one history.
    // Esc adds nothing, so the count goes to 1 only with the first Enter, and list[0] is the
    // newest entry each time.
    EXPECT_EQ(run(fake::Keys().type("other").press({key_esc}), 1, "UNTITLED", "*.TAB"), key_esc);
    EXPECT_STREQ(name, "UNTITLED");
    EXPECT_STREQ(spec, "*.TAB");
    EXPECT_EQ(history.count, 0);

    // Enter in the name field: the name typed in the folder shown, the
    // pattern in force.
    EXPECT_EQ(run(fake::Keys().type("new.tab").press({key_enter}), 1, "UNTITLED", "*.TAB"), key_enter);
    EXPECT_EQ(name, base + "new.tab");
    EXPECT_STREQ(spec, "*.TAB");
    ASSERT_EQ(history.count, 1);
    EXPECT_EQ(history.list[0], base + "new.tab");

    // Enter in the file list: the path and the chosen file. The fields read
    // keys with the standard read, which gives the keypad's Enter as Enter.
    EXPECT_EQ(run(fake::Keys().press({key_tab, key_keypad_enter})), key_enter);
    EXPECT_EQ(name, base + "a.tab");
    EXPECT_STREQ(spec, "*.*");
    ASSERT_EQ(history.count, 2);
    EXPECT_EQ(history.list[0], base + "a.tab");

    // OK pressed with Space counts as Enter.
    EXPECT_EQ(run(fake::Keys().press({key_shift_tab, key_shift_tab, key_shift_tab, key_space}), 1, "x.tab"), key_enter);
    EXPECT_EQ(name, base + "x.tab");
}

// Browsed into CUSTOMERS\SMITH\, a name typed there is given back as the
// full name in that folder, whatever the current directory is.
TEST_F(FilePanel, ATypedNameIsTakenInTheFolderShown)
{
    fs::create_directories(dir.path() + "/Customers/Smith");
    dir.write("Customers/Smith/smith.txt", "");
    // A second smith.txt in the current directory: a name wrongly taken there would still be a
    // real file, and only the folder in the returned name tells the two apart.
    dir.write("smith.txt", "");
    fake::TempDir d;
    use_drives("D=" + d.path());
    fake::InFolder here(dir.path());
    const std::string smith = base + "CUSTOMERS\\SMITH\\";
    struct Case {
        std::string typed, returned;
    };
    const Case cases[] = {
        {"smith.txt", smith + "smith.txt"},
        {"Old/a.txt", smith + "Old\\a.txt"},  // a folder need not exist
        {"..\\jones.txt", base + "CUSTOMERS\\jones.txt"},
        {"..\\..\\smith.txt", base + "smith.txt"},
        {"\\top.txt", "C:\\top.txt"},
        {"/top.txt", "C:\\top.txt"},
        {"C:cur.txt", dir.dos("cur.txt")},  // C:'s current directory
        {"d:\\on\\d.txt", "d:\\on\\d.txt"},
        {"d:d.txt", "d:\\d.txt"},
        {"Q:\\q.txt", "Q:\\q.txt"},  // no such drive: as typed
        {smith + "smith.txt", smith + "smith.txt"},
    };
    for (const Case& c : cases) {
        script = &tui_test::start();
        fake::Keys keys;
        // ..\ comes first in each folder's list of directories.
        keys.press({key_alt_d, key_down, key_enter, key_down, key_enter, key_alt_f}).type(c.typed).press({key_enter});
        EXPECT_EQ(run(keys), key_enter) << c.typed;
        EXPECT_EQ(title_shown(last()), title_for(smith)) << c.typed;
        EXPECT_EQ(name, c.returned) << c.typed;
        // The history lives as long as the fixture, so it carries over from case to case. Only its
        // newest entry belongs to this one.
        ASSERT_GE(history.count, 1) << c.typed;
        EXPECT_EQ(history.list[0], c.returned) << c.typed;
    }
}

// The caller's name, untouched, stands where the caller meant it: against
// the current directory, though the panel shows its folder.
TEST_F(FilePanel, TheCallersOwnNameIsTakenInTheCurrentDirectory)
{
    fs::create_directory(dir.path() + "/Sub");
    dir.write("Sub/x.txt", "");
    fake::InFolder here(dir.path());
    // The panel shows SUB\, yet the untouched name must not be taken there, or it would come back
    // as SUB\Sub\x.txt. The same form of name, typed in the second run, does get that doubled
    // folder.
    EXPECT_EQ(run(fake::Keys().press({key_enter}), 1, "Sub/x.txt"), key_enter);
    EXPECT_EQ(title_shown(shot(0)), title_for(base + "SUB\\"));
    EXPECT_EQ(name, base + "Sub\\x.txt");

    // A name typed there is taken in the folder shown.
    EXPECT_EQ(run(fake::Keys().type("Sub/y.txt").press({key_enter}), 1, "Sub/x.txt"), key_enter);
    EXPECT_EQ(name, base + "SUB\\Sub\\y.txt");
}

TEST_F(FilePanel, APatternTypedThenEnterListsItsFilesAndTheEnterAfterChoosesOne)
{
    dir.write("a.tab", "");
    dir.write("b.txt", "");
    fake::InFolder here(dir.path());
    // The first Enter only applies the pattern and moves to the file list; the second accepts
    // a.tab. last() is the screen between the two.
    EXPECT_EQ(run(fake::Keys().type("*.tab").press({key_enter, key_enter})), key_enter);
    const fake::Snapshot& listed = last();
    EXPECT_EQ(files_shown(listed), (std::vector<std::string>{"a.tab"}));
    EXPECT_EQ(title_shown(listed), title_for(base, "*.TAB"));
    EXPECT_EQ(listed.cursor_row, first_row);  // in the file list
    EXPECT_EQ(name, base + "a.tab");
    EXPECT_STREQ(spec, "*.TAB");
    ASSERT_EQ(history.count, 1);  // the pattern is no name
}

TEST_F(FilePanel, ATypedNameAboveTheRootIsRefusedAndThePanelStaysOpen)
{
    fake::InFolder here(dir.path());
    std::string too_far;
    // 64 steps up are meant to outrun the depth of the temporary folder, whatever it is on the
    // machine.
    for (int i = 0; i < 64; ++i)
        too_far += "..\\";
    too_far += "x.tab";
    // Enter opens the message and leaves the panel waiting behind it, so the first Esc answers the
    // message and the second cancels the panel.
    EXPECT_EQ(run(fake::Keys().type(too_far).press({key_enter, key_esc, key_esc})), key_esc);
    const std::size_t n = script->snapshots.size();
    EXPECT_TRUE(shows(shot(n - 2), "Invalid Path Specification"));
    EXPECT_EQ(last().cursor_row, name_row);
    EXPECT_EQ(title_shown(last()), title_for(base));
    EXPECT_STREQ(name, "UNTITLED");
    EXPECT_EQ(history.count, 0);
}

TEST_F(FilePanel, WithThirtyFilesEndShowsTheLastTwoOnTheLastRow)
{
    for (int i = 1; i <= 30; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "F%02d.TAB", i);
        dir.write(n, "");
    }
    fake::InFolder here(dir.path());
    // Thirty files make 15 rows. With the last row at the bottom, rows 3 to 14 are visible, and
    // row 3 begins with entry 6, F07.
    run(fake::Keys().press({key_tab, key_end, key_esc}));
    const fake::Snapshot& s = last();
    EXPECT_EQ(trimmed(s.row(last_row).substr(left_cell, 12)), "F29.TAB");
    EXPECT_EQ(trimmed(s.row(last_row).substr(right_cell, 12)), "F30.TAB");
    EXPECT_EQ(files_shown(s).front(), "F07.TAB");
    EXPECT_EQ(name_shown(s), base + "F30.TAB");
}

TEST_F(FilePanel, TypeAheadSelectsTheFirstNameBeginningWithIt)
{
    for (const char* n : {"alpha.tab", "Chan.tab", "club.tab", "ch2.tab"})
        dir.write(n, "");
    fake::InFolder here(dir.path());
    EXPECT_EQ(run(fake::Keys().press({key_tab}).type("ch").press({key_enter})), key_enter);
    EXPECT_EQ(name, base + "ch2.tab");  // ch2 comes before Chan, case aside
    // ch2.tab is the second name, after alpha.tab, and so sits in the right cell of the first row.
    // The cursor stands after the two letters typed: 25 + 2 = 27.
    EXPECT_EQ(last().cursor_column, right_cell + 2);
}

TEST_F(FilePanel, TheExtraButtonAndItsKeyCloseThePanel)
{
    dir.write("a.tab", "");
    fake::InFolder here(dir.path());
    // The extra key ends the panel as Enter does, with the name completed to its folder, but the
    // key itself is returned. The bars in the button's text don't appear on the screen.
    EXPECT_EQ(run(fake::Keys().press({key_f5}), 1, "x", "*.*", key_f5, "Extra|<F5>|"), key_f5);
    EXPECT_EQ(shot(0).row(14).substr(58, 9), "Extra<F5>");
    EXPECT_EQ(name, base + "x");
    // The extra button comes after Help in the Tab order, so one Shift-Tab from the name reaches
    // it.
    EXPECT_EQ(run(fake::Keys().press({key_shift_tab, key_space}), 1, "y", "*.*", key_f5, "Extra|<F5>|"), key_f5);
    EXPECT_EQ(name, base + "y");
}

TEST_F(FilePanel, HelpOpensTheFilePromptChapterAndTheFocusStays)
{
    // F1 in the name field, then Space on Help (screen row 12, column 58).
    dir.write("a.tab", "");
    fake::InFolder here(dir.path());
    tui_test::record_help_calls();
    // Five Tabs pass the file list, the directory list, OK and Cancel and stop on Help. These are
    // eight keys, so snapshot 7 is the screen after Space, with Esc still to be read.
    const fake::Keys keys =
        fake::Keys().press({key_f1, key_tab, key_tab, key_tab, key_tab, key_tab, key_space, key_esc});
    EXPECT_EQ(run(keys), key_esc);
    ASSERT_EQ(tui_test::help_calls.size(), 2u);
    for (const tui_test::HelpCall& call : tui_test::help_calls) {
        EXPECT_EQ(call.link, "FILE_PROMPT");
        EXPECT_EQ(call.screen.row(12).substr(58, 9), " Help<F1>");  // pushed: one cell to the right
    }
    EXPECT_EQ(shot(1).cells, shot(0).cells);  // raised again, the name field still in focus
    EXPECT_EQ(shot(1).cursor_row, name_row);
    EXPECT_EQ(shot(7).row(12).substr(58, 9), "Help<F1>\xDC");
    EXPECT_EQ(shot(7).cursor_row, 12);
    EXPECT_EQ(shot(7).cursor_column, 58);
    EXPECT_STREQ(name, "UNTITLED");
}

TEST_F(FilePanel, StartingInTheFileListTheNameFollowsIt)
{
    dir.write("a.tab", "");
    dir.write("b.tab", "");
    fake::InFolder here(dir.path());
    // The pattern passed as the name is applied when the panel opens, and the name field shows the
    // first match instead of it. Right then moves from the left cell to b.tab in the right one.
    EXPECT_EQ(run(fake::Keys().press({key_right, key_enter}), 2, "*.TAB"), key_enter);
    EXPECT_EQ(name_shown(shot(0)), base + "a.tab");
    EXPECT_EQ(shot(0).cursor_column, left_cell);
    EXPECT_EQ(name, base + "b.tab");
}

TEST_F(FilePanel, WithoutImmediateListingTheFileListAsksToBeEntered)
{
    dir.write("a.tab", "");
    fake::InFolder here(dir.path());
    immediate_dirs = 0;
    // Snapshot 0 is taken before Tab, when neither files nor directories have been read. Entering
    // the file list makes the panel read both.
    run(fake::Keys().press({key_tab, key_esc}), 1, "*.TAB");
    EXPECT_EQ(shot(0).row(first_row).substr(left_cell, 24), "Select this field to get");
    EXPECT_EQ(dirs_shown(shot(0)), std::vector<std::string>{});
    EXPECT_EQ(files_shown(shot(1)), (std::vector<std::string>{"a.tab"}));
    EXPECT_EQ(dirs_shown(shot(1)), (std::vector<std::string>{"..\\", "C:"}));
}

TEST_F(FilePanel, ADirectoryThatVanishesBeforeItIsChosenIsReported)
{
    fs::create_directory(dir.path() + "/Gone");
    fs::create_directory(dir.path() + "/Kept");
    fake::InFolder here(dir.path());
    // The hook gets the index of the key about to be read. At 2, Alt-D and Down have already
    // selected Gone\, so the directory disappears between being listed and being chosen with
    // Enter.
    script->before_key = [&](std::size_t next) {
        if (next == 2)
            fs::remove(dir.path() + "/Gone");
    };
    EXPECT_EQ(run(fake::Keys().press({key_alt_d, key_down, key_enter, key_esc, key_esc})), key_esc);
    ASSERT_EQ(script->snapshots.size(), 5u);
    EXPECT_TRUE(shows(shot(3), "Invalid Directory Specified"));
    EXPECT_EQ(dirs_shown(shot(4)), (std::vector<std::string>{"..\\", "Kept\\", "C:"}));
    EXPECT_EQ(title_shown(shot(4)), title_for(base));
}

TEST_F(FilePanel, TheCurrentDirectoryVanishingLeavesAnEmptyList)
{
    fs::create_directory(dir.path() + "/Work");
    dir.write("Work/w.tab", "");
    fake::InFolder here(dir.path() + "/Work");
    // The folder goes before the first key is read; the typed pattern and Tab then make the panel
    // list a folder that no longer exists.
    script->before_key = [&](std::size_t next) {
        if (next == 0)
            fs::remove_all(dir.path() + "/Work");
    };
    run(fake::Keys().type("*.*").press({key_tab, key_esc, key_ctrl_backspace, key_esc}));
    const std::size_t n = script->snapshots.size();
    EXPECT_TRUE(shows(shot(n - 3), "Invalid Directory Specified"));
    const fake::Snapshot& empty = shot(n - 2);
    EXPECT_EQ(empty.row(first_row).substr(left_cell, 17), "No Files Found...");
    // The parent entry is missing too, though this is not a root. Ctrl-Backspace is thus the way
    // up that is left, and the last check shows that it works.
    EXPECT_EQ(dirs_shown(empty), (std::vector<std::string>{"C:"}));
    EXPECT_EQ(summary_shown(empty), "C:0K\xCD"
                                    "0 files");
    EXPECT_EQ(title_shown(last()), title_for(base));  // Ctrl-Backspace got out
}

TEST_F(FilePanel, ADriveWhoseFolderIsMissingSaysSo)
{
    use_drives("D=" + dir.path() + "/missing");
    fake::InFolder here(dir.path());
    run(fake::Keys().press({ctrl_d, key_esc, key_esc}));
    // The drive is offered although its folder doesn't exist; that is found out only when the
    // drive is chosen. C: stays listed after the message.
    EXPECT_EQ(dirs_shown(shot(0)), (std::vector<std::string>{"..\\", "C:", "D:"}));
    EXPECT_TRUE(shows(shot(1), "Invalid Directory Specified"));
    EXPECT_EQ(title_shown(shot(2)), title_for(base));
}

// The table came from a stick that has been taken out since: the prompt
// says so and opens on the current directory, not never again.
TEST_F(FilePanel, ANameInAFolderThatIsGoneIsReportedAndThePromptOpensHere)
{
    dir.write("here.tab", "");
    fake::InFolder here(dir.path());
    const std::string gone = dir.dos("STICK\\REP.TAB");
    // The message comes before the panel, so the first Esc closes only the message. Tab leaves the
    // name as it was and goes to the file list, where Enter picks here.tab in its place.
    EXPECT_EQ(run(fake::Keys().press({key_esc, key_tab, key_enter}), 1, gone.c_str()), key_enter);
    ASSERT_EQ(script->snapshots.size(), 3u);
    EXPECT_TRUE(shows(shot(0), "Invalid Directory Specified"));
    EXPECT_EQ(name_shown(shot(1)), gone);
    EXPECT_EQ(files_shown(shot(1)), (std::vector<std::string>{"here.tab"}));
    EXPECT_EQ(name, base + "here.tab");
}

TEST_F(FilePanel, AFolderThatCannotBeReadListsEmpty)
{
    fake::give_to_other_user(dir.path());
    // The superuser could read the folder whatever its permissions, so the test runs as an
    // ordinary user, who must first be given the temporary folder to create anything in it.
    fake::as_ordinary_user([&] {
        fs::create_directory(dir.path() + "/Locked");
        fs::permissions(dir.path() + "/Locked", fs::perms::none);
        fake::InFolder here(dir.path());
        // End stops on C:, the last entry, and Up goes back to Locked\. A single Esc is enough
        // because, unlike a missing folder, an unreadable one brings up no message.
        run(fake::Keys().press({key_alt_d, key_end, key_up, key_enter, key_esc}));
        // The permissions are put back before the checks, so that the folder can be read and
        // removed again.
        fs::permissions(dir.path() + "/Locked", fs::perms::owner_all);
        EXPECT_EQ(last().row(first_row).substr(left_cell, 17), "No Files Found...");
        EXPECT_EQ(dirs_shown(last()), (std::vector<std::string>{"C:"}));
    });
}

// Random keys until the script runs out: every panel closes, the screen
// comes back whole and no dialog is left open.
TEST_F(FilePanel, KeyStormNeverBreaksThePanel)
{
    fs::create_directory(dir.path() + "/Sub");
    for (const char* n : {"a.tab", "b.tab", "Sub/c.tab"})
        dir.write(n, "");
    use_drives("D=" + dir.path());
    fake::InFolder here(dir.path());
    std::vector<std::uint16_t> keys = tui_test::storm_keys(1170, 3000);
    // The storm can stop inside a message or another window, so a few Esc keys follow to close
    // what is still open.
    keys.insert(keys.end(), {key_esc, key_esc, key_esc});
    script->keys = keys;
    tui_test::fill_pattern();
    const auto before = tui_test::cells();
    int panels = 0;
    while (script->next < script->keys.size()) {
        // Filled again for each panel, because one closed with Enter has written its own name and
        // pattern into the buffers.
        std::snprintf(name, sizeof name, "D:\\");
        std::snprintf(spec, sizeof spec, "*.*");
        file_panel("OPEN FILE", 1, name, spec, &history, 0, nullptr);
        ++panels;
        EXPECT_EQ(tui_test::cells(), before) << panels;
        EXPECT_EQ(dialog_level, 0);
        EXPECT_EQ(critical_key_count, 0);
    }
    // At least two panels have to open, otherwise the storm would never have shown that a new one
    // starts cleanly after another has closed.
    EXPECT_GT(panels, 1);
}

}  // namespace
