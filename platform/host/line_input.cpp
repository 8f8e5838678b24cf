#include "platform/host/line_input.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <initializer_list>

#include "platform/host/stop_signal.h"

namespace pc {

namespace {

// Until in has a byte (or its end) to give: false when a stop signal came
// first. The stop signals are blocked but inside ppoll, so that one coming
// just before the wait still ends it. A stream with no descriptor (a test's)
// is always ready.
bool wait_readable(std::FILE* in)
{
    sigset_t stops, was;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, &was);
    bool stop = stop_signalled();
    const int fd = fileno(in);
    while (!stop && fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ppoll(&p, 1, nullptr, &was);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            break;  // a byte, the end or a fault: the read tells which
        stop = stop_signalled();
    }
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
    return !stop;
}

}  // namespace

LineRead read_line(std::FILE* in, std::string& line)
{
    line.clear();
    for (;;) {
        if (!wait_readable(in))
            return LineRead::stopped;
        const int c = std::fgetc(in);
        if (c == EOF)
            return line.empty() ? LineRead::end : LineRead::line;
        if (c == '\n')
            return LineRead::line;
        line += char(c);
    }
}

}  // namespace pc
