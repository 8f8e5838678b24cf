// A help file of a test's own, and what the help viewer shows.
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "help/help_file.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"

namespace fake {

struct SampleChapter {
    std::string name;
    std::vector<std::string> lines;  // its text; each chapter's title is "Chapter NAME"
};

// Writes SAMPLE.HLP into dir and makes it the main help file.
inline void use_sample_help(const TempDir& dir, const std::vector<SampleChapter>& chapters)
{
    std::string text = "Text before the first chapter.\r\n";
    for (const SampleChapter& c : chapters) {
        text += "\f" + c.name + " Chapter " + c.name + "\r\n";
        for (const std::string& line : c.lines)
            text += line + "\r\n";
    }
    dir.write("SAMPLE.HLP", text);
    std::snprintf(help_file, sizeof help_file, "%s", dir.dos("SAMPLE.HLP").c_str());
}

// The chapter title on row 1 when the screen shows the help viewer (its
// frame and its function-key line), else "".
inline std::string viewer_title(const Snapshot& s)
{
    if (s.ch(0, 0) != 0xDA || s.ch(23, 79) != 0xBC || s.row(24).rfind("1Help   2Contns 3Index", 0) != 0)
        return "";
    const std::string row = s.row(1).substr(1, 78);
    const std::size_t first = row.find_first_not_of(' ');
    return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// The cells the viewer marks as a search match (help_text_color 17h of the
// colour palette, reversed and blinking), as text; "" when none are.
inline std::string search_mark(const Snapshot& s)
{
    std::string marked;
    for (int y = 2; y <= 22; ++y)
        for (int x = 1; x <= 78; ++x)
            if (s.attr(y, x) == 0xF1)
                marked += char(s.ch(y, x));
    return marked;
}

}  // namespace fake
