// Prints how fast the benchmark block runs against the same Dhrystone 1.1
// loop built plainly, so that the emulated memory is seen not to distort
// pacetest's ratio.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/block.h"
#include "bench/plain_dhrystone.h"
#include "platform/pc/cpu.h"
#include "platform/dos/machine.h"
#include "platform/host/clock.h"
#include "platform/pc/machine.h"

namespace {

constexpr int runs = 200;
constexpr int rounds = 5;
constexpr std::uint16_t segment = 0x2000;

// Times rounds of runs calls and returns the lowest round's mean in nanoseconds, since other load
// on the host can only lengthen a round. With 5 rounds of 200, run is called 1000 times.
template <class F>
double best_ns_per_run(F&& run)
{
    pc::Clock& clock = *pc::machine().clock;
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const std::uint64_t start = clock.now_ns();
        for (int i = 0; i < runs; ++i)
            run();
        best = std::min(best, double(clock.now_ns() - start) / runs);
    }
    return best;
}

}  // namespace

int main()
{
    pc::boot(nullptr, std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    pc::start_dos(pc::Family::ibm_pc, false);
    bench::write_block(segment);
    const double block = best_ns_per_run([] { pc::far_call({segment, 0}); });
    bench::PlainGlobals g = bench::plain_globals();
    // g and l are made once and serve every plain run, as the block's data stays in its segment
    // between calls.
    bench::PlainLocals l{};
    const double plain = best_ns_per_run([&] { bench::run_plain(g, l, bench::block_loops); });
    std::printf("benchmark block: %8.1f us a run of %d loops\n", block / 1000, bench::block_loops);
    std::printf("plain build:     %8.1f us a run\n", plain / 1000);
    // Above zero when the block is slower: 110 us against 100 us prints +10.0 %.
    std::printf("the block costs  %+8.1f %%\n", (block / plain - 1) * 100);
    return 0;
}
