// Runs a program without a shell and collects what it printed.
#pragma once
#include <string>
#include <vector>

namespace e2e {

struct Ran {
    int status = -1;  // exit status; -1 when it could not start or died of a signal
    std::string out;
    std::string err;
};

// Standard input comes from /dev/null; env entries (NAME=value) replace the
// whole environment when given.
Ran spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// A program started in folder dir (empty: this one) with the environment
// env (empty: this one's) and standard input from /dev/null, or from a pipe
// the test writes to (input), watched while it runs. Killed if still
// running at the end.
class Running {
public:
    Running(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
            bool input = false);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // True once text has appeared on its standard error, within seconds.
    bool wait_for_err(const std::string& text, int seconds);
    // Writes text to its standard input (the pipe of input).
    void send(const std::string& text);
    void signal(int number);
    // Its exit status after it ended, -1 when a signal ended it; within
    // seconds (-1: however long it takes); -2 while it runs.
    int wait(int seconds);
    const std::string& err() const { return err_; }
    const std::string& out() const { return out_; }

private:
    void read_some(int timeout_ms);

    int pid_ = -1;
    int in_fd_ = -1, out_fd_ = -1, err_fd_ = -1;
    bool out_open_ = true, err_open_ = true;
    std::string out_, err_;
    int status_ = -2;
};

}  // namespace e2e
