// The one check of a fuzz target: a broken promise ends the run, so that
// libFuzzer keeps the input.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace fake {

inline void fuzz_check(bool kept, const char* promise)
{
    if (!kept) {
        std::fprintf(stderr, "fuzz: %s\n", promise);
        std::abort();
    }
}

}  // namespace fake
