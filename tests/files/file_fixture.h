// A fresh PC with the library started, a blank table and a folder of its own.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/channel.h"
#include "tests/channel/rows.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"
#include "tui/init.h"
#include "tui/window.h"

namespace files_test {

constexpr std::uint16_t esc = 0x011B;
constexpr std::uint16_t yes = 0x1579;  // y
constexpr std::uint16_t no = 0x316E;   // n

// The example file of the format: its header and its two channel lines.
inline const std::string row_000 = "  000   \xB3 145.0000  \xB3  00.0000 \xB3 None  \xB3 None ";
inline const std::string row_012 = "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";
inline const std::string header_channel_no = "LCD Display: Channel\r\nProtect: No\r\n\r\n"
                                             "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";

using channel_test::blank_row;
using channel_test::row;

// A table with channel n only, its line written loosely: a save rewrites it
// in canonical form, so the file written shows.
inline std::string loose_table(int n)
{
    std::string line = row(n, "145.0000", 1, " 00.0000", 1, 1, 1);
    line.replace(0, 2, "xx");
    return header_channel_no + line + "\r\n";
}

inline std::string canonical_table(int n)
{
    return header_channel_no + row(n, "145.0000", 1, " 00.0000", 1, 1, 1) + "\r\n";
}

inline std::vector<std::string> table_rows()
{
    return {channel_list, channel_list + channel_count};
}

inline std::vector<std::string> blank_table()
{
    std::vector<std::string> rows;
    for (int n = 0; n < channel_count; ++n)
        rows.push_back(blank_row(n));
    return rows;
}

// Every screen row of a snapshot that holds text.
inline bool shows(const fake::Snapshot& s, const std::string& text)
{
    for (int y = 0; y < 25; ++y)
        if (s.row(y).find(text) != std::string::npos)
            return true;
    return false;
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = &fake::boot();
        init_tcua(2, 0);
        exploding_boxes = 0;
        new_channel_list();
    }

    // Keys for the next panels.
    void keys(std::initializer_list<std::uint16_t> k) { script->keys.insert(script->keys.end(), k); }
    std::size_t panels() const { return script->snapshots.size(); }
    const fake::Snapshot& panel(std::size_t i) const { return script->snapshots.at(i); }

    fake::Script* script = nullptr;
    fake::TempDir dir;
};

}  // namespace files_test
