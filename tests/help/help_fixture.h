// Help files of a test's own, on a fake PC with the library up.
#pragma once
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"
#include "tui/init.h"
#include "tui/window.h"

namespace help_test {

// One chapter: its header line, then its text lines, each ended by CR LF.
inline std::string chapter(const std::string& header, const std::vector<std::string>& lines)
{
    std::string text = "\f" + header + "\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// n lines reading "line 0", "line 1" ...
inline std::vector<std::string> numbered_lines(int n)
{
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// A colour screen, the animation off, and the test's folder as the current
// one (HELP.GLB is read from there).
struct HelpTest {
    fake::TempDir dir;
    fake::Script& script;

    explicit HelpTest(std::initializer_list<std::uint16_t> keys = {}) : script(fake::boot(keys))
    {
        init_tcua(0, 0);
        exploding_boxes = 0;
        std::filesystem::current_path(dir.path());
    }
    // Writes name and makes it the main help file; returns its DOS path.
    std::string use(const std::string& name, const std::string& text)
    {
        dir.write(name, text);
        std::snprintf(help_file, sizeof help_file, "%s", dir.dos(name).c_str());
        return help_file;
    }
};

}  // namespace help_test
