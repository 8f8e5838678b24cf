// The radio link on the real clock against the simulated writer: the
// half-step pause at the delay_time of each of several start-ups, and the
// full-screen program's Write and Read of 200 channels, each run a few
// times in turn, their times against their physical limit, the shortest
// half-step the EEPROM saw and the timing violations it counted. Prints
// figures; asserts nothing. Run it where clock.dat may be written, with
// pacetest on PATH (scripts/bench_radio.sh).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "calibration/clock.h"
#include "channel/channel.h"
#include "channel/option_settings.h"
#include "platform/host/clock.h"
#include "platform/pc/machine.h"
#include "platform/parport/parport.h"
#include "platform/sim/writer.h"
#include "radio/info_block.h"
#include "screens/radio_menu.h"
#include "tests/radio/channel_rows.h"
#include "tests/support/bus_limit.h"
#include "tests/support/job_figures.h"
#include "tests/support/temp_dir.h"
#include "tui/init.h"
#include "tui/window.h"

namespace {

// No terminal: a command that stops for a key has failed, and says why.
class QuietConsole : public pc::Console {
public:
    void present() override {}
    void fetch_keys(std::deque<std::uint16_t>&, bool wait) override
    {
        if (!wait)
            return;
        std::string message(reinterpret_cast<const char*>(pc::machine().memory.data()) + 0xB8000 + 2 * 80 * 10, 160);
        std::string text;
        for (std::size_t i = 0; i < message.size(); i += 2)
            text += message[i];
        std::fprintf(stderr, "bench_radio: a command stopped for a key:%s\n", text.c_str());
        std::exit(1);
    }
    void bell() override {}
    void release(bool) override {}
    void write_text(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
};

constexpr int rounds = 3;
constexpr int startups = 10;

// The median of single delay1(delay_time) pauses over about ns: the few the
// host held up for another program do not move it.
double half_step_ns(std::uint64_t ns)
{
    std::vector<double> pauses;
    const std::uint64_t t0 = pc::host_monotonic_ns();
    for (std::uint64_t t = t0; t - t0 < ns;) {
        delay1(delay_time);
        const std::uint64_t t1 = pc::host_monotonic_ns();
        pauses.push_back(double(t1 - t));
        t = t1;
    }
    return bus_limit::spread(pauses).median;
}

// The half-step of each of several start-ups: what a user of that start gets.
void half_steps_over_startups()
{
    std::vector<double> medians;
    std::printf("half-step, %d start-ups, each the median of its pauses over half a second:\n", startups);
    for (int n = 0; n < startups; ++n) {
        run_calibration();
        medians.push_back(half_step_ns(500'000'000));
        std::printf("  start-up %2d: ratio %s, delay_time %lu, half-step %.2f us\n", n + 1,
                    reinterpret_cast<const char*>(buffer2), static_cast<unsigned long>(delay_time),
                    medians.back() / 1e3);
    }
    const bus_limit::Spread s = bus_limit::spread(medians);
    std::printf("  min %.2f us, median %.2f us, max %.2f us: spread %+.1f %% to %+.1f %% of the median\n\n",
                s.min / 1e3, s.median / 1e3, s.max / 1e3, 100 * (s.min / s.median - 1), 100 * (s.max / s.median - 1));
}

}  // namespace

int main()
{
    pc::boot(std::make_unique<QuietConsole>(), std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    half_steps_over_startups();
    run_calibration();
    std::printf("ratio %s, delay_time %lu\n", reinterpret_cast<const char*>(buffer2),
                static_cast<unsigned long>(delay_time));

    const fake::TempDir dir;
    const std::string& folder = dir.path();
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    pc::sim::WriterOptions options;
    options.image_path = folder + "/radio.bin";
    options.check_timing = true;
    auto* writer = static_cast<pc::sim::Writer*>(
        pc::install_printer_port(1, pc::standard_printer_base(1), std::make_unique<pc::sim::Writer>(options)));

    init_tcua(0, 0);
    exploding_boxes = 0;
    printer_port = 1;
    new_channel_list();
    for (int i = 0; i < channel_count; ++i)
        radio_test::set_row(i, radio_test::worked_example(i % 4, i).row);
    const auto table = [] {
        std::string all;
        for (int i = 0; i < channel_count; ++i)
            all += channel_list[i];
        return all;
    };
    const std::string written = table();

    auto timed = [](std::vector<double>& seconds, auto command) {
        const std::uint64_t t0 = pc::host_monotonic_ns();
        command();
        seconds.push_back(double(pc::host_monotonic_ns() - t0) / 1e9);
    };
    // In turn, so that a slow spell of the machine hits both alike. The
    // write keeps its backup first, as the program does.
    std::vector<double> write, read;
    bool same = true;
    for (int n = 0; n < rounds; ++n) {
        timed(write, [] { screen_write_all(true); });
        new_channel_list();
        timed(read, screen_read_all);
        same = same && table() == written;
    }

    using namespace bus_limit;
    const BusWork info = bus_init + block_read(16);
    std::printf("\n");
    print_job_header(rounds);
    print_job("full-screen Write", write, limit_s(info + read_eeprom + 1616 * byte_write, power_s + restart_s));
    print_job("full-screen Read", read, limit_s(info + 200 * block_read(8), power_s));
    std::printf("\ntable read back as written: %s\n", same ? "yes" : "NO");
    const pc::sim::BusTiming& t = writer->timing();
    std::printf("shortest half-step seen on the bus (SCL high): %.2f us\n",
                t.shortest[std::size_t(pc::sim::Limit::scl_high)] / 1e3);
    std::printf("timing violations: %llu\n%s", static_cast<unsigned long long>(pc::sim::total_violations(t)),
                pc::sim::timing_report(t).c_str());
    pc::install_printer_port(1, 0, nullptr);
    return same ? 0 : 1;
}
