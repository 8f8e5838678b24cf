// The radio link on the real clock against the simulated writer: the
// duration of one half-step pause at the calibrated delay_time, and a full
// 200-channel write and read with their totals, the bus time per byte, the
// shortest half-step the EEPROM saw and the timing violations it counted.
// Prints figures, each with its target and whether it meets it; asserts
// nothing. Run it where clock.dat may be written,
// with pacetest on PATH (scripts/bench_radio.sh).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "calibration/clock.h"
#include "channel/channel.h"
#include "channel/option_settings.h"
#include "platform/host/clock.h"
#include "platform/pc/machine.h"
#include "platform/parport/parport.h"
#include "platform/sim/writer.h"
#include "tests/support/temp_dir.h"
#include "radio/info_block.h"
#include "screens/radio_menu.h"
#include "tests/radio/channel_rows.h"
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

// The host clock, adding up the waits the program asks for.
class CountingClock : public pc::HostClock {
public:
    std::uint64_t asked_ms = 0;
    void sleep_ms(unsigned ms) override
    {
        asked_ms += ms;
        HostClock::sleep_ms(ms);
    }
};

// Half-steps of the sequences: START 4, STOP 3, a byte sent or received
// with its acknowledge 27, a random read 116, the preliminary addressing 34,
// a verified byte write 88 + 116.
constexpr std::uint64_t random_read = 4 + 27 + 27 + 4 + 27 + 24 + 3;
constexpr std::uint64_t preliminary = 4 + 27 + 3;
constexpr std::uint64_t byte_write = 4 + 3 * 27 + 3 + random_read;
constexpr std::uint64_t init_stop = 3;

// The mean duration of delay1(delay_time) over about a second of calls.
double half_step_ns()
{
    const std::uint64_t t0 = pc::host_monotonic_ns();
    std::uint64_t calls = 0, t = t0;
    while (t - t0 < 1'000'000'000) {
        for (int i = 0; i < 100; ++i)
            delay1(delay_time);
        calls += 100;
        t = pc::host_monotonic_ns();
    }
    return double(t - t0) / double(calls);
}

const char* verdict(bool met)
{
    return met ? "meets" : "misses";
}

struct Run {
    double half_step_ns;  // measured just before
    double seconds;
    std::uint64_t waits_ms;
    std::uint64_t half_steps;
    std::uint64_t bytes;
};

void report(const char* what, const Run& r)
{
    const double half_step_ns = r.half_step_ns;
    const double asked = r.waits_ms / 1e3 + r.half_steps * half_step_ns / 1e9;
    const double bus = r.seconds - r.waits_ms / 1e3;
    const double over = 100.0 * (r.seconds - asked) / asked;
    std::printf("%s: %.3f s; fixed waits %.3f s + %llu half-steps = %.3f s asked; %+.2f %% (target within 5 %%: "
                "%s)\n",
                what, r.seconds, r.waits_ms / 1e3, static_cast<unsigned long long>(r.half_steps), asked, over,
                verdict(std::fabs(over) <= 5.0));
    std::printf("  bus time %.1f us a byte over %llu bytes (%.1f us asked); half-step %.2f us before, %.2f us "
                "on the bus\n",
                bus / r.bytes * 1e6, static_cast<unsigned long long>(r.bytes),
                (r.half_steps * half_step_ns / 1e3) / r.bytes, half_step_ns / 1e3, bus / r.half_steps * 1e6);
}

}  // namespace

int main()
{
    auto clock = std::make_unique<CountingClock>();
    CountingClock& counting = *clock;
    pc::boot(std::make_unique<QuietConsole>(), std::move(clock), pc::Adapter::colour);
    run_calibration();
    std::printf("ratio %s, delay_time %lu\n", reinterpret_cast<const char*>(buffer2),
                static_cast<unsigned long>(delay_time));

    // The processor's clock takes a moment to come up to speed after the
    // calibration, so the pause is measured after a second of it.
    half_step_ns();
    const double alone = half_step_ns();
    std::printf("delay1(delay_time): %.2f us (target 5 to 50 us: %s)\n", alone / 1e3,
                verdict(alone >= 5e3 && alone <= 50e3));

    const fake::TempDir dir;
    const std::string& folder = dir.path();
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

    auto timed = [&](void (*command)(), std::uint64_t half_steps, std::uint64_t bytes) {
        const double h = half_step_ns();
        counting.asked_ms = 0;
        const std::uint64_t t0 = pc::host_monotonic_ns();
        command();
        return Run{h, double(pc::host_monotonic_ns() - t0) / 1e9, counting.asked_ms, half_steps, bytes};
    };
    const std::uint64_t info_read = preliminary + 16 * random_read;
    const Run write =
        timed([] { screen_write_all(false); }, init_stop + info_read + 16 * byte_write + 1600 * byte_write, 16 + 1600);
    new_channel_list();
    const Run read = timed(screen_read_all, init_stop + info_read + 200 * (preliminary + 8 * random_read), 16 + 1600);
    const bool same = table() == written;

    report("write of 200 channels", write);
    report("read of 200 channels ", read);
    std::printf("table read back as written: %s\n", same ? "yes" : "NO");
    const pc::sim::BusTiming& t = writer->timing();
    std::printf("shortest half-step seen on the bus (SCL high): %.2f us\n",
                t.shortest[std::size_t(pc::sim::Limit::scl_high)] / 1e3);
    const std::uint64_t violations = pc::sim::total_violations(t);
    std::printf("timing violations: %llu (target 0: %s)\n%s", static_cast<unsigned long long>(violations),
                verdict(violations == 0), pc::sim::timing_report(t).c_str());
    pc::install_printer_port(1, 0, nullptr);
    return same ? 0 : 1;
}
