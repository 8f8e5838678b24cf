/*
 * Runs a table of command lines through parse_options and compares the verdict, the area segment
 * and the timer mode. The segment and mode are compared for accepted lines only, so their values
 * in the refused rows are fillers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bench/options.h"
#include "bench/timer.h"
#include "platform/dos/machine.h"
#include "tests/support/fake_pc.h"

namespace {

using namespace bench;

TEST(Options, TableOfCommandLines)
{
    // The machine must be up before parsing, because an -A segment is judged against its free
    // memory.
    fake::boot();
    pc::start_dos(pc::Family::ibm_pc, false);
    struct Case {
        std::vector<const char*> args;
        bool valid;
        std::uint16_t area;
        std::int16_t mode;
    };
    // From 9E3D to the end of conventional memory at A000 lie 0x1C3 paragraphs, 0x1C30 bytes; 9E3E
    // leaves 0x1C20, too few. 10000 must be refused and not cut to 16 bits, which would make it 0,
    // no choice. Leading zeros don't count towards that limit.
    const Case cases[] = {
        {{}, true, 0, mode_undecided},
        {{"a", "b", "c"}, false, 0, mode_undecided},
        {{"-i"}, true, 0, mode_ibm},
        {{"-I"}, true, 0, mode_ibm},
        {{"x"}, true, 0, mode_undecided},
        {{"-F"}, true, 0, mode_int97},
        {{"-p"}, true, 0, mode_pc98},
        {{"-P", "-f"}, true, 0, mode_int97},  // the last timer option counts
        {{"-Q", "i"}, true, 0, mode_undecided},
        {{"-A9000"}, true, 0x9000, mode_undecided},
        {{"-a2abc", "-I"}, true, 0x2ABC, mode_ibm},
        {{"-A9000", "-A5000"}, true, 0x5000, mode_undecided},
        {{"-A9000", "-A0"}, true, 0x9000, mode_undecided},  // 0 is no choice
        {{"-A9000", "-Azz"}, true, 0x9000, mode_undecided},
        {{"-A5000xyz"}, true, 0x5000, mode_undecided},  // up to the first non-digit
        {{"-A9E3D"}, true, 0x9E3D, mode_undecided},     // the last segment that fits
        {{"-A9E3E"}, false, 0, mode_undecided},         // would leave conventional memory
        {{"-AFFFF"}, false, 0, mode_undecided},
        {{"-A10000"}, false, 0, mode_undecided},
        {{"-A00000000009000"}, true, 0x9000, mode_undecided},
        {{"-A0100"}, false, 0, mode_undecided},  // over DOS and the program itself
    };
    for (const Case& c : cases) {
        // Options start at index 1, after the program's name.
        std::vector<const char*> argv{"pacetest"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const Options o = parse_options(int(argv.size()), argv.data());
        const std::string name = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(o.valid, c.valid) << name;
        if (c.valid) {
            EXPECT_EQ(o.area_segment, c.area) << name;
            EXPECT_EQ(o.timer_mode, c.mode) << name;
        }
    }
}

}  // namespace
