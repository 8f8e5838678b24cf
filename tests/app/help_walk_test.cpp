// Every F1 and Help entry of the program, on the help files it ships: each
// must open its chapter, at its search text when it sends one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/shell_fixture.h"
#include "tests/support/sample_help.h"
#include "tests/support/temp_dir.h"
#include "tui/keys.h"

namespace {

using shell_test::letter;

const std::string help_dir = CHANPROG_HELP_DIR;

// The title in the header of chapter name of a shipped help file.
std::string title_of(const std::string& file, const std::string& name)
{
    std::ifstream in(help_dir + "/" + file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const std::string header = "\f" + name + " ";
    const std::size_t at = text.find(header);
    if (at == std::string::npos)
        return "(no chapter " + name + " in " + file + ")";
    const std::size_t start = at + header.size();
    return text.substr(start, text.find('\r', start) - start);
}

struct Entry {
    const char* name;
    std::vector<std::uint16_t> reach;  // the keys up to the one that opens help
    std::uint16_t help_key;
    const char* file;
    const char* chapter;
    const char* search;  // "" when the link sends none
};

std::vector<Entry> every_help_entry()
{
    std::vector<Entry> entries = {
        {"main window", {}, key_f1, "ZEDIVIRE.HLP", "*", ""},
        {"menu bar", {key_f10}, key_f1, "ZEDIVIRE.HLP", "MENU", ""},
        {"Printer Port panel", {key_alt_o, letter('p')}, key_f1, "ZEDIVIRE.HLP", "PRINTER_PORT", ""},
        {"LCD Display panel", {key_alt_o, letter('l')}, key_f1, "ZEDIVIRE.HLP", "LCD_DISPLAY", ""},
        {"Protect panel", {key_alt_o, letter('r')}, key_f1, "ZEDIVIRE.HLP", "PROTECT", ""},
        {"Help on Help", {key_alt_h}, letter('h'), "VELA.HLP", "*", ""},
        {"Table of Contents", {key_alt_h}, letter('t'), "ZEDIVIRE.HLP", "*", ""},
        {"Index", {key_alt_h}, letter('i'), "ZEDIVIRE.HLP", "INDEX", ""},
        {"viewer F1", {key_f1}, key_f1, "VELA.HLP", "*", ""},
        {"viewer F2", {key_alt_h, letter('i')}, key_f2, "ZEDIVIRE.HLP", "*", ""},
        {"viewer F3", {key_f1}, key_f3, "ZEDIVIRE.HLP", "INDEX", ""},
        {"viewer F3 in VELA.HLP", {key_f1, key_f1}, key_f3, "VELA.HLP", "INDEX", ""},
        {"search panel", {key_f1, key_f6}, key_f1, "ZEDIVIRE.HLP", "*", ""},
        {"viewer F7", {key_f1, key_f7}, key_enter, "VELA.HLP", "*", ""},
        {"viewer F7's file prompt", {key_f1, key_f7}, key_f1, "ZEDIVIRE.HLP", "FILE_PROMPT", ""},
        {"question on leaving",
         {key_enter, key_enter, key_alt_x},
         key_f1,
         "ZEDIVIRE.HLP",
         "CONFIRM",
         "Channel Table Not Saved.  Are You Sure?"},
        {"question on Del", {key_del}, key_f1, "ZEDIVIRE.HLP", "CONFIRM", "Blank Channel?"},
        {"question on F2", {key_f2}, key_f1, "ZEDIVIRE.HLP", "CONFIRM", "File Exists.  Overwrite?"},
        // The number in a question is not searched for: it changes.
        {"question on Ctrl-V",
         {key_ctrl_ins, ctrl_letter_key('V')},
         key_f1,
         "ZEDIVIRE.HLP",
         "CONFIRM",
         "Replace Channel "},
        {"question on Ctrl-Del", {key_ctrl_del}, key_f1, "ZEDIVIRE.HLP", "CONFIRM", "Remove Channel?"},
        {"find panel", {ctrl_letter_key('F')}, key_f1, "ZEDIVIRE.HLP", "EDITING", ""},
        {"file prompt", {key_f3}, key_f1, "ZEDIVIRE.HLP", "FILE_PROMPT", ""},
        {"file prompt's Help button",
         {key_f3, key_tab, key_tab, key_tab, key_tab, key_tab},
         key_space,
         "ZEDIVIRE.HLP",
         "FILE_PROMPT",
         ""},
        {"history list", {key_f3, key_down}, key_f1, "ZEDIVIRE.HLP", "*", ""},
    };
    // Each field of the channel editor, reached with Tab.
    for (int field = 0; field < 7; ++field) {
        Entry e{"channel editor field", {key_enter}, key_f1, "ZEDIVIRE.HLP", "CHANNEL_EDIT", ""};
        e.reach.insert(e.reach.end(), std::size_t(field), key_tab);
        entries.push_back(e);
    }
    // Each menu entry, reached with Down; the separators are skipped.
    struct Menu {
        std::uint16_t open;
        const char* chapter;
        std::vector<const char*> entries;
    };
    const Menu menus[] = {
        {key_alt_f, "FILE_MENU", {"New", "Open...", "Save", "Save as...", "Exit"}},
        {key_alt_r, "RADIO_MENU", {"Read", "Write", "Power"}},
        {key_alt_o, "OPTION_MENU", {"Printer Port...", "LCD Display...", "Protect..."}},
        {key_alt_h, "HELP_MENU", {"Help on Help", "Table of Contents", "Index"}},
    };
    for (const Menu& m : menus)
        for (std::size_t i = 0; i < m.entries.size(); ++i) {
            Entry e{m.entries[i], {m.open}, key_f1, "ZEDIVIRE.HLP", m.chapter, m.entries[i]};
            e.reach.insert(e.reach.end(), i, key_down);
            entries.push_back(e);
        }
    return entries;
}

TEST(HelpWalk, EveryHelpEntryOpensItsChapterAtItsText)
{
    namespace fs = std::filesystem;
    for (const Entry& e : every_help_entry()) {
        SCOPED_TRACE(e.name);
        // The program in a folder of its own, with its help files beside it
        // and a table of one channel, to blank or to write over.
        fake::TempDir dir;
        for (const char* file : {"ZEDIVIRE.HLP", "VELA.HLP"})
            fs::copy_file(help_dir + "/" + file, fs::path(dir.path()) / file);
        dir.write("TABLE.TXT", "LCD Display: Channel\r\nProtect: No\r\n\r\n"
                               "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n"
                               "  000   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5\r\n");
        fake::Script& s = fake::boot();
        s.keys = e.reach;
        s.keys.push_back(e.help_key);
        // Close help, and whatever was open below it, and leave.
        s.keys.insert(s.keys.end(), {key_esc, key_esc, key_esc, key_esc, key_alt_x, letter('y')});
        shell_test::run_program(dir, dir.dos("TABLE.TXT"));

        const fake::Snapshot& shown = s.snapshots.at(e.reach.size() + 1);
        EXPECT_EQ(fake::viewer_title(shown), title_of(e.file, e.chapter)) << shown.row(10);
        EXPECT_NE(shown.row(0).find(e.file), std::string::npos) << shown.row(0);
        EXPECT_EQ(fake::search_mark(shown), e.search);
    }
}

}  // namespace
