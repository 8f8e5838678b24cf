/*
 * Runs a program inside a tmux server of its own and works it from outside. The constructor makes
 * a temporary folder for the server's socket and a status file, then starts the session; after
 * that, typing, resizing and reading the screen are each a short tmux command run through spawn,
 * so the object itself holds just two paths. The screen changes on its own time, so the waiting
 * methods capture it again and again. How the program ended is learnt from the status file, which
 * the shell around it writes, and not from tmux.
 */
#include "tests/e2e/tmux.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/spawn.h"

namespace e2e {

namespace {

constexpr const char* session = "e2e";

// A line break at the very end adds no empty row, while blank lines in between are kept, so the
// index of a line is its screen row.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    return rows;
}

// The condition is tried before the clock is read, so it is asked at least once, and once more
// after the last sleep.
template <class Done>
bool poll_until(std::chrono::milliseconds timeout, Done done)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

}  // namespace

bool tmux_available()
{
    return spawn({"tmux", "-V"}).status == 0;
}

Tmux::Tmux(const std::vector<std::string>& argv, const std::string& dir, const std::vector<std::string>& env)
{
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/chanprog-e2e-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("no folder for the tmux socket");
    dir_ = pattern;
    socket_ = dir_ + "/tmux";
    // The shell above the program notes how it ended: tmux itself does
    // not always learn it.
    std::vector<std::string> command = {"env", "-i", "PATH=/usr/bin:/bin", "TERM=tmux-256color"};
    // env takes its assignments in order and the last one wins, so a TERM given by the caller
    // replaces the default before it.
    command.insert(command.end(), env.begin(), env.end());
    // The last "sh" becomes $0 of the script and argv becomes "$@", so the arguments reach the
    // program without being split or expanded by the shell.
    command.insert(command.end(), {"sh", "-c", "\"$@\"; echo $? > " + status_file(), "sh"});
    command.insert(command.end(), argv.begin(), argv.end());
    // Options first, so that a program that ends at once leaves its pane.
    std::vector<std::string> args = {"start-server",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "remain-on-exit",
                                     "on",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "status",
                                     "off",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "default-terminal",
                                     "tmux-256color",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "history-limit",
                                     "1000",
                                     ";",
                                     "new-session",
                                     "-d",
                                     "-x",
                                     "80",
                                     "-y",
                                     "25",
                                     "-s",
                                     session,
                                     "-c",
                                     dir,
                                     "--"};
    args.insert(args.end(), command.begin(), command.end());
    tmux(args);
}

Tmux::~Tmux()
{
    // The server goes first, since it has its socket in the folder. The error_code form of
    // remove_all reports failure without throwing, as a destructor must not.
    tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string Tmux::tmux(std::vector<std::string> args)
{
    // The socket keeps this server apart from any other tmux of the user, and /dev/null as the
    // configuration keeps personal settings out of the tests.
    args.insert(args.begin(), {"tmux", "-u", "-S", socket_, "-f", "/dev/null"});
    return spawn(args).out;
}

std::string Tmux::format(const std::string& f)
{
    std::string out = tmux({"display-message", "-p", "-t", session, f});
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::vector<std::string> Tmux::screen()
{
    // By default capture-pane cuts off trailing blanks; -N keeps them, so that rows can be
    // compared at full width.
    return lines(tmux({"capture-pane", "-p", "-N", "-t", session}));
}

std::string Tmux::row(int y)
{
    const std::vector<std::string> rows = screen();
    return y < int(rows.size()) ? rows[std::size_t(y)] : "";
}

std::string Tmux::screen_with_attributes()
{
    return tmux({"capture-pane", "-p", "-e", "-t", session});
}

std::string Tmux::normal_screen()
{
    return tmux({"capture-pane", "-p", "-a", "-q", "-t", session});
}

std::string Tmux::history()
{
    // A "-" for start and end means from the oldest kept line to the last visible one.
    return tmux({"capture-pane", "-p", "-J", "-S", "-", "-E", "-", "-t", session});
}

bool Tmux::wait_for(const std::string& text, std::chrono::milliseconds timeout, bool with_history)
{
    return poll_until(timeout, [&] {
        const std::string shown = with_history ? history() : tmux({"capture-pane", "-p", "-t", session});
        return shown.find(text) != std::string::npos;
    });
}

// Quiet means two captures in a row that are equal, taken quiet apart. After 100 rounds it returns
// even if the screen is still changing, about 20 seconds with the default of 200 ms.
void Tmux::wait_quiet(std::chrono::milliseconds quiet)
{
    std::vector<std::string> before = screen();
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(quiet);
        std::vector<std::string> now = screen();
        if (now == before)
            return;
        before = std::move(now);
    }
}

void Tmux::keys(const std::vector<std::string>& names)
{
    std::vector<std::string> args = {"send-keys", "-t", session};
    args.insert(args.end(), names.begin(), names.end());
    tmux(args);
}

void Tmux::bytes(const std::string& raw)
{
    std::vector<std::string> args = {"send-keys", "-t", session, "-H"};
    // The unsigned type matters: where char is signed, byte C3 would widen to ffffffc3 and be cut
    // to "ff". ESC x is sent as "1b" and "78".
    for (unsigned char c : raw) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", c);
        args.emplace_back(hex);
    }
    tmux(args);
}

void Tmux::paste(const std::string& text)
{
    tmux({"set-buffer", "-b", "e2e", "--", text});
    // With -p tmux adds the bracketed paste markers only if the program has asked for them; -d
    // removes the buffer afterwards.
    tmux({"paste-buffer", "-p", "-d", "-b", "e2e", "-t", session});
}

void Tmux::resize(int columns, int rows)
{
    tmux({"resize-window", "-t", session, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string Tmux::status_file() const
{
    return dir_ + "/status";
}

std::string Tmux::read_status() const
{
    std::ifstream in(status_file());
    std::string line;
    // The shell creates the file before echo fills it. A line counts only when its line break was
    // read, because getline otherwise stops at the end of the file and good() is false.
    return std::getline(in, line) && in.good() ? line : "";
}

int Tmux::pid()
{
    // The program is the one child of the shell that runs in the pane.
    const std::string shell = format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    int child = 0;
    children >> child;
    // 0 or less would make kill(pid(), ...) signal the whole process group,
    // ctest and CI with it.
    if (child <= 0)
        throw std::runtime_error("no program runs in the pane");
    return child;
}

bool Tmux::wait_exit(std::chrono::milliseconds timeout)
{
    return poll_until(timeout, [&] { return !read_status().empty(); });
}

int Tmux::exit_status()
{
    const std::string status = read_status();
    return status.empty() ? -1 : std::atoi(status.c_str());
}

Tmux::CursorState Tmux::cursor()
{
    // A reply of "25 3 1" gives x 25, y 3 and a visible cursor.
    std::istringstream in(format("#{cursor_x} #{cursor_y} #{cursor_flag}"));
    CursorState c{};
    in >> c.x >> c.y >> c.visible;
    return c;
}

}  // namespace e2e
