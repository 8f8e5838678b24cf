#include <cstdio>

#include "bench/pacetest.h"
#include "platform/dos_machine.h"
#include "platform/host_timer.h"
#include "platform/machine.h"

int main(int argc, char** argv)
{
    // No screen and no keyboard: the report goes to the standard output.
    pc::boot(nullptr, pc::make_monotonic_clock(), pc::Adapter::colour);
    pc::start_dos(pc::Family::ibm_pc, true);
    return bench::pacetest(argc, argv, stdout, stderr);
}
