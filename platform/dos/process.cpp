/*
 * Runs a program with its output going to a new file that takes the wanted name by rename.
 * run_redirected checks the output name, creates the file beside it, finds and spawns the program
 * on that descriptor, waits for it, and then renames the file or, after a timeout, unlinks it. The
 * same open descriptor serves throughout: the child writes through a copy of it and the caller
 * reads from it.
 */
#include "platform/dos/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/own_files.h"
#include "platform/host/clock.h"

extern char** environ;

namespace pc {

namespace {

bool is_executable(const std::string& path)
{
    // Folders can pass the X_OK test too, hence the check for a regular file.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Missing, or a regular file: the only things the output may replace.
bool may_replace(const char* output)
{
    // lstat looks at the name itself, so a symbolic link is refused even when it leads to a
    // regular file.
    struct stat st {};
    return ::lstat(output, &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode);
}

// The new file, with the permissions the redirection's own creation gives.
int create_private(std::string& path)
{
    // mkostemp fills in the X's in place, so path holds the real name afterwards. Its file is
    // 0600, and the mask, readable only by setting it, widens that: mask 022 gives 0644.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return fd;
}

// Started, or false. The child's standard output is fd.
bool spawn(const std::string& path, std::string_view name, int fd, pid_t& child)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on standard output stays open across the exec, while fd itself is close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
    std::string arg0(name);
    char* argv[] = {arg0.data(), nullptr};
    const bool started = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// Waits for the child to end, for at most timeout_ms; then ends it. False
// when it had to be ended.
bool wait_for(pid_t child, unsigned timeout_ms)
{
    bool ended = true;
    // glibc 2.36 declares pidfd_open without C linkage for C++.
    const int pidfd = int(::syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0) {  // without, a kernel before 5.3: waited for unbounded
        // A fixed deadline keeps interrupted polls from stretching the total wait.
        const std::uint64_t deadline = host_monotonic_ns() + std::uint64_t(timeout_ms) * 1000000u;
        pollfd p{pidfd, POLLIN, 0};
        int n;
        do {
            const std::uint64_t now = host_monotonic_ns();
            // Rounded up, so that poll does not give up early: 1,500,000 ns left waits 2 ms.
            n = ::poll(&p, 1, now >= deadline ? 0 : int((deadline - now + 999999) / 1000000));
        } while (n < 0 && errno == EINTR);
        ::close(pidfd);
        if (n == 0) {
            ::kill(child, SIGKILL);
            ended = false;
        }
    }
    int status = 0;
    // Reaps the child in every case, also after the kill, so no zombie stays behind.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return ended;
}

}  // namespace

std::string find_program(std::string_view name, const std::string& program_dir, std::string_view search_path)
{
    // The name is appended directly, so program_dir must bring its own trailing slash.
    if (!program_dir.empty() && is_executable(program_dir + std::string(name)))
        return program_dir + std::string(name);
    while (!search_path.empty()) {
        const std::size_t colon = search_path.find(':');
        const std::string_view dir = search_path.substr(0, colon);
        // The last entry has no colon after it; the view is then emptied, which ends the loop.
        search_path = colon == std::string_view::npos ? std::string_view{} : search_path.substr(colon + 1);
        if (dir.empty() || dir.front() != '/')
            continue;
        std::string path(dir);
        if (path.back() != '/')
            path += '/';
        path += name;
        if (is_executable(path))
            return path;
    }
    return {};
}

Redirected run_redirected(std::string_view name, const char* output, unsigned timeout_ms)
{
    if (!may_replace(output))
        return {RunResult::no_output, nullptr};
    const std::string out(output);
    const std::size_t slash = out.rfind('/') + 1;  // npos + 1 = 0: in the current folder
    // For "out/LIST.TXT" and name "prog" this is "out/.LIST.TXT.prog.XXXXXX". Being in the same
    // folder keeps the rename within one file system.
    std::string fresh = out.substr(0, slash) + "." + out.substr(slash) + "." + std::string(name) + ".XXXXXX";
    const int fd = create_private(fresh);
    if (fd < 0)
        return {RunResult::no_output, nullptr};

    const char* path_env = std::getenv("PATH");
    const std::string path = find_program(name, dos::own_folders().programs, path_env ? path_env : "");
    pid_t child = 0;
    RunResult result = !path.empty() && spawn(path, name, fd, child) ? RunResult::ran : RunResult::not_started;
    if (result == RunResult::ran && !wait_for(child, timeout_ms))
        result = RunResult::timed_out;
    // A program that did not start still gets this far: its empty file replaces the output.
    if (result == RunResult::timed_out || ::rename(fresh.c_str(), output) != 0) {
        ::unlink(fresh.c_str());
        ::close(fd);
        return {result == RunResult::timed_out ? result : RunResult::no_output, nullptr};
    }
    ::lseek(fd, 0, SEEK_SET);
    // Parent and child shared one file offset, which the child's writes moved to the end; hence
    // the seek before reading.
    return {result, dos::fdopen(fd, "rt")};
}

}  // namespace pc
