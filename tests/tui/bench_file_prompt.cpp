// How long the file prompt takes to open on a folder of 2,000 files: from
// the call of file_panel until its name field waits for the first key, the
// folder listed, its subfolders and drives found and the free space asked.
// A folder of 20 files is timed in the same run beside it. Prints figures;
// asserts nothing (scripts/bench_file_prompt.sh).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/clock.h"
#include "platform/pc/machine.h"
#include "tests/support/temp_dir.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/stdpanel/filehelp.h"
#include "tui/window.h"

namespace {

// Each key wait notes the time and answers Esc, which closes the prompt.
class EscConsole : public pc::Console {
public:
    std::uint64_t first_wait_ns = 0;
    void present() override {}
    void fetch_keys(std::deque<std::uint16_t>& queue, bool wait) override
    {
        if (!wait)
            return;
        if (!first_wait_ns)
            first_wait_ns = pc::host_monotonic_ns();
        queue.push_back(key_esc);
    }
    void bell() override {}
    void release(bool) override {}
    void write_text(std::string_view) override {}
};

void fill_folder(const std::string& folder, int files)
{
    std::filesystem::create_directories(folder + "/Sub");
    for (int i = 1; i <= files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/CH%04d.TAB", i);
        std::ofstream(folder + name) << "LCD Display: Channel\r\n";
    }
}

// Milliseconds from the call to the first key wait, one per run.
std::vector<double> open_times(EscConsole& console, const std::string& folder, int runs)
{
    std::filesystem::current_path(folder);
    History history{0, 0, nullptr};
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        char name[file_name_size] = "UNTITLED";
        char spec[file_spec_size] = "*.*";
        console.first_wait_ns = 0;
        const std::uint64_t t0 = pc::host_monotonic_ns();
        file_panel("OPEN FILE", 1, name, spec, &history, 0, nullptr);
        ms.push_back(double(console.first_wait_ns - t0) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void report(const char* what, const std::vector<double>& ms)
{
    std::printf("%-16s median %7.2f ms, fastest %7.2f ms, slowest %7.2f ms over %zu openings\n", what,
                ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
}

}  // namespace

int main()
{
    auto console = std::make_unique<EscConsole>();
    EscConsole& esc = *console;
    pc::boot(std::move(console), std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    init_tcua(0, 0);
    exploding_boxes = 0;

    const fake::TempDir dir;
    fill_folder(dir.path() + "/many", 2000);
    fill_folder(dir.path() + "/few", 20);
    const auto previous = std::filesystem::current_path();
    // Alternated, so that both see the same machine load.
    std::vector<double> many, few;
    for (int round = 0; round < 5; ++round) {
        for (double t : open_times(esc, dir.path() + "/many", 4))
            many.push_back(t);
        for (double t : open_times(esc, dir.path() + "/few", 4))
            few.push_back(t);
    }
    std::filesystem::current_path(previous);
    std::sort(many.begin(), many.end());
    std::sort(few.begin(), few.end());
    std::printf("The file prompt opening on a folder (target: under 100 ms for 2,000 files)\n");
    report("2,000 files:", many);
    report("20 files:", few);
    return 0;
}
