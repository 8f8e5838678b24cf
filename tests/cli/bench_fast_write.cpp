// chanprog-cli's radio jobs side by side, on the real clock against the
// simulated radio at the calibrated pace: the normal and the fast write of
// 200 channels, each with its backup, the fast restore and the backup,
// each job run a few times in turn. Prints each job's times, its physical
// limit and their ratio, and the timing violations the simulated EEPROM
// counted; asserts nothing. Run it where clock.dat may be written, with
// pacetest on PATH (scripts/bench_fast_write.sh).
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
#include "tests/support/bus_limit.h"
#include "tests/support/job_figures.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int rounds = 3;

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

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Job {
    const char* name;
    std::vector<std::string> arguments;  // after the command's name
    double limit_s;
    std::vector<double> seconds;
    unsigned long long violations = 0;
    int status = 0;
};

// One run of chanprog-cli with the radio image radio, timed.
void run(Job& job, const std::string& radio, const std::string& delay)
{
    const std::string port = "sim:" + radio;
    std::vector<const char*> argv = {"chanprog-cli", "--port", port.c_str(), "--delay", delay.c_str()};
    for (const std::string& a : job.arguments)
        argv.push_back(a.c_str());
    const std::uint64_t t0 = pc::host_monotonic_ns();
    job.status |= cli::run_cli(int(argv.size()), argv.data(), true);
    job.seconds.push_back(double(pc::host_monotonic_ns() - t0) / 1e9);
    const auto* writer = dynamic_cast<const pc::sim::Writer*>(pc::installed_printer_port(1));
    job.violations += writer ? pc::sim::total_violations(writer->timing()) : ~0ull;
}

}  // namespace

int main()
{
    pc::boot(std::make_unique<cli::TextConsole>(), std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    run_calibration();
    const std::string delay = std::to_string(delay_time);
    std::printf("ratio %s, delay_time %s\n", reinterpret_cast<const char*>(buffer2), delay.c_str());

    const fake::TempDir dir;
    const std::string table = dir.path() + "/full.txt";
    {
        std::ofstream(table, std::ios::binary) << full_table();
    }
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    cli::io.err = std::fopen("/dev/null", "w");

    using namespace bus_limit;
    // The information block read, the backup, the block and the channels
    // written; the channels' 8-byte records fill 100 pages.
    const BusWork before_write = bus_init + block_read(16) + read_eeprom;
    const std::string backup = dir.path() + "/backup.bin";
    Job normal{"write", {"write", table}, limit_s(before_write + 1616 * byte_write, power_s + restart_s), {}};
    Job fast{"write --fast",
             {"write", "--fast", table},
             limit_s(before_write + 101 * page_write(16), power_s + restart_s),
             {}};
    Job restore{"restore --fast",
                {"restore", "--fast", backup},
                limit_s(bus_init + device_answers + read_eeprom + 128 * page_write(16), power_s + restart_s),
                {}};
    Job keep{"backup", {"backup", "-o", backup}, limit_s(bus_init + read_eeprom, power_s), {}};

    // In turn, so that a slow spell of the machine hits every job alike.
    bool same = true;
    for (int n = 0; n < rounds; ++n) {
        const std::string slow = dir.path() + "/normal" + std::to_string(n) + ".bin";
        const std::string quick = dir.path() + "/fast" + std::to_string(n) + ".bin";
        run(normal, slow, delay);
        run(fast, quick, delay);
        run(keep, quick, delay);
        const std::string written = read_file(quick);
        run(restore, slow, delay);
        same = same && written.size() == 2048 && read_file(slow) == written && read_file(backup) == written;
    }

    std::printf("\n");
    print_job_header(rounds);
    for (const Job* job : {&normal, &fast, &restore, &keep})
        print_job(job->name, job->seconds, job->limit_s);
    std::printf("\ntiming violations, all runs:");
    for (const Job* job : {&normal, &fast, &restore, &keep})
        std::printf("  %s %llu", job->name, job->violations);
    std::printf("\nexit status:");
    for (const Job* job : {&normal, &fast, &restore, &keep})
        std::printf("  %s %d", job->name, job->status);
    std::printf("\nsame image bytes from every write, backup and restore: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
