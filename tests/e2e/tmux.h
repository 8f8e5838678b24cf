// A program running in a real terminal: a detached tmux session of a tmux
// server of its own, sized 80 x 25, read back with capture-pane. Works
// without a terminal of its own (CI has none).
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

bool tmux_available();

class Tmux {
public:
    // Starts argv in dir with only the given environment (NAME=value) plus
    // PATH and TERM=tmux-256color, unless env sets TERM itself.
    Tmux(const std::vector<std::string>& argv, const std::string& dir, const std::vector<std::string>& env = {});
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    // The visible rows as UTF-8, trailing blanks kept.
    std::vector<std::string> screen();
    std::string row(int y);
    // The visible rows with tmux's escape sequences for the cell attributes.
    std::string screen_with_attributes();
    // While a full-screen program shows the alternate screen: the normal
    // screen behind it, where plain text goes.
    std::string normal_screen();
    // Everything the pane holds, scrolled-off lines too, wrapped lines
    // joined; after the program has ended its last words may have scrolled.
    std::string history();

    // Waits until text is on the screen (or, with history, anywhere in the
    // pane); false after the timeout.
    bool wait_for(const std::string& text, std::chrono::milliseconds timeout = 10s, bool history = false);
    // Waits until the screen stays unchanged for a moment.
    void wait_quiet(std::chrono::milliseconds quiet = 200ms);

    // tmux key names (Escape, F1, M-x, C-a, BTab, KPEnter ...).
    void keys(const std::vector<std::string>& names);
    // Exact bytes, sent as they are.
    void bytes(const std::string& raw);
    // Text pasted as the terminal pastes it: between bracketed paste's
    // markers when the program has asked for them, line breaks as CR.
    void paste(const std::string& text);
    void resize(int columns, int rows);

    // The program running in the pane; throws when none runs.
    int pid();
    bool wait_exit(std::chrono::milliseconds timeout = 10s);
    // The exit status of the ended program, 128 + the signal that ended
    // it, -1 while it runs.
    int exit_status();

    // A tmux format of the pane, such as "#{alternate_on}" or "#{keypad_flag}".
    std::string format(const std::string& f);

    struct CursorState {
        int x, y;
        bool visible;
    };
    CursorState cursor();

private:
    std::string tmux(std::vector<std::string> args);
    std::string status_file() const;
    std::string read_status() const;

    std::string dir_;
    std::string socket_;
};

}  // namespace e2e
