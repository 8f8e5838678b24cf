#include "platform/term/console.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/bios/video.h"
#include "platform/dos/safe_save.h"
#include "platform/host/clock.h"
#include "platform/host/escape.h"
#include "platform/host/io.h"
#include "platform/pc/machine.h"
#include "platform/term/caps.h"
#include "platform/term/cp437.h"
#include "platform/term/curses.h"
#include "platform/term/keys.h"
#include "platform/term/modes.h"
#include "platform/term/screen.h"
#include "platform/term/signals.h"

namespace pc {

namespace {

// SIGWINCH puts a byte into this pipe, which wakes the key wait.
int winch_pipe[2] = {-1, -1};

void on_winch(int)
{
    const int saved = errno;
    const char b = 0;
    [[maybe_unused]] ssize_t n = write(winch_pipe[1], &b, 1);
    errno = saved;
}

// The screen's glyphs need a UTF-8 character type; only LC_CTYPE is set,
// so number formatting stays that of the C locale.
void use_utf8_ctype()
{
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Plain console text: bytes below 80h as they are (line ends work), the
// rest as the PC's glyphs.
std::string console_text(std::string_view cp437)
{
    std::string s;
    for (char c : cp437)
        s += std::uint8_t(c) < 0x80 ? std::string(1, c) : term::utf8(term::cp437_glyph(std::uint8_t(c)));
    return s;
}

[[noreturn]] void cannot_use_terminal()
{
    const char* name = std::getenv("TERM");
    std::fprintf(stderr, "chanprog: cannot use the terminal (TERM=%s)\n", escaped(name ? name : "").c_str());
    std::exit(1);
}

}  // namespace

struct TerminalConsole::Terminal {
    int in;
    int out;
    bool mouse;         // the mouse reports go on with the other input modes
    std::string clear;  // from terminfo, known before the terminal starts
    SCREEN* screen = nullptr;
    FILE* out_file = nullptr;
    FILE* in_file = nullptr;
    bool active = false;
    bool notice = false;  // the terminal is too small: the notice shows
    termios shell_mode{};
    std::string leave;
    std::unique_ptr<term::CursesSink> sink;
    term::Presenter presenter;
    term::KeyDecoder decoder;
    std::vector<std::uint8_t> flags;  // of the keys fetch_keys gives, one each
    std::vector<std::uint16_t> pasted;
    std::vector<MouseEvent> clicks;
    struct sigaction previous_winch {};

    Terminal(int in_fd, int out_fd, bool mouse_reports)
        : in(in_fd), out(out_fd), mouse(mouse_reports), clear(term::read_caps(out_fd).clear)
    {
    }

    void start()
    {
        if (active)
            return;
        if (!screen)
            open();
        else
            keypad(stdscr, TRUE);  // curses leaves it off after endwin
        term::arm_restore(out, shell_mode, leave);
        write_all(out, term::input_modes_on);
        if (mouse)
            write_all(out, term::mouse_on);
        clearok(curscr, TRUE);  // whatever the terminal shows now is not ours
        active = true;
    }

    void open()
    {
        use_utf8_ctype();
        tcgetattr(out, &shell_mode);
        term::DecoderSettings keys;
        keys.erase = shell_mode.c_cc[VERASE] == 0x08 ? 0x08 : 0x7F;
        decoder = term::KeyDecoder(keys);
        // Our handlers go in before curses starts, so that it leaves these
        // signals to us.
        term::arm_restore(out, shell_mode, "");
        if (pipe2(winch_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
            cannot_use_terminal();
        struct sigaction winch {};
        winch.sa_handler = on_winch;
        winch.sa_flags = SA_RESTART;
        sigemptyset(&winch.sa_mask);
        sigaction(SIGWINCH, &winch, &previous_winch);

        use_tioctl(TRUE);  // the size is the tty's, whatever LINES and COLUMNS say
        out_file = fdopen(dup(out), "w");
        in_file = fdopen(dup(in), "r");
        if (out_file)
            screen = newterm(nullptr, out_file, in_file);
        if (!screen)
            cannot_use_terminal();
        raw();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);  // application keypad: the keypad keys report themselves
        typeahead(-1);         // we read the keys; curses must not stop drawing for them
        sink = std::make_unique<term::CursesSink>(out);
        leave = term::leave_sequence(mouse);
    }

    void stop()
    {
        if (!active)
            return;
        sink->leave();
        if (mouse)
            write_all(out, term::mouse_off);
        write_all(out, term::input_modes_off);
        endwin();
        active = false;
        term::disarm_restore();
    }

    void close()
    {
        stop();
        if (!screen)
            return;
        delscreen(screen);
        std::fclose(out_file);
        if (in_file)
            std::fclose(in_file);
        sigaction(SIGWINCH, &previous_winch, nullptr);
        ::close(winch_pipe[0]);
        ::close(winch_pipe[1]);
        winch_pipe[0] = winch_pipe[1] = -1;
        screen = nullptr;
    }

    bool take_resize()
    {
        bool resized = false;
        char bytes[64];
        while (read(winch_pipe[0], bytes, sizeof bytes) > 0)
            resized = true;
        if (resized) {
            winsize ws{};
            if (ioctl(out, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
                resizeterm(ws.ws_row, ws.ws_col);
            clearok(curscr, TRUE);
        }
        return resized;
    }

    void show_notice()
    {
        erase();
        curs_set(0);
        const std::string size = "this one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
        mvaddstr(0, 0, "chanprog needs a terminal of at least 80 x 25;");
        mvaddstr(1, 0, size.c_str());
        wnoutrefresh(stdscr);
        doupdate();
        notice = true;
        presenter.invalidate();
    }

    void show()
    {
        take_resize();
        if (LINES < term::screen_rows || COLS < term::screen_columns) {
            show_notice();
            return;
        }
        if (notice) {
            erase();
            notice = false;
        }
        const term::Rendering rendering = video_get_mode().mode == mode_mono_text || !sink->has_colours()
                                              ? term::Rendering::mono
                                              : term::Rendering::colour;
        const term::Cursor cursor =
            term::bios_cursor(video_cursor_row(), video_cursor_column(), video_get_cursor_shape());
        presenter.present(video_text_buffer(), cursor, rendering, *sink);
        wnoutrefresh(stdscr);
        doupdate();
    }

    [[noreturn]] void end_by(int sig)
    {
        term::hold_endings();  // another hang-up must not cut the saving short
        // A save left open at a critical error is given up: its old file
        // stays as it was.
        dos::abandon_unfinished_output();
        stop();
        if (machine().on_hangup)
            machine().on_hangup();
        term::end_by_signal(sig);
    }

    // Deferred signals, now that the program looks at the keyboard. An end
    // waits while the program only polls: it is busy, in a radio command,
    // which is let finish so that the radio holds all of what it was sent.
    void act_on_signals(bool waiting)
    {
        const term::Deferred d = term::take_deferred();
        if (d.end && waiting)
            end_by(d.end);
        if (!d.suspend && !d.resumed)
            return;
        // The shell may have set the terminal up for itself meanwhile:
        // every mode is set again and the whole screen drawn.
        stop();
        if (d.suspend)
            term::stop_process();
        start();
        presenter.invalidate();
        show();
    }

    void read_input(std::vector<std::uint16_t>& keys, bool waiting)
    {
        char bytes[512];
        for (;;) {
            pollfd p{in, POLLIN, 0};
            const int ready = poll(&p, 1, 0);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            const ssize_t n = read(in, bytes, sizeof bytes);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0) {
                if (waiting)
                    end_by(SIGHUP);  // the terminal has gone away
                break;
            }
            decoder.feed(std::string_view(bytes, std::size_t(n)), host_monotonic_ns(), keys);
        }
        decoder.expire(host_monotonic_ns(), keys);
        decoder.take_shift_flags(flags);
        decoder.take_pasted(pasted);
        decoder.take_mouse(clicks);
        if (decoder.take_protocol_answer() && active)
            write_all(out, term::kitty_keys_on);
        if (notice) {
            keys.clear();  // typed blind: the screen is not showing
            flags.clear();
            pasted.clear();
            clicks.clear();
        }
    }

    int wait_ms() const
    {
        const std::uint64_t deadline = decoder.deadline_ns();
        if (deadline == 0)
            return -1;
        const std::uint64_t now = host_monotonic_ns();
        return deadline <= now ? 0 : int((deadline - now + 999'999) / 1'000'000);
    }
};

TerminalConsole::TerminalConsole(int in_fd, int out_fd, bool mouse)
    : t_(std::make_unique<Terminal>(in_fd, out_fd, mouse))
{
}

TerminalConsole::~TerminalConsole()
{
    t_->close();
}

void TerminalConsole::present()
{
    t_->start();
    t_->show();
}

void TerminalConsole::fetch_keys(std::deque<std::uint16_t>& queue, bool wait)
{
    present();
    std::vector<std::uint16_t> keys;
    for (;;) {
        t_->act_on_signals(wait);
        t_->read_input(keys, wait);
        if (!keys.empty() || !t_->pasted.empty() || !t_->clicks.empty() || !wait)
            break;
        pollfd fds[3] = {{t_->in, POLLIN, 0}, {winch_pipe[0], POLLIN, 0}, {term::deferred_signal_fd(), POLLIN, 0}};
        poll(fds, 3, t_->wait_ms());
        if (fds[1].revents & POLLIN)
            t_->show();
    }
    queue.insert(queue.end(), keys.begin(), keys.end());
}

void TerminalConsole::take_shift_flags(std::deque<std::uint8_t>& flags)
{
    flags.insert(flags.end(), t_->flags.begin(), t_->flags.end());
    t_->flags.clear();
}

void TerminalConsole::take_pasted(std::deque<std::uint16_t>& pasted)
{
    pasted.insert(pasted.end(), t_->pasted.begin(), t_->pasted.end());
    t_->pasted.clear();
}

void TerminalConsole::take_mouse(std::deque<MouseEvent>& events)
{
    events.insert(events.end(), t_->clicks.begin(), t_->clicks.end());
    t_->clicks.clear();
}

void TerminalConsole::bell()
{
    if (t_->active)
        beep();
    else
        write_all(t_->out, "\a");
}

void TerminalConsole::release(bool clear)
{
    t_->stop();
    if (clear)
        write_all(t_->out, t_->clear);
}

void TerminalConsole::write_text(std::string_view text)
{
    write_all(t_->out, console_text(text));
}

}  // namespace pc
