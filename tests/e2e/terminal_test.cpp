// The terminal backend end to end: key_echo in tmux.
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/e2e/fixture.h"
#include "tests/e2e/spawn.h"

namespace {

using namespace std::chrono_literals;
using e2e::shown;

// Starts key_echo in the tmux terminal and reads back, from row 3 of its screen, the code it shows
// for each key.
class KeyEcho : public e2e::Terminal {
protected:
    // The check is an EXPECT because a function that returns a value cannot use gtest's ASSERT
    // macros; a failed start is reported and the test goes on.
    e2e::Tmux& start_echo(const std::vector<std::string>& env = {})
    {
        e2e::Tmux& t = start({KEY_ECHO_PATH}, env);
        EXPECT_TRUE(t.wait_for("KEY ECHO")) << "key_echo did not start";
        return t;
    }
    // Sends keys and waits for the echo of the count-th key read.
    std::string echo(e2e::Tmux& t, int count)
    {
        // The running number tells this key's echo from that of the key before, even when both
        // have the same code. Since it counts the keys read so far, a lost or doubled key also
        // shows up in the checks that follow.
        const std::string label = "key " + std::to_string(count) + ": ";
        if (!t.wait_for(label, 5s))
            return "nothing";
        const std::string row = t.row(3);
        // For "key 1: 1579" the label is 7 characters long and the four after it, "1579", are
        // returned.
        return row.substr(row.find(label) + label.size(), 4);
    }
};

TEST_F(KeyEcho, ScreenIsDrawnWithPcGlyphs)
{
    e2e::Tmux& t = start_echo();
    t.wait_quiet();
    EXPECT_EQ(t.row(0).substr(0, 10), "  KEY ECHO");
    // The corners and 30 line glyphs take 32 columns, and 48 blanks fill the row up to 80. The
    // blanks can be compared because row() keeps trailing ones.
    EXPECT_EQ(t.row(2), shown("\xDA" + std::string(30, '\xC4') + "\xBF") + std::string(48, ' '));
    // The length is taken from the converted text, since a glyph is longer than one byte in UTF-8.
    EXPECT_EQ(t.row(4).substr(0, shown("\xC0\xC4").size()), shown("\xC0\xC4"));
    EXPECT_EQ(t.row(24).substr(0, 22), "Q quit  R return  H ha");
    const e2e::Tmux::CursorState c = t.cursor();
    EXPECT_EQ(c.y, 3);
    EXPECT_EQ(c.x, 25);
    EXPECT_TRUE(c.visible);
}

TEST_F(KeyEcho, ColoursReachTheTerminal)
{
    e2e::Tmux& t = start_echo();
    t.wait_quiet();
    // Both searches want the foreground code directly followed by the background code, so a right
    // colour next to a wrong one does not pass.
    const std::string attributes = t.screen_with_attributes();
    // 1Fh: bright white on blue; 70h: black on light grey.
    EXPECT_NE(attributes.find("\x1b[97m\x1b[44m"), std::string::npos) << attributes;
    EXPECT_NE(attributes.find("\x1b[30m\x1b[47m"), std::string::npos) << attributes;
}

TEST_F(KeyEcho, MonochromeAdapterShowsReverseNotColours)
{
    e2e::Tmux& t = start_echo({"CHANPROG_ADAPTER=mono"});
    t.wait_quiet();
    const std::string attributes = t.screen_with_attributes();
    // 7 is the escape code for reverse video and 44 the one for a blue background, which the
    // colour test above expects to find.
    EXPECT_NE(attributes.find("\x1b[7m"), std::string::npos) << attributes;
    EXPECT_EQ(attributes.find("\x1b[44m"), std::string::npos) << attributes;
}

// Codes are four hex digits, scan code first and character second: y and Y share scan code 15 and
// differ in 79 and 59. The cursor keys end in E0, while the keypad's 8 gives 4800 where Up gives
// 48E0.
TEST_F(KeyEcho, TmuxKeysBecomeBiosCodes)
{
    struct Case {
        std::vector<std::string> keys;  // tmux key names, or raw bytes
        bool raw;
        const char* code;
    };
    // The raw cases send bytes that have no key name here or that check a name by another route:
    // ESC x must give the same 2D00 as M-x, and the two UTF-8 bytes of an accented e must become
    // the single character 82h.
    const Case cases[] = {
        {{"y"}, false, "1579"},       {{"Y"}, false, "1559"},     {{"Enter"}, false, "1C0D"},
        {{"Tab"}, false, "0F09"},     {{"BTab"}, false, "0F00"},  {{"BSpace"}, false, "0E08"},
        {{"Space"}, false, "3920"},   {{"C-a"}, false, "1E01"},   {{"M-x"}, false, "2D00"},
        {{"M-1"}, false, "7800"},     {{"F1"}, false, "3B00"},    {{"F5"}, false, "3F00"},
        {{"F10"}, false, "4400"},     {{"Up"}, false, "48E0"},    {{"Left"}, false, "4BE0"},
        {{"Home"}, false, "47E0"},    {{"End"}, false, "4FE0"},   {{"IC"}, false, "52E0"},
        {{"DC"}, false, "53E0"},      {{"PPage"}, false, "49E0"}, {{"NPage"}, false, "51E0"},
        {{"KPEnter"}, false, "E00D"}, {{"KP0"}, false, "5230"},   {{"KP."}, false, "532E"},
        {{"KP8"}, false, "4800"},     {{"KP5"}, false, "4C00"},   {{"\x1bx"}, true, "2D00"},
        {{"\x1b[[A"}, true, "3B00"},  {{"\x08"}, true, "0E7F"},   {{"\xc3\xa9"}, true, "0082"},
    };
    e2e::Tmux& t = start_echo();
    // One program reads all the cases, so the count runs on through the table; waiting for each
    // echo keeps neighbouring keys from running together.
    int count = 0;
    for (const Case& c : cases) {
        if (c.raw)
            t.bytes(c.keys[0]);
        else
            t.keys(c.keys);
        EXPECT_EQ(echo(t, ++count), c.code) << c.keys[0];
    }
}

// Escape is also the first byte of longer sequences, such as ESC x for M-x, so it has to count as
// a key when nothing follows. Waiting for the first echo before sending the second keeps the two
// from arriving as one sequence.
TEST_F(KeyEcho, LoneEscapeArrives)
{
    e2e::Tmux& t = start_echo();
    t.keys({"Escape"});
    EXPECT_EQ(echo(t, 1), "011B");
    t.keys({"Escape"});
    EXPECT_EQ(echo(t, 2), "011B");
}

TEST_F(KeyEcho, SmallTerminalShowsANoticeUntilResized)
{
    e2e::Tmux& t = start_echo();
    t.resize(60, 20);
    EXPECT_TRUE(t.wait_for("chanprog needs a terminal of at least 80 x 25;"));
    EXPECT_TRUE(t.wait_for("this one is 60 x 20."));
    t.keys({"y"});  // typed blind: dropped
    t.resize(80, 25);
    // The screen must be back before the next key is sent, or z might be dropped as y was. That z
    // is then key 1 proves that y was not kept for later.
    EXPECT_TRUE(t.wait_for("KEY ECHO"));
    t.keys({"z"});
    EXPECT_EQ(echo(t, 1), "2C7A");
}

TEST_F(KeyEcho, PlainTextInBetweenThenTheScreenAgain)
{
    e2e::Tmux& t = start_echo();
    t.keys({"T"});
    EXPECT_EQ(echo(t, 1), "1454");
    // normal_screen reads what lies behind the alternate screen, so the full screen has to be up
    // again before the plain text is looked for there.
    EXPECT_TRUE(t.wait_for("KEY ECHO"));
    EXPECT_NE(t.normal_screen().find("plain text"), std::string::npos) << t.normal_screen();
}

// Whether the program in the pane has asked for mouse reports, and for
// them in the SGR form.
constexpr const char* mouse_flags = "#{mouse_any_flag} #{mouse_sgr_flag}";

// Each way out starts a program of its own and ends it by a key or a signal. Then the exit status
// is checked, and that the alternate screen, keypad mode and mouse reports are all off. A status
// of 128 plus the signal, such as 143 for SIGTERM (15), is the form in which the shell reports a
// death by signal.
TEST_F(KeyEcho, EveryWayOutGivesTheTerminalBack)
{
    struct Way {
        const char* name;
        const char* key;  // nullptr: a signal
        int signal;
        int status;  // -1: any failure (a sanitizer reports SIGSEGV itself)
        const char* last_words;
    };
    const Way ways[] = {
        {"normal end", "Q", 0, 0, "key echo ends"},
        {"return from main", "R", 0, 0, nullptr},
        {"halt", "H", 0, 3, nullptr},
        {"SIGSEGV", "S", 0, -1, nullptr},
        {"SIGTERM", nullptr, SIGTERM, 128 + SIGTERM, nullptr},
        {"SIGHUP", nullptr, SIGHUP, 128 + SIGHUP, nullptr},
        {"SIGUSR1", nullptr, SIGUSR1, 128 + SIGUSR1, nullptr},
        {"SIGUSR2", nullptr, SIGUSR2, 128 + SIGUSR2, nullptr},
        {"SIGALRM", nullptr, SIGALRM, 128 + SIGALRM, nullptr},
        {"SIGPIPE", nullptr, SIGPIPE, 128 + SIGPIPE, nullptr},
        {"SIGXCPU", nullptr, SIGXCPU, 128 + SIGXCPU, nullptr},
        {"SIGTRAP", nullptr, SIGTRAP, 128 + SIGTRAP, nullptr},
        {"SIGSYS", nullptr, SIGSYS, 128 + SIGSYS, nullptr},
    };
    for (const Way& way : ways) {
        e2e::Tmux& t = start_echo();
        t.wait_quiet();
        // Without this check, the test for mouse reports being off at the end would also pass if
        // they had never been on.
        ASSERT_EQ(t.format(mouse_flags), "1 1") << way.name << ": the mouse reports are on";
        if (way.key)
            t.keys({way.key});
        else
            kill(t.pid(), way.signal);
        ASSERT_TRUE(t.wait_exit()) << way.name;
        if (way.status >= 0) {
            EXPECT_EQ(t.exit_status(), way.status) << way.name;
        } else {
            EXPECT_NE(t.exit_status(), 0) << way.name;
        }
        const std::string pane = t.history();
        EXPECT_EQ(pane.find("KEY ECHO"), std::string::npos) << way.name << ": the full screen is left\n" << pane;
        EXPECT_EQ(t.format("#{alternate_on} #{keypad_flag}"), "0 0") << way.name << ": the normal screen is back";
        EXPECT_EQ(t.format(mouse_flags), "0 0") << way.name << ": the mouse reports are off";
        if (way.last_words) {
            EXPECT_NE(pane.find(way.last_words), std::string::npos) << way.name << "\n" << pane;
        }
    }
}

// Whether the process is stopped (state T in /proc).
bool is_stopped(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    std::getline(stat, all);
    // The program's name stands in parentheses and may itself hold spaces or parentheses, so the
    // last one is sought. In "1234 (key_echo) T 1" it is at index 14, and the state letter at 16.
    // If the process is gone, the line is empty and the answer is false.
    const std::size_t end = all.rfind(')');
    return end != std::string::npos && all.substr(end + 2, 1) == "T";
}

// Asks done before looking at the clock, so it is tried at least once even with a timeout of zero,
// then again about every 20 ms.
bool wait_until(std::chrono::milliseconds timeout, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Stops the program, lets stty change the terminal behind its back, continues it and checks that
// each mode is set again. SIGTSTP can be caught, so the program can tidy up before it stops;
// SIGSTOP cannot, which is why the checks made while stopped are for SIGTSTP alone.
TEST_F(KeyEcho, StoppedAndContinuedEveryTerminalModeIsSetAgain)
{
    struct Way {
        const char* name;
        int stop;  // SIGTSTP: the program stops itself; SIGSTOP: it is stopped
    };
    for (const Way& way : {Way{"SIGTSTP", SIGTSTP}, Way{"SIGSTOP", SIGSTOP}}) {
        e2e::Tmux& t = start_echo();
        t.wait_quiet();
        ASSERT_EQ(t.format("#{keypad_flag} #{alternate_on}"), "1 1") << way.name;
        ASSERT_EQ(t.format(mouse_flags), "1 1") << way.name;
        const int pid = t.pid();
        kill(pid, way.stop);
        ASSERT_TRUE(wait_until(5s, [&] { return is_stopped(pid); })) << way.name;
        if (way.stop == SIGTSTP) {
            EXPECT_TRUE(wait_until(5s, [&] { return t.format("#{keypad_flag} #{alternate_on}") == "0 0"; }))
                << way.name << ": the terminal is given back while stopped";
            EXPECT_EQ(t.format(mouse_flags), "0 0") << way.name << ": the mouse is the terminal's while stopped";
        }
        // The shell sets the terminal up for itself meanwhile.
        ASSERT_EQ(e2e::spawn({"stty", "-F", t.format("#{pane_tty}"), "sane"}).status, 0);
        kill(pid, SIGCONT);
        // kill returns before the program has run again, so the modes are polled for rather than
        // read once.
        EXPECT_TRUE(wait_until(5s, [&] { return t.format("#{keypad_flag} #{alternate_on}") == "1 1"; })) << way.name;
        EXPECT_EQ(t.format(mouse_flags), "1 1") << way.name << ": the mouse reports are on again";
        EXPECT_TRUE(t.wait_for("KEY ECHO")) << way.name;
        t.keys({"KP."});
        EXPECT_EQ(echo(t, 1), "532E") << way.name << ": keypad mode";
        // After "stty sane" the terminal hands over input by whole lines. No Enter is sent here,
        // so the y arrives only if the program has left that mode again.
        t.keys({"y"});
        EXPECT_EQ(echo(t, 2), "1579") << way.name << ": raw mode, no line to wait for";
        t.keys({"Q"});
        ASSERT_TRUE(t.wait_exit()) << way.name;
        EXPECT_EQ(t.exit_status(), 0) << way.name;
    }
}

// tmux brackets a paste only while the program has asked for it: pasted
// while the program is stopped, the text comes as typed keys, its line
// break an Enter; pasted while it runs, the line break is dropped.
TEST_F(KeyEcho, BracketedPasteIsOffWhileStoppedAndOnAgainAfter)
{
    e2e::Tmux& t = start_echo();
    t.wait_quiet();
    const int pid = t.pid();
    kill(pid, SIGTSTP);
    ASSERT_TRUE(wait_until(5s, [&] { return is_stopped(pid); }));
    // Being stopped is not enough: tmux must also have handled the program's last output, because
    // it decides on the markers at the moment of the paste.
    ASSERT_TRUE(wait_until(5s, [&] { return t.format("#{alternate_on}") == "0"; }));
    t.paste("a\n");
    kill(pid, SIGCONT);
    // The echo shows the last key: a, then Enter as the second.
    EXPECT_EQ(echo(t, 2), "1C0D") << "the paste was bracketed while stopped";
    t.wait_quiet();
    t.paste("b\n");
    t.keys({"y"});
    // The keys count a, Enter, b, y. Had the second line break become a key, the fourth would be
    // an Enter and show 1C0D.
    EXPECT_EQ(echo(t, 4), "1579") << "b, then y: the paste's line break became a key";
    t.keys({"Q"});
    ASSERT_TRUE(t.wait_exit());
}

// Reports as tmux passes them on to a program that asked for them: they
// reach the PC as mouse events and type nothing.
TEST_F(KeyEcho, ClicksAndTheWheelReachThePcAndTypeNothing)
{
    e2e::Tmux& t = start_echo();
    t.wait_quiet();
    // Reports count columns and rows from 1 and the echo from 0, row first: 11;4 becomes 3,10. M
    // is the press and m the release, so the release is the second mouse event.
    t.bytes("\x1b[<0;11;4M\x1b[<0;11;4m");
    EXPECT_TRUE(t.wait_for("mouse 2: release 0 at 3,10", 5s)) << t.row(6);
    // Button 65 is the wheel turned down, here in the last cell of the screen: 80;25 becomes
    // 24,79.
    t.bytes("\x1b[<65;80;25M");
    EXPECT_TRUE(t.wait_for("mouse 3: wheel +1 at 24,79", 5s)) << t.row(6);
    t.bytes("\x1b[<0;81;1M\x1b[M !!");  // beyond the screen; the older X10 form
    t.keys({"y"});
    EXPECT_EQ(echo(t, 1), "1579") << "the first key read is y";
    // The y was sent after the two odd reports, so they had been read by the time it was echoed.
    // The row still showing event 3 means that neither became a fourth.
    EXPECT_NE(t.row(6).find("mouse 3:"), std::string::npos) << t.row(6);
    t.keys({"Q"});
    ASSERT_TRUE(t.wait_exit());
}

TEST_F(KeyEcho, WithTheMouseOffTheTerminalKeepsItsOwn)
{
    e2e::Tmux& t = start_echo({"CHANPROG_MOUSE=off"});
    t.wait_quiet();
    EXPECT_EQ(t.format(mouse_flags), "0 0");
    t.keys({"Q"});
    ASSERT_TRUE(t.wait_exit());
    EXPECT_EQ(t.exit_status(), 0);
}

TEST_F(KeyEcho, UnknownOrDumbTerminalIsRefused)
{
    struct Case {
        const char* term;
        const char* message;
    };
    const Case cases[] = {
        {"TERM=no-such-terminal", "chanprog: the terminal type \"no-such-terminal\" is not known here"},
        {"TERM=dumb", "chanprog: the terminal type \"dumb\" cannot place the cursor"},
        {"TERM=", "chanprog: TERM is not set"},
    };
    for (const Case& c : cases) {
        // start is called directly because start_echo would expect the "KEY ECHO" screen, which a
        // refused program does not draw. The given TERM comes after the default one on the env
        // command line and so replaces it.
        e2e::Tmux& t = start({KEY_ECHO_PATH}, {c.term});
        ASSERT_TRUE(t.wait_exit()) << c.term;
        EXPECT_EQ(t.exit_status(), 1) << c.term;
        EXPECT_NE(t.history().find(c.message), std::string::npos) << t.history();
    }
}

// spawn connects the program to /dev/null and pipes instead of a terminal. TERM is given a usual
// value so that the refusal cannot be put down to a missing one.
TEST(KeyEchoWithoutTerminal, IsRefused)
{
    const e2e::Ran ran = e2e::spawn({KEY_ECHO_PATH}, {"TERM=xterm"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "chanprog: standard input and output must be a terminal\n");
    EXPECT_EQ(ran.out, "");
}

}  // namespace
