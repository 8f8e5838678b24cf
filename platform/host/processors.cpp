#include "platform/host/processors.h"

#include <sched.h>

namespace pc {

bool change_host_processor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int current = sched_getcpu();
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || current < 0 || CPU_COUNT(&allowed) < 2)
        return false;
    cpu_set_t others = allowed;
    CPU_CLR(current, &others);
    // Leaving the set moves the program at once; back in the whole set the
    // host's own balancing may move it on where it finds room.
    const bool moved = sched_setaffinity(0, sizeof others, &others) == 0;
    sched_setaffinity(0, sizeof allowed, &allowed);
    return moved;
}

}  // namespace pc
