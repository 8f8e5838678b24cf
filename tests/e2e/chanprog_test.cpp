// chanprog itself in a real terminal.
#include <filesystem>

#include "tests/e2e/fixture.h"
#include "tests/e2e/spawn.h"
#include "tests/support/hostile_text.h"

namespace {

using e2e::shown;

// Adds nothing to the base: it names the suite, and start and dir_ come from e2e::Terminal.
class Chanprog : public e2e::Terminal {};

TEST_F(Chanprog, StartUpScreenThenAltXSaysGoodbye)
{
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("Yes")) << "no start-up screen:\n" << t.history();
    // "Yes" can arrive before the rest of the drawing, so the rows are captured only once the
    // output has settled.
    t.wait_quiet();
    const std::vector<std::string> rows = t.screen();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 28), "  File  Radio  Options  Help");
    EXPECT_EQ(rows[24].substr(0, 9), " F1 Help ");
    // A line break between rows keeps a text from matching across the end of one row and the start
    // of the next.
    const std::string all = [&] {
        std::string s;
        for (const std::string& r : rows)
            s += r + "\n";
        return s;
    }();
    for (const char* text :
         {"EEPROM Programmer Software", "For EEPROM Writer UDL-4", "STATUS", "LPT1", "Channel  ", "Yes", "Alt-X Exit"})
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    // C9h and CDh are the double corner and the double horizontal line of code page 437; shown
    // gives them in the form the captured screen holds.
    EXPECT_NE(all.find(shown("\xC9\xCD\xCD")), std::string::npos) << "the heading's double frame";

    EXPECT_EQ(t.format("#{mouse_any_flag} #{mouse_sgr_flag}"), "1 1") << "the mouse reports are on";

    t.bytes("\x1bx");  // Alt-X, as the Esc prefix
    // The mouse flags and the history below describe the state after the program, so its end has
    // to come first.
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
    EXPECT_EQ(t.format("#{mouse_any_flag} #{mouse_sgr_flag}"), "0 0") << "and off again";
    const std::string pane = t.history();
    EXPECT_NE(pane.find("Thank-you for using Kavrel products!"), std::string::npos) << pane;
    EXPECT_EQ(pane.find("STATUS"), std::string::npos) << "the full screen is left\n" << pane;
}

// A setting echoed by a start-up error reaches the standard error escaped:
// before the terminal is looked at, and after, in a terminal.
TEST(ChanprogStartUp, ASettingThatWouldDriveTheTerminalIsEscaped)
{
    const e2e::Ran drives = e2e::spawn({CHANPROG_PATH}, {"PATH=/usr/bin:/bin", "CHANPROG_DRIVES=" + fake::hostile});
    EXPECT_EQ(drives.status, 1);
    // The whole of the standard error is compared, so one extra line or one raw byte would fail
    // the test.
    EXPECT_EQ(drives.err, "chanprog: CHANPROG_DRIVES: \"" + fake::hostile_shown +
                              "\" is not LETTER=FOLDER, such as "
                              "D=/media/usb\n");
}

TEST_F(Chanprog, ATerminalSettingThatWouldDriveItIsEscaped)
{
    struct Case {
        std::string setting;
        std::string said;
    };
    const Case cases[] = {
        {"CHANPROG_ADAPTER=" + fake::hostile,
         "chanprog: CHANPROG_ADAPTER must be mono or colour, not \"" + fake::hostile_shown + "\"\n"},
        {"TERM=" + fake::hostile, "chanprog: the terminal type \"" + fake::hostile_shown +
                                      "\" is not known here; set TERM to a known type, "
                                      "such as xterm\n"},
    };
    for (const Case& c : cases) {
        // sh receives the program's path as $0, which spares quoting it inside the script. exec
        // puts chanprog in the shell's place, so the exit status is its own, and the redirection
        // keeps the message as bytes in a file instead of drawn on the pane.
        e2e::Tmux& t = start({"sh", "-c", "exec \"$0\" 2>err.log", CHANPROG_PATH}, {c.setting});
        ASSERT_TRUE(t.wait_exit()) << t.history();
        EXPECT_EQ(t.exit_status(), 1);
        EXPECT_EQ(dir_.read("err.log"), c.said);
    }
}

// Answered on the standard output with no terminal at all (standard input
// from /dev/null, no TERM), before pacetest would run.
TEST(ChanprogOptions, HelpAndVersionNeedNoTerminal)
{
    const e2e::Ran help = e2e::spawn({CHANPROG_PATH, "--help"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    for (const char* text : {"Usage: chanprog [FILE]", "chanprog -- FILE", "Kavrel HX 460/570", "CHANPROG_LPT1..3",
                             "CHANPROG_DRIVES", "--version", "man chanprog"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    std::size_t widest = 0;
    // Measures each line up to its line break: "ab\nabcd\n" gives 2 with at 0 and end 2, then 4
    // with at 3 and end 7. A limit of 79 leaves the last column of an 80-column terminal free.
    for (std::size_t at = 0, end; (end = help.out.find('\n', at)) != std::string::npos; at = end + 1)
        widest = std::max(widest, end - at);
    EXPECT_LE(widest, 79u) << help.out;

    const e2e::Ran version = e2e::spawn({CHANPROG_PATH, "--version"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(version.status, 0) << version.err;
    // The version is joined to the text by literal concatenation, so the macro must expand to a
    // string literal.
    EXPECT_EQ(version.out, "chanprog " CHANPROG_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// Installed, the user's ARV.CFG needs a home: one that is no absolute path
// is named before anything else happens (no terminal needed to see it).
TEST(ChanprogOptions, InstalledWithAHomeThatIsNotAbsoluteItSaysSoAndEnds)
{
    namespace fs = std::filesystem;
    fake::TempDir prefix;
    fs::create_directories(prefix.path() + "/bin");
    fs::create_directories(prefix.path() + "/share/chanprog");
    const std::string program = prefix.path() + "/bin/chanprog";
    // The copy stands in bin with share/chanprog beside it under one prefix, the layout of an
    // installation.
    fs::copy_file(CHANPROG_PATH, program);
    // A relative name and a variable that is set but empty must both give the same message.
    for (const char* home : {"home", ""}) {
        const e2e::Ran r = e2e::spawn({program}, {"PATH=/usr/bin:/bin", std::string("HOME=") + home});
        EXPECT_EQ(r.status, 1) << home;
        EXPECT_EQ(r.err, "chanprog: HOME Is Not An Absolute Path\n") << home;
    }
    const e2e::Ran fine = e2e::spawn({program}, {"PATH=/usr/bin:/bin", "HOME=" + prefix.path()});
    // An absolute home still ends with 1, as no TERM is passed; only the text of the error tells
    // the two outcomes apart.
    EXPECT_EQ(fine.status, 1);
    EXPECT_EQ(fine.err.find("HOME"), std::string::npos) << fine.err;  // on to the terminal check
}

}  // namespace
