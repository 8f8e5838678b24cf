#include "platform/host/processors.h"

#include <sched.h>

namespace pc {

ProcessorTour::ProcessorTour()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return;  // nowhere to go: the program stays where it runs
    const int current = sched_getcpu();
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set))
            continue;
        if (cpu == current)
            at_ = allowed_.size();  // the tour goes on from here
        allowed_.push_back(cpu);
    }
}

ProcessorTour::~ProcessorTour()
{
    if (!moved_)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : allowed_)
        CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

bool ProcessorTour::next()
{
    if (allowed_.size() < 2)
        return false;
    at_ = (at_ + 1) % allowed_.size();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(allowed_[at_], &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0)
        return false;
    moved_ = true;
    return true;
}

}  // namespace pc
