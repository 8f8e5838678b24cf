// pacetest's measurement of the plain build of the same Dhrystone 1.1 loop,
// in place of the benchmark block: the reference the block's speed is
// compared with (scripts/bench_pacetest). Prints pacetest's ratio line.
#include <cstdio>
#include <memory>

#include "bench/block.h"
#include "bench/lap_time.h"
#include "bench/measure.h"
#include "bench/plain_dhrystone.h"
#include "bench/timer.h"
#include "platform/dos/machine.h"
#include "platform/host/clock.h"
#include "platform/pc/cpu.h"
#include "platform/pc/machine.h"

namespace {

constexpr std::uint16_t segment = 0x2000;

bench::PlainGlobals globals;
bench::PlainLocals locals;

void plain_run()
{
    bench::run_plain(globals, locals, bench::block_loops);
}

}  // namespace

int main()
{
    pc::boot(nullptr, std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    pc::start_dos(pc::Family::ibm_pc, true);
    bench::place_tick_routines();
    globals = bench::plain_globals();
    pc::place_routine({segment, 0}, plain_run, pc::Return::far);
    const std::optional<bench::Measurement> m = bench::measure(segment);
    if (!m) {
        std::fputs("The timer does not tick.\n", stderr);
        return 1;
    }
    std::fputs(bench::ratio_line(m->ratio).c_str() + 1, stdout);
    return 0;
}
