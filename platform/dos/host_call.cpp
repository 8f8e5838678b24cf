/*
 * Keeps one countdown per kind of host call, armed by fail_host_call and run down by injected.
 */
#include "platform/dos/host_call.h"

#include "platform/dos/testing.h"

namespace dos {

namespace {

struct Fault {
    int countdown = 0;
    int host_errno = 0;
};
Fault faults[6];

}  // namespace

bool injected(HostCall call)
{
    Fault& f = faults[static_cast<int>(call)];
    // With n = 2 one call passes, the next fails, and 0 then disarms.
    if (f.countdown == 0 || --f.countdown > 0)
        return false;
    errno = f.host_errno;
    return true;
}

void fail_host_call(HostCall call, int n, int host_errno)
{
    faults[static_cast<int>(call)] = {n, host_errno};
}

}  // namespace dos
