// The main screen under the menus and panels, with the settings at their
// start values and the program directory in a folder of the test's own.
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/main_screen.h"
#include "app/settings.h"
#include "app/startup.h"
#include "channel/channel.h"
#include "tests/support/temp_dir.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/dialog.h"
#include "tui/draw.h"
#include "tui/init.h"

namespace shell_test {

inline fake::Script& start(const fake::TempDir& dir, std::initializer_list<std::uint16_t> keys = {})
{
    fake::Script& s = tui_test::start(keys);
    new_channel_list();
    printer_port = lcd_display = write_protect = 1;
    program_dir = dir.dos("");
    clear_screen(0xB0, 0x71);
    display_menu_bar();
    display_status_line();
    heading();
    status();
    return s;
}

// The main window alone, on a patterned screen, with a blank table.
inline fake::Script& main_window(std::vector<std::uint16_t> keys)
{
    fake::Script& s = fake::boot();
    s.keys = std::move(keys);
    new_channel_list();
    init_tcua(0, 0);
    exploding_boxes = 0;
    tui_test::fill_pattern();
    return s;
}

// The whole program, started as CHANPROG in dir, with file as its argument
// when there is one.
inline void run_program(const fake::TempDir& dir, const std::string& file = "")
{
    std::vector<std::string> words{"chanprog"};
    if (!file.empty())
        words.push_back(file);
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    run_chanprog(int(words.size()), argv.data(), dir.dos("").c_str(), false);
}

// The column where a drop-down's frame starts, -1 when none is open.
inline int open_menu_column(const fake::Snapshot& p)
{
    for (int x : {0, 6, 13, 22})
        if (p.ch(1, x) == 0xDA)
            return x;
    return -1;
}

// Typed letters, as the BIOS gives them.
constexpr std::uint16_t letter(char c)
{
    return std::uint16_t(alt_letter_key(c) | unsigned(static_cast<unsigned char>(c)));
}

}  // namespace shell_test
