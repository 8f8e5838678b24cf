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

}  // namespace e2e
