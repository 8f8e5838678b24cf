// The emulated PC's screen and keyboard on a real terminal (ncursesw).
// The full-screen mode starts at the first present or key fetch, so plain
// text printed before that stays on the normal screen.
#pragma once
#include <memory>

#include "platform/pc/console.h"

namespace pc {

class TerminalConsole : public Console {
public:
    // The terminal on in_fd and out_fd: standard input and output unless a
    // test hands in a pseudo-terminal. With mouse set, the terminal's mouse
    // reports are on while the program has the screen.
    explicit TerminalConsole(int in_fd = 0, int out_fd = 1, bool mouse = false);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present() override;
    void fetch_keys(std::deque<std::uint16_t>& queue, bool wait) override;
    void take_shift_flags(std::deque<std::uint8_t>& flags) override;
    void take_pasted(std::deque<std::uint16_t>& pasted) override;
    void take_mouse(std::deque<MouseEvent>& events) override;
    void bell() override;
    void release(bool clear) override;
    void write_text(std::string_view text) override;

private:
    struct Terminal;
    std::unique_ptr<Terminal> t_;
};

}  // namespace pc
