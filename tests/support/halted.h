// Runs code that is to end the program through pc::halt.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/fake_pc.h"

namespace fake {

// The exit status run halted with; a test failure and -1 when it returned.
inline int halted_status(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Halted& h) {
        return h.status;
    }
    ADD_FAILURE() << "control came back from the assertion";
    return -1;
}

}  // namespace fake
