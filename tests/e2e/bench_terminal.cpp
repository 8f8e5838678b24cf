// Terminal figures of chanprog, printed, never judged: time from exec to
// the complete first screen, bytes the terminal gets for it and for a key
// that changes nothing, and how long a lone Esc takes to become 011Bh.
//
//   bench_terminal CHANPROG
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/bios/keyboard.h"
#include "platform/host/clock.h"
#include "platform/pc/machine.h"
#include "platform/term/console.h"

namespace {

using Clock = std::chrono::steady_clock;

// The target duration counts in double, so fractions of a millisecond survive: 1500 microseconds
// come back as 1.5.
double ms_since(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Shared by the child's environment and this process's own console, so that both parts of the run
// measure the same terminal type.
constexpr const char* terminal_type = "xterm-256color";

struct Output {
    std::string bytes;
    Clock::time_point last;  // when the last byte came
};

// Reads fd until it has been quiet for quiet_ms, or until it ends.
Output read_until_quiet(int fd, int quiet_ms, Clock::time_point since)
{
    // Silence leaves last at since. first_screen passes the moment "Yes" came, so its figure for
    // the last byte cannot fall before that moment even when nothing follows.
    Output out{"", since};
    char buffer[8192];
    for (;;) {
        // The quiet time starts afresh with each poll, and there is no limit on the whole: the
        // loop goes on for as long as output keeps coming within quiet_ms.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, quiet_ms) <= 0)
            return out;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // On Linux a pty master reports an error, not a plain end, once the slave side has closed,
        // so both results count as the end.
        if (n <= 0)
            return out;
        out.bytes.append(buffer, std::size_t(n));
        // Taken at the read itself, which keeps the closing quiet wait out of the figure.
        out.last = Clock::now();
    }
}

// Waits for text in fd's output; returns when it came, or nothing.
bool read_until(int fd, const std::string& text, std::string& seen, Clock::time_point& when, int timeout_ms)
{
    char buffer[8192];
    // One deadline for the whole wait: each poll gets only what is left of it, so output that
    // never holds the text cannot stretch the timeout.
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // The search covers everything gathered so far, not the newest chunk, because the text may be
    // split between two reads. If seen holds the text on entry, when is left untouched.
    while (seen.find(text) == std::string::npos) {
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        // left is tested before the poll, since a negative timeout would make poll wait without
        // limit.
        if (left <= 0 || poll(&p, 1, left) <= 0)
            return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, std::size_t(n));
        // On success this is the arrival of the chunk that completed the text.
        when = Clock::now();
    }
    return true;
}

// A pacetest that answers at once, so that a run shows chanprog's own start.
void place_instant_pacetest(const std::filesystem::path& dir)
{
    const std::filesystem::path script = dir / "pacetest";
    std::FILE* f = std::fopen(script.c_str(), "w");
    if (!f)
        return;
    // The doubled backslashes reach the script as \n for the shell's printf to expand; the single
    // ones end lines of the script itself.
    std::fputs("#!/bin/sh\nprintf 'PACETEST\\nDHRYSTONE 30000 LOOPS\\nExecute memory area 2000:0000 ->2000:1C28\\n\\n"
               "Ratio to the first PC9801 :100.00\\n             Execute time : 00.00 sec.'\n",
               f);
    std::fclose(f);
    // fopen creates the file without execute permission, and the script could not be started
    // without it.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

// calibrated: with the real pacetest; else a copy of chanprog runs beside an
// instant stand-in, which leaves the calibration out of the figures.
int first_screen(const std::string& program, bool calibrated)
{
    // The process id keeps runs side by side apart. Both calls in main use the same name, which
    // works because each removes the folder when it ends.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench_terminal." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Made absolute before the child changes folder; a relative argument would no longer lead to
    // the program after that.
    std::string chanprog = std::filesystem::absolute(program).string();
    if (!calibrated) {
        const std::filesystem::path copy = dir / "chanprog";
        std::filesystem::copy_file(chanprog, copy, std::filesystem::copy_options::overwrite_existing);
        place_instant_pacetest(dir);
        chanprog = copy.string();
    }
    std::printf("%s\n", calibrated ? "With the calibration (pacetest runs):"
                                   : "Calibration excluded (an instant pacetest stand-in):");
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    // Started before the fork, so the figures include the fork, the chdir and the exec.
    const Clock::time_point start = Clock::now();
    const pid_t child = forkpty(&master, nullptr, nullptr, &ws);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        setenv("TERM", terminal_type, 1);
        execl(chanprog.c_str(), chanprog.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the flush of the stdio buffers copied by the
        // fork, so the heading printed above cannot come out a second time on the pty.
        _exit(127);
    }
    std::string seen;
    Clock::time_point yes = start;
    const bool drawn = read_until(master, "Yes", seen, yes, 10000);
    // seen may already hold bytes beyond "Yes"; this gathers what comes after them, and the two
    // sizes are added for the first screen.
    const Output rest = read_until_quiet(master, 300, yes);
    if (!drawn) {
        std::printf("chanprog showed no STATUS box within 10 s\n");
    } else {
        std::printf("exec to the STATUS box's \"Yes\":        %8.1f ms\n", ms_since(start, yes));
        std::printf("exec to the last byte of the screen:   %8.1f ms\n", ms_since(start, rest.last));
        std::printf("bytes for the first screen:            %8zu\n", seen.size() + rest.bytes.size());

        const char f12[] = "\x1b[24~";
        // The size less one leaves out the string's closing zero byte, which would otherwise
        // arrive as another key.
        [[maybe_unused]] ssize_t n = write(master, f12, sizeof f12 - 1);
        const Output key = read_until_quiet(master, 300, Clock::now());
        std::printf("bytes for a key that changes nothing:  %8zu (F12)\n", key.bytes.size());
    }
    kill(child, SIGTERM);
    // Reading on until quiet lets the child write its last output; with a full pty it could block
    // there, and waitpid would wait with it.
    read_until_quiet(master, 200, Clock::now());
    waitpid(child, nullptr, 0);
    close(master);
    std::filesystem::remove_all(dir);
    return drawn ? 0 : 1;
}

// The console in this process on a pty of its own: bytes typed on the
// master side, the time until the BIOS code is read.
void esc_delay()
{
    int master = -1;
    int slave = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    openpty(&master, &slave, nullptr, nullptr, &ws);
    // Atomic because the drain thread reads it while this thread sets it.
    std::atomic<bool> done = false;
    // The console draws to the slave side. Without a reader on the master the pty's buffer could
    // fill and block the drawing; the 20 ms poll lets the thread notice done when nothing arrives.
    std::thread drain([&] {
        char buffer[8192];
        while (!done) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && read(master, buffer, sizeof buffer) <= 0)
                return;
        }
    });
    // The setenv in first_screen took effect in the child alone, so this process needs its own
    // before the console is made.
    setenv("TERM", terminal_type, 1);
    pc::boot(std::make_unique<pc::TerminalConsole>(slave, slave), std::make_unique<pc::HostClock>(),
             pc::Adapter::colour);
    pc::machine().console->present();

    struct Probe {
        const char* name;
        std::string bytes;
        std::uint16_t code;
    };
    const Probe probes[] = {{"lone Esc to 011Bh", "\x1b", 0x011B}, {"Esc x to 2D00h (Alt-X)", "\x1bx", 0x2D00}};
    constexpr int runs = 20;
    for (const Probe& probe : probes) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const Clock::time_point start = Clock::now();
            [[maybe_unused]] ssize_t n = write(master, probe.bytes.data(), probe.bytes.size());
            // Each code is taken before the next bytes are written, so that an Esc cannot join the
            // following run's input into another key.
            const std::uint16_t code = pc::keyboard_read_enhanced();
            times.push_back(ms_since(start, Clock::now()));
            if (code != probe.code)
                std::printf("%s: got %04X\n", probe.name, code);
        }
        // Sorting puts the minimum first and the maximum last; with 20 runs the median printed is
        // times[10], the upper of the two middle values.
        std::sort(times.begin(), times.end());
        std::printf("%-24s (%d runs): min %.1f ms, median %.1f ms, max %.1f ms\n", probe.name, runs, times.front(),
                    times[times.size() / 2], times.back());
    }
    // The console goes while the thread still drains the pty, so whatever it writes on leaving has
    // a reader. The descriptors are closed after the join because the thread polls master until
    // then.
    pc::machine().console.reset();
    done = true;
    drain.join();
    close(master);
    close(slave);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_terminal CHANPROG\n");
        return 2;
    }
    std::printf("Terminal figures (80 x 25 pseudo-terminal, TERM=%s)\n", terminal_type);
    // A single | evaluates both calls, where || would skip one after a failure in the other; the
    // status is 1 if either drew no screen.
    const int status = first_screen(argv[1], true) | first_screen(argv[1], false);
    esc_delay();
    return status;
}
