// The simulated writer's own cost on the real clock: what one register
// access costs, and how close bus transfers at a given half-step come to the
// time their pauses and waits ask for. Prints figures; asserts nothing.
//   sim_bench [HALF_STEP_NS]   (default 5000)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/host/clock.h"
#include "platform/pc/machine.h"
#include "platform/parport/parport.h"
#include "platform/sim/writer.h"
#include "tests/support/temp_dir.h"
#include "tests/platform/sim/sim_master.h"

namespace {

// Does nothing at all, so no screen or keyboard work gets into the measured times.
class QuietConsole : public pc::Console {
public:
    void present() override {}
    void fetch_keys(std::deque<std::uint16_t>&, bool) override {}
    void bell() override {}
    void release(bool) override {}
    void write_text(std::string_view) override {}
};

// Works only after pc::boot, which supplies the clock.
std::uint64_t now()
{
    return pc::machine().clock->now_ns();
}

// Writes b and a in turn, so each write after the first changes the bits in which they differ. The
// loop's own cost is part of the average.
double per_access_ns(std::uint16_t base, std::uint8_t a, std::uint8_t b, int count)
{
    std::uint64_t t0 = now();
    for (int i = 0; i < count; ++i)
        pc::outportb(base, (i & 1) ? a : b);
    return double(now() - t0) / count;
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that is not a number gives 0, which means no pause between the edges.
    const std::uint64_t half_step = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000;
    pc::boot(std::make_unique<QuietConsole>(), std::make_unique<pc::HostClock>(), pc::Adapter::colour);

    const fake::TempDir dir;
    const std::string& folder = dir.path();
    // LPT2 for the cost of an access, whose clock far outruns the limits; LPT1 for the transfers.
    pc::sim::Writer* writer = nullptr;
    // LPT1 comes last so that `writer` ends up pointing to it: the timing printed at the end is
    // that of the transfers.
    for (int lpt : {2, 1}) {
        pc::sim::WriterOptions options;
        options.image_path = folder + "/radio" + std::to_string(lpt) + ".bin";
        options.check_timing = true;
        writer = static_cast<pc::sim::Writer*>(
            pc::install_printer_port(lpt, pc::standard_printer_base(lpt), std::make_unique<pc::sim::Writer>(options)));
        std::string error = pc::claim_printer_port(lpt);
        if (!error.empty()) {
            std::fprintf(stderr, "sim_bench: %s\n", error.c_str());
            return 1;
        }
    }

    const int accesses = 1'000'000;
    simtest::Master{0x0278}.connect();
    // 1Ch and 0Ch differ in bit 4 alone, which is none of the four bus lines; 0Dh and 0Ch below
    // differ in bit 0, SCL.
    std::printf("register write, no line moves:        %7.1f ns\n", per_access_ns(0x0278, 0x1C, 0x0C, accesses));
    std::printf("register write, SCL toggles on bus:   %7.1f ns\n", per_access_ns(0x0278, 0x0D, 0x0C, accesses));

    std::uint64_t pauses = 0;
    simtest::Master bus{0x0378, [&] {
                            ++pauses;
                            // Spins because a sleep of a few microseconds could last many times
                            // longer and hide the simulator's own cost.
                            std::uint64_t until = now() + half_step;
                            while (now() < until) {
                            }
                        }};
    bus.connect();

    const int bytes = 32;
    // connect() has already run the hook, and its pauses belong to no transfer.
    pauses = 0;
    std::uint64_t slept_ms = 0;
    std::uint64_t t0 = now();
    int failures = 0;
    for (int i = 0; i < bytes; ++i) {
        // The value wraps at 256, so i = 7 gives 259 - 256 = 3. As 37 is odd, all 32 values
        // differ, and a byte read from a wrong address in the range is noticed.
        if (!bus.write_verified(std::uint16_t(0x030 + i), std::uint8_t(i * 37)))
            ++failures;
        // The pc::delay(10) inside write_verified, counted apart because it is no bus time.
        slept_ms += 10;
    }
    std::uint64_t write_ns = now() - t0;
    std::uint64_t write_pauses = pauses;
    pauses = 0;
    t0 = now();
    std::uint8_t b = 0;
    for (int i = 0; i < bytes; ++i)
        if (!bus.read(std::uint16_t(0x030 + i), b) || b != std::uint8_t(i * 37))
            ++failures;
    std::uint64_t read_ns = now() - t0;
    pc::release_printer_port(1);
    pc::release_printer_port(2);

    // Compares the measured time with pauses times half-step plus waits. A random read has 116
    // pauses, so 32 reads at 5000 ns ask for 3712 * 5 us = 18.56 ms; a verified write has 204, its
    // read-back included.
    auto report = [&](const char* what, std::uint64_t total, std::uint64_t steps, std::uint64_t waits_ns) {
        double ideal = double(steps * half_step + waits_ns);
        std::printf("%s: %d bytes in %.3f ms, bus time %.1f us a byte, asked for %.3f ms, %+.2f %%\n", what, bytes,
                    total / 1e6, double(total - waits_ns) / bytes / 1000.0, ideal / 1e6,
                    100.0 * (double(total) - ideal) / ideal);
    };
    std::printf("half-step %llu ns\n", static_cast<unsigned long long>(half_step));
    report("verified writes", write_ns, write_pauses, slept_ms * 1'000'000);
    report("random reads   ", read_ns, pauses, 0);
    std::printf("failed transfers: %d\n", failures);
    std::printf("timing violations: %llu\n%s",
                static_cast<unsigned long long>(pc::sim::total_violations(writer->timing())),
                pc::sim::timing_report(writer->timing()).c_str());
    // Only failed transfers set the exit status; timing violations are just printed.
    return failures ? 1 : 0;
}
