// Random bytes as pacetest's command line, arguments cut at NUL bytes. A
// line of more than two arguments is refused; an accepted one names a timer
// pacetest has and either no area or one that lies in free memory.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/options.h"
#include "bench/timer.h"
#include "platform/dos/machine.h"
#include "tests/support/fake_pc.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The machine pacetest finds at its start: where free memory begins.
    static const bool started = [] {
        fake::boot();
        pc::start_dos(pc::Family::ibm_pc, false);
        return true;
    }();
    (void)started;

    std::vector<std::string> args = {"PACETEST"};
    const std::string all(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at <= all.size() && args.size() < 8;) {
        const std::size_t end = std::min(all.find('\0', at), all.size());
        args.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    const bench::Options o = bench::parse_options(int(argv.size()), argv.data());
    if (argv.size() > 3)
        fuzz::require(!o.valid, "more than two arguments taken");
    if (o.valid) {
        fuzz::require(o.timer_mode == bench::mode_undecided || o.timer_mode == bench::mode_ibm ||
                          o.timer_mode == bench::mode_pc98 || o.timer_mode == bench::mode_int97,
                      "no such timer");
        fuzz::require(o.area_segment == 0 || bench::area_fits(o.area_segment), "an area outside free memory");
    }
    return 0;
}
