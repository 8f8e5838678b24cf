// The key storm every widget, panel and window faces: random keys fed to one
// focus after another, with an invariant checked after each.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/fake_pc.h"
#include "tests/tui/widget_fixture.h"

namespace tui_test {

// n storm keys from seed, then the keys that end the last run.
inline std::vector<std::uint16_t> storm_keys(unsigned seed, int n, std::initializer_list<std::uint16_t> closing)
{
    std::vector<std::uint16_t> keys = storm_keys(seed, n);
    keys.insert(keys.end(), closing);
    return keys;
}

// Adds keys to the script and runs one focus after another until they are
// used up, checking `holds` after each; stops at the first run that breaks
// it. Both are given the run's number, from 0. Returns the number of runs.
template <class Run, class Holds>
int key_storm(fake::Script& s, const std::vector<std::uint16_t>& keys, Run run_one, Holds holds)
{
    s.keys.insert(s.keys.end(), keys.begin(), keys.end());
    const bool failed_before = ::testing::Test::HasFailure();
    int runs = 0;
    while (s.next < s.keys.size()) {
        SCOPED_TRACE("after run " + std::to_string(runs));
        run_one(runs);
        holds(runs);
        ++runs;
        if (!failed_before && ::testing::Test::HasFailure())
            break;
    }
    return runs;
}

}  // namespace tui_test
