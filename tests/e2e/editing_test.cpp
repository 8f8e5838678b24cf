// Editing a whole table in a real terminal, as a dealer building one would:
// channels typed in, one inserted, one moved, one copied, steps undone and
// redone, and the table saved.
#include "tests/e2e/fixture.h"

namespace {

using e2e::shown;

const std::string header = "LCD Display: Channel\r\nProtect: Yes\r\n\r\n"
                           "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";

std::string row(int number, const char* frequency)
{
    char text[64];
    std::snprintf(text, sizeof text, "  %3.3d   \xB3 %s  \xB3  00.0000 \xB3 None  \xB3 None ", number, frequency);
    return text;
}

std::string blank(int number)
{
    char text[64];
    std::snprintf(text, sizeof text, "  %3.3d   \xB3           \xB3", number);
    return text;
}

// The list's rows from 000, as the screen shows them.
bool shows(e2e::Tmux& t, const std::vector<std::string>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!t.wait_for(shown(rows[i])))
            return false;
    return true;
}

class EditingInTerminal : public e2e::Terminal {};

TEST_F(EditingInTerminal, BuildInsertMoveCopyUndoRedoAndSave)
{
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    const char* const frequencies[] = {"145.0000", "146.0000", "147.0000", "148.0000", "149.0000"};
    for (int n = 0; n < 5; ++n) {
        if (n > 0)
            t.keys({"Down"});
        t.keys({"Enter"});
        ASSERT_TRUE(t.wait_for("Channel Number: 00" + std::to_string(n))) << t.history();
        t.bytes(frequencies[n]);
        t.wait_quiet();
        t.keys({"Enter"});
        ASSERT_TRUE(t.wait_for(shown(row(n, frequencies[n])))) << t.history();
    }

    // Ins on 002: 147, 148 and 149 move down one.
    t.keys({"Up", "Up", "IC"});
    ASSERT_TRUE(shows(t, {row(0, "145.0000"), row(1, "146.0000"), blank(2), row(3, "147.0000"), row(4, "148.0000"),
                          row(5, "149.0000")}))
        << t.history();

    // The last to the top, one Ctrl-Up at a time.
    t.keys({"Down", "Down", "Down"});
    for (int i = 0; i < 5; ++i)
        t.keys({"C-Up"});
    ASSERT_TRUE(shows(t, {row(0, "149.0000"), row(1, "145.0000"), row(2, "146.0000"), blank(3), row(4, "147.0000"),
                          row(5, "148.0000")}))
        << t.history();

    // 000 copied onto the blank 003: no question.
    t.keys({"C-c", "Down", "Down", "Down", "C-v"});
    ASSERT_TRUE(t.wait_for(shown(row(3, "149.0000")))) << t.history();
    EXPECT_EQ(t.history().find("Replace Channel"), std::string::npos);

    // Three undone: the paste and two moves; one redone.
    t.keys({"C-z", "C-z", "C-z"});
    ASSERT_TRUE(shows(t, {row(0, "145.0000"), row(1, "146.0000"), row(2, "149.0000"), blank(3)})) << t.history();
    t.keys({"C-y"});
    ASSERT_TRUE(shows(t, {row(0, "145.0000"), row(1, "149.0000"), row(2, "146.0000"), blank(3), row(4, "147.0000"),
                          row(5, "148.0000")}))
        << t.history();

    // Unsaved: Alt-X asks; no.
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_for("Channel Table Not Saved.  Are You Sure?")) << t.history();
    t.keys({"n"});
    t.wait_quiet();

    t.keys({"F2"});
    t.wait_quiet();
    EXPECT_EQ(dir_.read("UNTITLED"), header + row(0, "145.0000") + "\r\n" + row(1, "149.0000") + "\r\n" +
                                         row(2, "146.0000") + "\r\n" + row(4, "147.0000") + "\r\n" +
                                         row(5, "148.0000") + "\r\n");

    // A step back from the saved table is unsaved again, and a step forth saved.
    t.keys({"C-z"});
    ASSERT_TRUE(t.wait_for(shown(row(2, "149.0000")))) << t.history();
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_for("Channel Table Not Saved.  Are You Sure?")) << t.history();
    t.keys({"n"});
    t.wait_quiet();
    t.keys({"C-y"});
    ASSERT_TRUE(t.wait_for(shown(row(1, "149.0000")))) << t.history();
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// Shift-Ins is Ins with the Shift flag: tmux sends it as CSI 2 ; 2 ~.
TEST_F(EditingInTerminal, ShiftInsPastesWhereInsInserts)
{
    dir_.write("shift.tab",
               header + row(0, "145.0000") + "\r\n" + row(1, "146.0000") + "\r\n" + row(3, "147.0000") + "\r\n");
    e2e::Tmux& t = start({CHANPROG_PATH, "shift.tab"});
    ASSERT_TRUE(t.wait_for("SHIFT.TAB")) << t.history();
    ASSERT_TRUE(shows(t, {row(0, "145.0000"), row(1, "146.0000"), blank(2), row(3, "147.0000")})) << t.history();

    // 000 onto 001, which is in use: asked first.
    t.keys({"C-c", "Down", "S-IC"});
    ASSERT_TRUE(t.wait_for("Replace Channel 001?")) << t.history();
    t.keys({"y"});
    ASSERT_TRUE(t.wait_for(shown(row(1, "145.0000")))) << t.history();

    // Onto the blank 002 at once; then Ins alone on 003 inserts.
    t.keys({"Down", "S-IC"});
    ASSERT_TRUE(t.wait_for(shown(row(2, "145.0000")))) << t.history();
    t.keys({"Down", "IC"});
    ASSERT_TRUE(shows(t, {row(0, "145.0000"), row(1, "145.0000"), row(2, "145.0000"), blank(3), row(4, "147.0000")}))
        << t.history();
    EXPECT_EQ(t.history().find("Replace Channel 002?"), std::string::npos) << t.history();

    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_for("Channel Table Not Saved.  Are You Sure?")) << t.history();
    t.keys({"y"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

}  // namespace
