#include <cstdlib>

#include "tui/assert.h"
#include "tui/testing.h"

namespace {

int allocations_before_failure = 0;

bool forced_failure()
{
    return allocations_before_failure > 0 && --allocations_before_failure == 0;
}

}  // namespace

void* tcua_alloc(std::size_t n, const char* banner, const char* module, int line)
{
    // A zero-byte request still gets a block of its own to free.
    void* block = forced_failure() ? nullptr : std::malloc(n ? n : 1);
    if (!block)
        tcua_assertfail(banner, module, line);
    return block;
}

void tcua_fail_allocation(int n)
{
    allocations_before_failure = n > 0 ? n : 0;
}
