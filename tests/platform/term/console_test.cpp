// The terminal console on a pseudo-terminal owned by the test: what it
// writes is read from the master side, keys are typed into it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/host/clock.h"
#include "platform/host/escape.h"
#include "platform/pc/machine.h"
#include "platform/dos/runtime.h"
#include "platform/term/console.h"
#include "tests/platform/term/pty_child.h"

namespace {

using namespace std::chrono_literals;

// Holds both ends of a pseudo-terminal. A thread of its own empties the master side all the time,
// so the console's writes don't block on a full tty buffer while the test is busy. received_ is
// shared with that thread and is touched only under mutex_.
class Pty {
public:
    explicit Pty(int rows = 25, int columns = 80)
    {
        winsize ws{};
        ws.ws_row = std::uint16_t(rows);
        ws.ws_col = std::uint16_t(columns);
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0)
            throw std::runtime_error("openpty failed");
        // Started in the body, when all members exist: the loop uses stop_, mutex_ and received_,
        // which are declared after reader_.
        reader_ = std::thread([this] { read_loop(); });
    }
    ~Pty()
    {
        // The thread is stopped and joined before the descriptors close, or it could poll a number
        // that something else has taken over.
        stop_ = true;
        reader_.join();
        close(master_);
        close(slave_);
    }
    int slave() const { return slave_; }

    void type(const std::string& bytes)
    {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    void resize(int rows, int columns)
    {
        winsize ws{};
        ws.ws_row = std::uint16_t(rows);
        ws.ws_col = std::uint16_t(columns);
        // The size is set before the signal is raised, so whoever asks the tty on SIGWINCH gets
        // the new one.
        ioctl(master_, TIOCSWINSZ, &ws);
        raise(SIGWINCH);  // the pty is not our controlling terminal
    }

    // What the console wrote since the last call, once the output is quiet.
    std::string output()
    {
        // No real size equals SIZE_MAX, so the first look never counts as quiet. The call takes at
        // least two looks 50 ms apart, and returns when nothing came between them.
        std::size_t size = SIZE_MAX;
        for (;;) {
            std::this_thread::sleep_for(50ms);
            // Held for one look only; during the sleep the reader thread has to be able to append.
            std::lock_guard lock(mutex_);
            if (received_.size() == size)
                break;
            size = received_.size();
        }
        std::lock_guard lock(mutex_);
        return std::exchange(received_, {});
    }

private:
    void read_loop()
    {
        char buffer[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            // The 10 ms timeout brings the loop back to stop_ when nothing arrives, so the
            // destructor's join doesn't hang.
            if (poll(&p, 1, 10) <= 0)
                continue;
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0)
                return;
            std::lock_guard lock(mutex_);
            received_.append(buffer, std::size_t(n));
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::string received_;
};

void boot_on(Pty& pty, bool mouse = false)
{
    // A fixed TERM keeps the expected sequences independent of the terminal the tests are run
    // from.
    setenv("TERM", "xterm-256color", 1);
    // The clock is the host's own, not a scripted one, as these tests sleep in real time.
    pc::boot(std::make_unique<pc::TerminalConsole>(pty.slave(), pty.slave(), mouse), std::make_unique<pc::HostClock>(),
             pc::Adapter::colour);
}

struct TermConsole : ::testing::Test {
    // The console goes before its pseudo-terminal does.
    ~TermConsole() override { pc::machine().console.reset(); }
    Pty pty;
};

// Writes straight into text memory, two bytes a cell, character then attribute: row 3, column 10
// is cell 250, at byte 500. The characters are code page 437 bytes. The terminal sees nothing of
// it until the next present().
void put_text(int row, int column, const std::string& text, std::uint8_t attr)
{
    std::uint8_t* cells = pc::video_text_buffer();
    for (std::size_t i = 0; i < text.size(); ++i) {
        cells[2 * (row * 80 + column + i)] = std::uint8_t(text[i]);
        cells[2 * (row * 80 + column + i) + 1] = attr;
    }
}

bool contains(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

// Waits for a key and returns its scan code in the high byte and its character in the low one,
// 1579h for y.
std::uint16_t read_key()
{
    return pc::keyboard_read_enhanced();
}

TEST_F(TermConsole, NothingIsWrittenBeforeTheFirstPresent)
{
    boot_on(pty);
    EXPECT_EQ(pty.output(), "");
    // Text written before the screen is up goes out plainly, with no alternate screen around it.
    pc::console_write("before the screen\n");
    EXPECT_EQ(pty.output(), "before the screen\r\n");  // the tty adds the CR
}

TEST_F(TermConsole, ScreenGoesOutAsUtf8AndOnlyChangesFollow)
{
    boot_on(pty);
    put_text(0, 0, "  File  Radio", 0x70);
    put_text(3, 10, "\xDA\xC4\xC4\xBF Hello", 0x1F);
    pc::machine().console->present();
    const std::string first = pty.output();
    EXPECT_TRUE(contains(first, "\x1b[?1049h")) << "alternate screen";
    EXPECT_TRUE(contains(first, "  File  Radio"));
    EXPECT_TRUE(contains(first, "\u250C\u2500\u2500\u2510 Hello"));

    pc::machine().console->present();
    EXPECT_EQ(pty.output(), "") << "nothing changed";

    // BIOS positions count from 0 and the terminal's from 1, so row 5, column 10 goes out as 6;11.
    pc::video_set_cursor_position(5, 10);
    pc::machine().console->present();
    const std::string moved = pty.output();
    // So short an output leaves room for the cursor move but not for the screen's text.
    EXPECT_LT(moved.size(), 16u) << moved;
    EXPECT_TRUE(contains(moved, "\x1b[6;11H")) << moved;

    // Column 15 holds the H of Hello: the frame takes columns 10 to 13 and a space 14.
    put_text(3, 15, "W", 0x1F);
    pc::machine().console->present();
    const std::string changed = pty.output();
    EXPECT_TRUE(contains(changed, "W"));
    EXPECT_LT(changed.size(), 64u) << changed;
}

TEST_F(TermConsole, KeysArriveAsBiosCodes)
{
    boot_on(pty);
    pc::machine().console->present();  // raw mode from here on
    pty.type("y\x1b[A\x1bOP\r\x7f\x1bx\x1b[Z\x1bOM");
    // In the order typed: y, Up, F1, Enter, Backspace, Alt+X, Shift+Tab and the Enter of the
    // keypad. Alt+X arrives as Esc and x together, and the two Enters differ in the high byte, 1Ch
    // against E0h.
    const std::uint16_t expected[] = {0x1579, 0x48E0, 0x3B00, 0x1C0D, 0x0E08, 0x2D00, 0x0F00, 0xE00D};
    for (std::uint16_t code : expected)
        EXPECT_EQ(read_key(), code);
}

TEST_F(TermConsole, EachKeyBringsTheShiftFlagsItWasTypedWith)
{
    boot_on(pty);
    pc::machine().console->present();
    // The number after the semicolon is 1 plus the modifier bits: 2 is Shift and 5 is Ctrl, which
    // become BIOS flags 02h and 04h. All five keys are typed at once, so the flags have to be kept
    // with each queued key; taken at arrival, they would all be those of the last.
    pty.type("\x1b[2;2~\x1b[2~\x1b[2;5~\x1bxq");
    struct Typed {
        std::uint16_t code;
        std::uint8_t flags;
    };
    const Typed expected[] = {{0x52E0, 0x02}, {0x52E0, 0x00}, {0x92E0, 0x04}, {0x2D00, 0x08}, {0x1071, 0x00}};
    for (const Typed& k : expected) {
        EXPECT_EQ(read_key(), k.code);
        EXPECT_EQ(pc::keyboard_shift_flags(), k.flags) << std::hex << k.code;
    }
}

TEST_F(TermConsole, APasteArrivesWholeAndTextOnly)
{
    boot_on(pty);
    pc::machine().console->present();
    // 11 + 189 = 200 characters, far more than the 15 keys a BIOS keyboard buffer holds.
    const std::string path = "/home/user/" + std::string(189, 'x');
    // CR, Esc and Tab stand inside the paste markers and must be dropped, while y comes after the
    // end marker and counts as a key.
    pty.type("\x1b[200~" + path + "\r\x1b\t\x1b[201~y");
    for (char c : path)
        ASSERT_EQ(read_key() & 0xFF, std::uint16_t(c));
    EXPECT_EQ(read_key(), 0x1579) << "the key typed after the paste, and nothing of the paste's control bytes";
}

// A terminal that answers the question for the kitty keyboard protocol
// gets its disambiguated keys asked for; modifyOtherKeys is asked for
// anyway, as terminals without it ignore it.
TEST_F(TermConsole, TheKeyboardProtocolIsAskedForWhereTheTerminalAnswers)
{
    boot_on(pty);
    pc::machine().console->present();
    const std::string start = pty.output();
    EXPECT_TRUE(contains(start, "\x1b[>4;2m")) << "modifyOtherKeys level 2";
    EXPECT_TRUE(contains(start, "\x1b[?u")) << "the question";
    EXPECT_FALSE(contains(start, "\x1b[>1u")) << "not before the answer";
    // The answer and a key come in one write. 104;5 is the letter h with Ctrl, read as 2308h,
    // which keeps Ctrl+H apart from Backspace at 0E08h.
    pty.type("\x1b[?0u\x1b[104;5u");
    // Reading the key also takes in the answer before it, so the request is already out when the
    // output is checked.
    EXPECT_EQ(read_key(), 0x2308);
    EXPECT_TRUE(contains(pty.output(), "\x1b[>1u"));
}

TEST_F(TermConsole, ClicksReachTheMouseQueueAndNoKeys)
{
    boot_on(pty, true);
    pc::machine().console->present();
    // 1000 turns on button reports and 1006 their decimal form, the one typed below.
    EXPECT_TRUE(contains(pty.output(), "\x1b[?1000h\x1b[?1006h"));
    // A click alone ends the wait; a key typed much later ends a wait that
    // missed it.
    pty.type("\x1b[<2;1;1M");
    std::thread late([&] {
        std::this_thread::sleep_for(500ms);
        pty.type("z");
    });
    pc::wait_for_key_or_mouse();
    EXPECT_TRUE(pc::machine().key_queue.empty()) << "the wait ended before the key";
    pc::MouseEvent first;
    EXPECT_TRUE(pc::mouse_take_event(first));
    // The terminal numbers the right button 2, and the queue has it as 1.
    EXPECT_EQ(first.button, 1);
    // Joined before the read, so the z is certain to have been typed.
    late.join();
    EXPECT_EQ(read_key(), 0x2C7A);
    // A left click on row 4, column 11, split across two reads, a wheel
    // turned down, then a key.
    pty.type("\x1b[<0;11;4M\x1b[<0;1");
    // The break falls inside a report. If its first half were given up, the rest would come
    // through as typed digits, which the last read_key() would show.
    std::this_thread::sleep_for(5ms);
    pty.type("1;4m\x1b[<65;80;25My");
    std::vector<pc::MouseEvent> events;
    // y is typed last, so once it is queued the reports before it have been taken in. The inner
    // loop empties the mouse queue each round.
    while (pc::machine().key_queue.empty()) {
        pc::wait_for_key_or_mouse();
        for (pc::MouseEvent e; pc::mouse_take_event(e);)
            events.push_back(e);
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, pc::MouseEvent::Kind::press);
    EXPECT_EQ(events[1].kind, pc::MouseEvent::Kind::release);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(events[i].button, 0) << i;
        EXPECT_EQ(events[i].row, 3) << i;
        EXPECT_EQ(events[i].column, 10) << i;
    }
    // Code 65 is the wheel turned down, reported as +1. 80;25 counts from 1 and becomes column 79,
    // row 24.
    EXPECT_EQ(events[2].kind, pc::MouseEvent::Kind::wheel);
    EXPECT_EQ(events[2].wheel, 1);
    EXPECT_EQ(events[2].row, 24);
    EXPECT_EQ(events[2].column, 79);
    const std::uint64_t now_ms = pc::host_monotonic_ns() / 1'000'000;
    // Both bounds are needed: the stamp may not lie ahead of the host clock nor a second or more
    // behind it, so a zero or another time base would fail.
    EXPECT_LE(events[0].time_ms, now_ms);
    EXPECT_GT(events[0].time_ms + 1000, now_ms) << "stamped by the machine's clock";
    EXPECT_EQ(read_key(), 0x1579) << "nothing of the reports typed";

    pc::machine().console->release(false);
    EXPECT_TRUE(contains(pty.output(), "\x1b[?1000l\x1b[?1006l"));
}

TEST_F(TermConsole, WithoutTheMouseItsModesAreNeverSent)
{
    boot_on(pty);
    // Taken and released twice, so that coming back to the screen is covered as well as the first
    // start.
    pc::machine().console->present();
    pc::machine().console->release(false);
    pc::machine().console->present();
    pc::machine().console->release(false);
    const std::string out = pty.output();
    // Shows that the screen's modes did reach the output, without which the two absences below
    // would prove nothing.
    EXPECT_TRUE(contains(out, "\x1b[?2004h")) << out;
    EXPECT_FALSE(contains(out, "\x1b[?1000")) << out;
    EXPECT_FALSE(contains(out, "\x1b[?1006")) << out;
}

TEST_F(TermConsole, LoneEscReachesTheProgram)
{
    boot_on(pty);
    pc::machine().console->present();
    pty.type("\x1b");
    // Esc also begins every key sequence, so only the silence after it tells that it was typed
    // alone.
    EXPECT_EQ(read_key(), 0x011B);
    // The program waits while Esc and, later, x arrive.
    pty.type("\x1b");
    std::thread later([&] {
        std::this_thread::sleep_for(200ms);
        pty.type("x");
    });
    EXPECT_EQ(read_key(), 0x011B);
    // The x comes 200 ms after the Esc and must stay a key of its own, 2D78h, and not join it as
    // Alt+X, 2D00h.
    EXPECT_EQ(read_key(), 0x2D78);
    later.join();
}

TEST_F(TermConsole, PeekDoesNotWait)
{
    boot_on(pty);
    EXPECT_EQ(pc::keyboard_peek(), 0u);  // starts the screen and raw mode
    pty.type("q");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(pc::keyboard_peek(), 0x1071u);
    // The peek left the key in the queue, so the read gets the same one.
    EXPECT_EQ(read_key(), 0x1071u);
}

TEST_F(TermConsole, SmallTerminalShowsANoticeUntilResized)
{
    // Sized before boot_on, so the first present() already finds 10 rows by 40 columns, too few
    // for the 25 by 80 screen.
    pty.resize(10, 40);
    boot_on(pty, true);
    put_text(0, 0, "Main screen", 0x07);
    pc::machine().console->present();
    const std::string notice = pty.output();
    EXPECT_TRUE(contains(notice, "chanprog needs a terminal of at least")) << notice;
    EXPECT_FALSE(contains(notice, "Main screen"));

    pty.type("a\x1b[<0;2;2M");
    std::this_thread::sleep_for(20ms);
    // Peeking takes in what was typed, so the mouse check after it finds an empty queue because
    // the click was dropped, not because it was still unread.
    EXPECT_EQ(pc::keyboard_peek(), 0u) << "keys typed blind are dropped";
    pc::MouseEvent click;
    EXPECT_FALSE(pc::mouse_take_event(click)) << "and so are clicks";

    pty.resize(25, 80);
    // The cells have not changed since the notice, so this present() must draw the whole screen
    // again, not just the differences.
    pc::machine().console->present();
    const std::string screen = pty.output();
    EXPECT_TRUE(contains(screen, "Main screen")) << screen;
}

TEST_F(TermConsole, ReleaseClearsAndPresentComesBack)
{
    boot_on(pty);
    put_text(1, 1, "Screen", 0x07);
    pc::machine().console->present();
    // Throws away the first screen's output, so the searches below see only what the release
    // writes.
    pty.output();
    pc::clrscr();
    pc::console_write("Thank-you\n");
    const std::string after = pty.output();
    const auto left = after.find("\x1b[?1049l");
    const auto cleared = after.find("\x1b[H\x1b[2J");
    const auto text = after.find("Thank-you");
    ASSERT_NE(left, std::string::npos) << after;
    ASSERT_NE(cleared, std::string::npos) << after;
    ASSERT_NE(text, std::string::npos) << after;
    // The order matters on a real terminal: a clear before leaving would wipe only the alternate
    // screen, and text written before the clear would be lost.
    EXPECT_LT(left, cleared);
    EXPECT_LT(cleared, text);
    EXPECT_TRUE(contains(after, "\x1b[?2004l")) << "bracketed paste off";
    EXPECT_TRUE(contains(after, "\x1b[>4m")) << "modifyOtherKeys as the terminal had it";
    EXPECT_TRUE(contains(after, "\x1b[<u")) << "the kitty modes popped";

    // The modes belong to the tty, not to a descriptor, so the slave end shows what a shell would
    // find afterwards.
    termios mode{};
    tcgetattr(pty.slave(), &mode);
    EXPECT_TRUE(mode.c_lflag & ICANON) << "the tty is back in its own mode";
    EXPECT_TRUE(mode.c_lflag & ECHO);

    put_text(1, 1, "Again", 0x07);
    pc::machine().console->present();
    const std::string back = pty.output();
    EXPECT_TRUE(contains(back, "\x1b[?1049h"));
    EXPECT_TRUE(contains(back, "\x1b[?2004h")) << "bracketed paste on again";
    EXPECT_TRUE(contains(back, "Again"));
}

TEST_F(TermConsole, CodePage437ConsoleText)
{
    boot_on(pty);
    // Plain console text is converted from code page 437 too: 82h is é and B0h the light shade.
    pc::console_write("caf\x82 \xB0\n");
    EXPECT_EQ(pty.output(), "caf\u00E9 \u2591\r\n");  // the tty adds the CR
}

// How a process that has the screen ends, and whether it gave the
// terminal back first.
TEST(TermConsoleExit, TerminalIsRestoredOnEveryWayOut)
{
    struct Way {
        const char* name;
        int signal;  // 0: pc::halt(3)
    };
    // SIGHUP and SIGTERM wait until the program waits for a key (a poll of
    // the keyboard, as a radio command makes, goes on); the others end the
    // process where it is.
    const Way ways[] = {{"halt", 0},          {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT},   {"SIGHUP", SIGHUP},
                        {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}, {"SIGPIPE", SIGPIPE},
                        {"SIGXCPU", SIGXCPU}, {"SIGTRAP", SIGTRAP}, {"SIGSYS", SIGSYS},   {"SIGRTMIN", SIGRTMIN}};
    for (const Way& way : ways) {
        int status = 0;
        termios mode{};
        const std::string out = run_on_pty(
            [&](int slave) {
                setenv("TERM", "xterm-256color", 1);
                pc::boot(std::make_unique<pc::TerminalConsole>(slave, slave, true), std::make_unique<pc::HostClock>(),
                         pc::Adapter::colour);
                // Ends the process by _Exit, which runs no exit handlers or static destructors, so
                // the terminal has to be restored before this hook is called.
                pc::machine().halt = [](int code) { std::_Exit(code); };
                put_text(0, 0, "Full screen", 0x07);
                pc::machine().console->present();
                if (!way.signal)
                    pc::halt(3);
                // A signal that isn't deferred ends the process here. With SIGHUP or SIGTERM the
                // poll and the second present() still run, and the waiting fetch_keys at the end
                // is where the process goes.
                raise(way.signal);
                std::deque<std::uint16_t> keys;
                pc::machine().console->fetch_keys(keys, false);
                put_text(1, 0, "Polled", 0x07);
                pc::machine().console->present();
                pc::machine().console->fetch_keys(keys, true);
            },
            status, mode);
        // "Polled" in the output is the proof that the process lived past raise(), so it must be
        // there for the deferred signals and for no other way out.
        const bool deferred = way.signal == SIGHUP || way.signal == SIGTERM;
        EXPECT_EQ(out.find("Polled") != std::string::npos, deferred) << way.name;
        if (way.signal) {
            // The process must die of the signal itself, not exit with a code, so that its parent
            // sees the true cause.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == way.signal) << way.name;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << way.name;
        }
        const auto screen = out.find("Full screen");
        // The last switch back is the one that counts, and it has to come after the screen was
        // drawn.
        const auto left = out.rfind("\x1b[?1049l");
        ASSERT_NE(screen, std::string::npos) << way.name;
        ASSERT_NE(left, std::string::npos) << way.name;
        EXPECT_LT(screen, left) << way.name;
        struct Mode {
            const char *on, *off;
        };
        // Each pair is what turns a mode on and what undoes it. The third sets the question for
        // the kitty protocol against the pop of its modes.
        for (const Mode& m :
             {Mode{"\x1b[?2004h", "\x1b[?2004l"}, Mode{"\x1b[>4;2m", "\x1b[>4m"}, Mode{"\x1b[?u", "\x1b[<u"},
              Mode{"\x1b[?1000h", "\x1b[?1000l"}, Mode{"\x1b[?1006h", "\x1b[?1006l"}}) {
            // Searched from the end, as a mode may be sent more than once: the last word on each
            // has to be off.
            const auto on = out.rfind(m.on);
            const auto off = out.rfind(m.off);
            ASSERT_NE(on, std::string::npos) << way.name << " " << pc::escaped(m.on);
            ASSERT_NE(off, std::string::npos) << way.name << ": left on: " << pc::escaped(m.on);
            EXPECT_LT(on, off) << way.name << " " << pc::escaped(m.on);
        }
        EXPECT_TRUE(mode.c_lflag & ICANON) << way.name;
        EXPECT_TRUE(mode.c_lflag & ECHO) << way.name;
    }
}

}  // namespace
