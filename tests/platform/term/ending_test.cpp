// A program that has the screen, made to end by a signal while a save is
// open or while it is ending already: what is left on the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos/file.h"
#include "platform/dos/safe_save.h"
#include "platform/host/clock.h"
#include "platform/host/stop_signal.h"
#include "platform/pc/machine.h"
#include "platform/term/console.h"
#include "tests/platform/term/pty_child.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void boot_on(int slave)
{
    setenv("TERM", "xterm-256color", 1);
    pc::boot(std::make_unique<pc::TerminalConsole>(slave, slave), std::make_unique<pc::HostClock>(),
             pc::Adapter::colour);
    pc::machine().console->present();
}

// The key wait where a deferred end is acted on, as in the critical-error
// panel that a failing save shows.
void wait_for_a_key()
{
    std::deque<std::uint16_t> keys;
    pc::machine().console->fetch_keys(keys, true);
}

std::vector<std::string> folder_entries(const fake::TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool ended_by(int status, int sig)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == sig;
}

// The signal comes when part of the new data is on the disk already; those
// that end the process at once and those that wait for the key alike leave
// the old file as it was. Without a screen (chanprog-cli) the hang-up and
// SIGTERM only ask for a stop after the save.
TEST(TermEnding, ASignalDuringASaveLeavesTheOldFileWhole)
{
    struct Setting {
        const char* name;
        bool screen;
        std::vector<int> signals;
    };
    const Setting settings[] = {{"full screen", true, {SIGQUIT, SIGPIPE, SIGUSR1, SIGTERM, SIGHUP}},
                                {"no screen", false, {SIGQUIT, SIGPIPE, SIGUSR1}}};
    struct Way {
        const char* name;
        const char* file;  // T.TXT gets a fresh file; H.TXT, with another name, is written in place
    };
    for (const Setting& setting : settings)
        for (const Way way : {Way{"replacement", "T.TXT"}, Way{"in place", "H.TXT"}})
            for (const int sig : setting.signals) {
                fake::TempDir dir;
                dir.write("T.TXT", "old");
                dir.write("H.TXT", "old");
                ASSERT_EQ(link((dir.path() + "/H.TXT").c_str(), (dir.path() + "/H2.TXT").c_str()), 0);
                int status = 0;
                termios mode{};
                run_on_pty(
                    [&](int slave) {
                        if (setting.screen)
                            boot_on(slave);
                        else
                            pc::catch_stop_signals();
                        dos::File* out = dos::fopen_replacement(dir.dos(way.file).c_str(), "w");
                        if (!out)
                            std::_Exit(1);
                        dos::fputs(std::string(10000, 'x').c_str(), out);  // two buffers out
                        raise(sig);
                        if (setting.screen)
                            wait_for_a_key();
                    },
                    status, mode);
                const std::string what =
                    std::string(setting.name) + ", " + way.name + ", signal " + std::to_string(sig);
                EXPECT_TRUE(ended_by(status, sig)) << what << ": status " << status;
                const std::string now = dir.read(way.file);
                EXPECT_TRUE(now == "old") << what << ": " << now.size() << " bytes";
                EXPECT_EQ(folder_entries(dir), (std::vector<std::string>{"H.TXT", "H2.TXT", "T.TXT"})) << what;
            }
}

// Of two ending signals the first decides how the process ends, and the
// work is kept once: whether the second comes before the program looks at
// the keyboard or while it keeps the work.
TEST(TermEnding, TheFirstOfTwoEndingSignalsTakesItsCourse)
{
    struct Case {
        int first;
        int second;
        bool while_keeping;
    };
    const Case cases[] = {
        {SIGHUP, SIGTERM, false}, {SIGTERM, SIGHUP, false}, {SIGHUP, SIGTERM, true}, {SIGTERM, SIGHUP, true}};
    for (const Case& c : cases) {
        int kept[2];
        ASSERT_EQ(pipe2(kept, O_NONBLOCK), 0);
        int status = 0;
        termios mode{};
        run_on_pty(
            [&](int slave) {
                boot_on(slave);
                pc::machine().on_hangup = [&] {
                    [[maybe_unused]] const ssize_t n = write(kept[1], "k", 1);
                    if (c.while_keeping)
                        kill(getpid(), c.second);
                };
                raise(c.first);
                if (!c.while_keeping)
                    raise(c.second);
                wait_for_a_key();
            },
            status, mode);
        close(kept[1]);
        char bytes[8];
        const ssize_t times = read(kept[0], bytes, sizeof bytes);
        close(kept[0]);
        const std::string what = std::to_string(c.first) + " then " + std::to_string(c.second) +
                                 (c.while_keeping ? " while the work is kept" : " before the key wait");
        EXPECT_TRUE(ended_by(status, c.first)) << what << ": status " << status;
        EXPECT_EQ(times, 1) << what;
    }
}

}  // namespace
