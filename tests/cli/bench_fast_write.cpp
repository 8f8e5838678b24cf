// The normal and the fast write of chanprog-cli side by side, on the real
// clock against the simulated radio at the calibrated pace: a full
// 200-channel write with and without the backup before it, and the timing
// violations the simulated EEPROM counted. Prints figures; asserts nothing.
// Run it where clock.dat may be written, with pacetest on PATH
// (scripts/bench_fast_write.sh).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "calibration/clock.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/report.h"
#include "platform/host/clock.h"
#include "platform/parport/parport.h"
#include "platform/pc/machine.h"
#include "platform/sim/writer.h"
#include "tests/support/temp_dir.h"

namespace {

// The four worked examples of the channel block in turn, as rows.
std::string full_table()
{
    static const char* const rest[] = {
        " 145.1125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5", " 446.0000  \xB3  00.0000 \xB3 None  \xB3 None ",
        " 147.3450  \xB3 +00.6000 \xB3 T/TSQ \xB3 100.0", " 433.0000  \xB3 -01.6125 \xB3 None  \xB3 None "};
    std::string table =
        "LCD Display: Channel\r\nProtect: No\r\n\r\nChannel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 "
        "CTCSS\r\n";
    for (int i = 0; i < 200; ++i) {
        char head[16];
        std::snprintf(head, sizeof head, "  %03d   \xB3", i);
        table += head + std::string(rest[i % 4]) + "\r\n";
    }
    return table;
}

struct Run {
    double seconds = 0;
    unsigned long long violations = 0;
    int status = -1;
    std::string image;
};

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Run write(const fake::TempDir& dir, const std::string& delay, bool fast, bool backup, int n)
{
    const std::string image = dir.path() + "/radio" + std::to_string(n) + ".bin";
    const std::string port = "sim:" + image;
    const std::string table = dir.path() + "/full.txt";
    std::vector<const char*> argv = {"chanprog-cli", "--port", port.c_str(), "--delay", delay.c_str(), "write"};
    if (fast)
        argv.push_back("--fast");
    if (!backup)
        argv.push_back("--no-backup");
    argv.push_back(table.c_str());
    Run r;
    const std::uint64_t t0 = pc::host_monotonic_ns();
    r.status = cli::run_cli(int(argv.size()), argv.data(), true);
    r.seconds = double(pc::host_monotonic_ns() - t0) / 1e9;
    const auto* writer = dynamic_cast<const pc::sim::Writer*>(pc::installed_printer_port(1));
    r.violations = writer ? pc::sim::total_violations(writer->timing()) : ~0ull;
    r.image = read_file(image);
    return r;
}

}  // namespace

int main()
{
    pc::boot(std::make_unique<cli::TextConsole>(), std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    run_calibration();
    const std::string delay = std::to_string(delay_time);
    std::printf("ratio %s, delay_time %s\n", reinterpret_cast<const char*>(buffer2), delay.c_str());

    const fake::TempDir dir;
    {
        std::ofstream(dir.path() + "/full.txt", std::ios::binary) << full_table();
    }
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    cli::io.err = std::fopen("/dev/null", "w");

    // Interleaved, so that a slow spell of the machine hits both kinds alike.
    const Run normal = write(dir, delay, false, true, 0);
    const Run fast = write(dir, delay, true, true, 1);
    const Run normal_bare = write(dir, delay, false, false, 2);
    const Run fast_bare = write(dir, delay, true, false, 3);

    std::printf("full write of 200 channels          write     write --fast\n");
    std::printf("  with the backup first           %7.2f s     %7.2f s\n", normal.seconds, fast.seconds);
    std::printf("  without it (--no-backup)        %7.2f s     %7.2f s   (goal: under 12 s)\n", normal_bare.seconds,
                fast_bare.seconds);
    std::printf("  timing violations               %7llu       %7llu     (goal: 0)\n",
                normal.violations + normal_bare.violations, fast.violations + fast_bare.violations);
    std::printf("  exit status                     %7d       %7d\n", normal.status | normal_bare.status,
                fast.status | fast_bare.status);
    const bool same = normal.image.size() == 2048 && normal.image == fast.image && normal.image == normal_bare.image &&
                      normal.image == fast_bare.image;
    std::printf("same image bytes from every write: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
