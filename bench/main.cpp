#include <cstdio>
#include <memory>

#include "bench/pacetest.h"
#include "platform/dos/machine.h"
#include "platform/host/clock.h"
#include "platform/pc/machine.h"

int main(int argc, char** argv)
{
    // No screen and no keyboard: the report goes to the standard output.
    pc::boot(nullptr, std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    pc::start_dos(pc::Family::ibm_pc, true);
    return bench::pacetest(argc, argv, stdout, stderr);
}
