/*
 * Starts a program without a shell and gathers its standard output and error through two pipes.
 * The constructor launches it and keeps the parent's pipe ends; arrived text is taken in by
 * read_some, which wait and wait_for_err call in short rounds, so out() and err() grow during
 * those waits and not in between. status_ stays at -2 until wait has collected the ended process,
 * and the destructor uses that to tell whether something is left to kill. spawn is the one-call
 * form: start, wait without a limit, copy the results.
 */
#include "tests/e2e/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// The pointers borrow the strings' own storage, so strings must outlive the result and stay
// unchanged. The closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> p;
    for (const std::string& s : strings)
        p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

}  // namespace

Ran spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    Running running(argv, env, "");
    Ran ran;
    ran.status = running.wait(-1);
    ran.out = running.out();
    ran.err = running.err();
    return ran;
}

Running::Running(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
                 bool input)
{
    int in[2] = {-1, -1}, out[2], err[2];
    if (input && pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    if (input)
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> args = pointers(argv);
    std::vector<char*> vars = pointers(env);
    // When the start fails, pid_ keeps its -1 and wait returns -1 at once.
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.empty() ? environ : vars.data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    if (input)
        close(in[0]);
    // The parent gives up its copies of the write ends: while one stays open, the read end sees no
    // end of file, even after the program has gone.
    close(out[1]);
    close(err[1]);
    in_fd_ = in[1];
    out_fd_ = out[0];
    err_fd_ = err[0];
}

Running::~Running()
{
    // A process that wait has collected is left alone, since its number may belong to another one
    // by now. After the kill, waitpid keeps a zombie from staying behind.
    if (pid_ > 0 && status_ == -2) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (in_fd_ >= 0)
        close(in_fd_);
    close(out_fd_);
    close(err_fd_);
}

void Running::read_some(int timeout_ms)
{
    // A pipe at its end is left out, so that the wait goes on sleeping.
    pollfd fds[2] = {{out_open_ ? out_fd_ : -1, POLLIN, 0}, {err_open_ ? err_fd_ : -1, POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) <= 0)
        return;
    char buffer[4096];
    for (int i = 0; i < 2; ++i)
        if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP))) {
            // A hang-up without data comes here too: read then returns 0 and the stream is marked
            // as ended.
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
                (i == 0 ? out_ : err_).append(buffer, std::size_t(n));
            else
                (i == 0 ? out_open_ : err_open_) = false;
        }
}

bool Running::wait_for_err(const std::string& text, int seconds)
{
    for (int waited = 0; waited < seconds * 20; ++waited) {
        if (err_.find(text) != std::string::npos)
            return true;
        read_some(50);
    }
    return err_.find(text) != std::string::npos;
}

void Running::send(const std::string& text)
{
    // A program that has ended takes nothing: the test sees that in its output.
    ::signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = 0; in_fd_ >= 0 && done < text.size();) {
        const ssize_t n = write(in_fd_, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

void Running::signal(int number)
{
    if (pid_ > 0)
        kill(pid_, number);
}

int Running::wait(int seconds)
{
    if (pid_ <= 0)
        return -1;
    // Reading in every round keeps the pipes from filling up, which would block the program in a
    // write and keep it from ending.
    for (int waited = 0; (seconds < 0 || waited < seconds * 20) && status_ == -2; ++waited) {
        read_some(50);
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // What it wrote last, up to the pipes' end (a child of its own may hold them a little longer).
    for (int i = 0; i < 100 && status_ != -2 && (out_open_ || err_open_); ++i)
        read_some(20);
    return status_;
}

}  // namespace e2e
