// A child process on a pseudo-terminal of its own, for what ends or stops
// a process: a signal, an exit.
#pragma once
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

struct PtyChild {
    pid_t pid = -1;
    int master = -1;
    int slave = -1;
};

// Signals ignored where the tests were started (a background job ignores
// SIGINT and SIGQUIT, nohup SIGHUP) back at their defaults, as for a program
// started from an interactive shell.
inline void default_signals()
{
    for (int sig = 1; sig < SIGRTMIN; ++sig) {
        struct sigaction was {};
        if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN)
            signal(sig, SIG_DFL);
    }
}

// Starts body in a child process on a fresh pseudo-terminal (no threads in
// the way of fork); the child ends when body returns.
template <class Body>
PtyChild start_on_pty(Body body)
{
    PtyChild c;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&c.master, &c.slave, nullptr, nullptr, &ws) != 0)
        throw std::runtime_error("openpty failed");
    c.pid = fork();
    if (c.pid == 0) {
        default_signals();
        body(c.slave);
        std::_Exit(99);
    }
    return c;
}

// Waits for the child to end; returns all it wrote on its terminal, the
// exit status in status.
inline std::string finish(const PtyChild& c, int& status, termios& mode_after)
{
    std::string out;
    char buffer[4096];
    for (bool ended = false;;) {
        pollfd p{c.master, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            const ssize_t n = read(c.master, buffer, sizeof buffer);
            if (n > 0) {
                out.append(buffer, std::size_t(n));
                continue;
            }
        }
        if (ended)
            break;
        ended = waitpid(c.pid, &status, WNOHANG) == c.pid;
    }
    tcgetattr(c.slave, &mode_after);
    close(c.master);
    close(c.slave);
    return out;
}

template <class Body>
std::string run_on_pty(Body body, int& status, termios& mode_after)
{
    return finish(start_on_pty(body), status, mode_after);
}
