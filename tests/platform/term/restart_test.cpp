// Signals that the program only notes, or that stop and continue it, come
// in the middle of blocking host calls, its own and those of the libraries
// it uses (curses writes the screen through stdio, which takes an EINTR
// for an error): each call must go on as if nothing had come.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/host/clock.h"
#include "platform/host/stop_signal.h"
#include "platform/pc/machine.h"
#include "platform/term/console.h"
#include "tests/platform/term/pty_child.h"

namespace {

using namespace std::chrono_literals;

// The state letter of /proc/PID/stat: 'S' asleep in a call, 'T' stopped;
// 0 once the process has ended.
char state_of(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t paren = line.rfind(')');
    const char state = paren == std::string::npos || paren + 2 >= line.size() ? 0 : line[paren + 2];
    return state == 'Z' || state == 'X' ? 0 : state;
}

// Until the process is in the state or has ended.
void await_state(pid_t pid, char state)
{
    for (int n = 0; n < 1000; ++n) {
        const char now = state_of(pid);
        if (now == state || now == 0)
            return;
        std::this_thread::sleep_for(2ms);
    }
}

enum class Setting { full_screen, no_screen };

void take_signals(Setting setting, int slave)
{
    if (setting == Setting::no_screen) {
        pc::catch_stop_signals();
        return;
    }
    setenv("TERM", "xterm-256color", 1);
    pc::boot(std::make_unique<pc::TerminalConsole>(slave, slave), std::make_unique<pc::HostClock>(),
             pc::Adapter::colour);
    pc::machine().console->present();
}

// The signals, or SIGSTOP then SIGCONT, to a process asleep in a call; back
// when it is asleep again (or has ended).
void disturb(pid_t pid, int sig)
{
    if (sig == SIGSTOP) {
        kill(pid, SIGSTOP);
        await_state(pid, 'T');
        sig = SIGCONT;
    }
    kill(pid, sig);
    await_state(pid, 'S');
}

struct Case {
    Setting setting;
    int signal;  // SIGSTOP: stopped, then continued
};

const Case cases[] = {
    {Setting::full_screen, SIGSTOP}, {Setting::full_screen, SIGTSTP}, {Setting::full_screen, SIGWINCH},
    {Setting::full_screen, SIGHUP},  {Setting::full_screen, SIGTERM}, {Setting::no_screen, SIGSTOP},
    {Setting::no_screen, SIGINT},    {Setting::no_screen, SIGHUP},    {Setting::no_screen, SIGTERM},
};

std::string name_of(const Case& c)
{
    return std::string(c.setting == Setting::full_screen ? "full screen, " : "no screen, ") +
           (c.signal == SIGSTOP ? "stopped and continued" : strsignal(c.signal));
}

TEST(TermRestart, ABlockingReadGetsItsDataDespiteASignal)
{
    for (const Case& c : cases) {
        int data[2], ready[2];
        ASSERT_EQ(pipe(data), 0);
        ASSERT_EQ(pipe(ready), 0);
        const PtyChild child = start_on_pty([&](int slave) {
            take_signals(c.setting, slave);
            [[maybe_unused]] const ssize_t said = write(ready[1], "r", 1);
            char byte = 0;
            const ssize_t n = read(data[0], &byte, 1);
            std::_Exit(n == 1 && byte == 'd' ? 0 : 2);
        });
        char r;
        ASSERT_EQ(read(ready[0], &r, 1), 1) << name_of(c);
        await_state(child.pid, 'S');
        disturb(child.pid, c.signal);
        ASSERT_EQ(write(data[1], "d", 1), 1);
        int status = 0;
        termios mode{};
        finish(child, status, mode);
        for (const int fd : {data[0], data[1], ready[0], ready[1]})
            close(fd);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name_of(c) << ": status " << status;
    }
}

// The pipe is full before the write starts, so the signal finds the call
// with nothing written yet.
TEST(TermRestart, ABlockingStdioWriteLosesNothingAtASignal)
{
    constexpr std::size_t more = 100000;
    for (const Case& c : cases) {
        int data[2], ready[2];
        ASSERT_EQ(pipe(data), 0);
        ASSERT_EQ(pipe(ready), 0);
        const std::size_t capacity = std::size_t(fcntl(data[1], F_GETPIPE_SZ));
        const PtyChild child = start_on_pty([&](int slave) {
            take_signals(c.setting, slave);
            close(data[0]);
            const std::string fill(capacity, 'f');
            if (write(data[1], fill.data(), fill.size()) != ssize_t(fill.size()))
                std::_Exit(3);
            [[maybe_unused]] const ssize_t said = write(ready[1], "r", 1);
            FILE* out = fdopen(data[1], "w");
            const std::string rest(more, 'm');
            const bool all = std::fwrite(rest.data(), 1, rest.size(), out) == rest.size() && std::fflush(out) == 0;
            std::_Exit(all ? 0 : 2);
        });
        close(data[1]);
        char r;
        ASSERT_EQ(read(ready[0], &r, 1), 1) << name_of(c);
        await_state(child.pid, 'S');
        disturb(child.pid, c.signal);
        std::size_t received = 0;
        std::vector<char> buffer(65536);
        for (ssize_t n; (n = read(data[0], buffer.data(), buffer.size())) > 0;)
            received += std::size_t(n);
        int status = 0;
        termios mode{};
        finish(child, status, mode);
        for (const int fd : {data[0], ready[0], ready[1]})
            close(fd);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name_of(c) << ": status " << status;
        EXPECT_EQ(received, capacity + more) << name_of(c);
    }
}

}  // namespace
