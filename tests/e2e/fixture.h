// A tmux session for one test, skipped cleanly where tmux is missing.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/term/cp437.h"
#include "tests/e2e/tmux.h"
#include "tests/support/temp_dir.h"

namespace e2e {

class Terminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!tmux_available())
            GTEST_SKIP() << "tmux is not installed";
    }
    Tmux& start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {})
    {
        tmux_ = std::make_unique<Tmux>(argv, dir_.path(), env);
        return *tmux_;
    }

    fake::TempDir dir_;
    std::unique_ptr<Tmux> tmux_;
};

// A code page 437 text as the terminal shows it.
inline std::string shown(const std::string& cp437)
{
    return pc::term::cp437_to_utf8(cp437);
}

}  // namespace e2e
