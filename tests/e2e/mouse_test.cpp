// chanprog driven by clicks and the wheel in a real terminal, the mouse
// reports sent as a terminal sends them to a program that asked for them.
#include <string>

#include "tests/e2e/fixture.h"

namespace {

using e2e::shown;

const std::string table = "LCD Display: Frequency\r\nProtect: No\r\n\r\n"
                          "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n"
                          "  003   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5\r\n";

// The SGR report of a left click (press and release) at a 0-based cell.
std::string click(int row, int column)
{
    const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

std::string wheel_down(int row, int column)
{
    return "\x1b[<65;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + "M";
}

// The screen column of text on a UTF-8 row, -1 when it is not there.
int column_of(const std::string& row, const std::string& text)
{
    const std::size_t at = row.find(text);
    if (at == std::string::npos)
        return -1;
    int column = 0;
    for (std::size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80)
            ++column;
    return column;
}

class ChanprogMouse : public e2e::Terminal {};

// As a new user would: the File menu, Open..., a file and OK, all clicked;
// then the wheel scrolls the channel list.
TEST_F(ChanprogMouse, ClicksOpenAFileAndTheWheelScrollsTheChannels)
{
    dir_.write("rep.tab", table);
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.wait_quiet();

    t.bytes(click(0, 3));  // File
    ASSERT_TRUE(t.wait_for("Open... <F3>")) << t.history();
    t.bytes(click(3, 4));  // Open...
    ASSERT_TRUE(t.wait_for("OPEN FILE")) << t.history();
    ASSERT_TRUE(t.wait_for("rep.tab")) << t.history();
    int row = 6;
    while (row < 18 && column_of(t.row(row), "rep.tab") < 0)
        ++row;
    const int column = column_of(t.row(row), "rep.tab");
    ASSERT_GE(column, 0) << t.history();
    t.bytes(click(row, column + 2));
    t.bytes(click(6, 60));  // OK
    ASSERT_TRUE(t.wait_for("REP.TAB")) << t.history();
    ASSERT_TRUE(t.wait_for(shown("145.0125  \xB3 -00.6000"))) << t.history();
    EXPECT_EQ(column_of(t.row(3), "000"), 5) << t.row(3);  // the list's first row

    t.bytes(wheel_down(6, 10) + wheel_down(6, 10) + wheel_down(6, 10));
    ASSERT_TRUE(t.wait_for(shown("  003   \xB3 145.0125"))) << t.history();
    t.wait_quiet();
    EXPECT_EQ(column_of(t.row(3), "003"), 5) << t.row(3);  // scrolled by three

    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

}  // namespace
