/*
 * Checks how a pacetest report becomes delay_time and what that count is worth on the bus. Some
 * tests hand a written clock.dat straight to clock_call, which takes the number after the third
 * colon; others go through run_calibration, which finds pacetest on PATH and leaves its report in
 * clock.dat. A failure ends the program, which the fake PC turns into an exception, so the tests
 * compare exit status and console text. PATH, delay_time and buffer2 are shared by the whole
 * process, so a test sets up what it depends on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "calibration/clock.h"
#include "platform/dos/file.h"
#include "platform/parport/parport.h"
#include "channel/option_settings.h"
#include "platform/sim/writer.h"
#include "radio/block.h"
#include "radio/bus.h"
#include "radio/port_lines.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Clock : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = &fake::boot();
        // From here on the bare name clock.dat means a file in this test's own folder.
        fs::current_path(dir.path());
    }

    // Binary mode keeps CR LF as written, and the unnamed stream closes at the end of the
    // statement, so the file is complete before it is read.
    static void write(const std::string& bytes) { std::ofstream("clock.dat", std::ios::binary) << bytes; }
    static void read_clock_dat() { clock_call(dos::fopen("clock.dat", "rt")); }

    // A pacetest of the test's own, found on PATH.
    void fake_pacetest(const std::string& body)
    {
        fs::create_directory("bin");
        std::ofstream("bin/pacetest") << "#!/bin/sh\n" << body << "\n";
        fs::permissions("bin/pacetest", fs::perms::owner_all);
        // The system folders stay on PATH because the script bodies call touch, mv and sleep. PATH
        // outlives a test, so each one that runs the calibration sets it anew.
        ASSERT_EQ(setenv("PATH", (fs::current_path() / "bin").string().append(":/usr/bin:/bin").c_str(), 1), 0);
    }

    // clock_call's exit status and console text when it ends the program.
    template <class F>
    int halted(F&& f)
    {
        try {
            f();
        } catch (const fake::Halted& h) {
            return h.status;
        }
        // A normal return gives -1, which cannot be mistaken for the exit status 1 the tests
        // expect.
        return -1;
    }

    fake::Script* script = nullptr;
    fake::TempDir dir;
};

// The two colons in the memory addresses come first, so the ratio follows the third colon and
// stops at the end of its line; the colon after "Execute time" comes too late to matter.
std::string report(const std::string& ratio, const char* eol)
{
    return std::string("PACETEST version 0.97 - processor speed benchmark") + eol + "DHRYSTONE 30000 LOOPS" + eol +
           "Execute memory area 2000:0000 ->2000:1C28" + eol + eol + "Ratio to the first PC9801 :" + ratio + eol +
           "             Execute time : 00.05 sec.";
}

// The delay is the ratio times 20 / 23.99, rounded up: 12.34 gives 10.29 and so 11, 69.10 gives
// 57.61 and so 58. Rounding up also keeps a slow machine at one pass: 0.50 gives 0.42 and so 1.
TEST_F(Clock, DelayIsTheCeilingOfTheRatioScaledTo23_99)
{
    struct Case {
        const char* ratio;
        std::uint32_t delay;
    };
    const Case cases[] = {
        {" 23.99", 20}, {"  1.00", 1},  {"  0.50", 1},     {" 12.34", 11},
        {" 69.10", 58}, {"100.00", 84}, {"6910.00", 5761}, {"60998.62", 50854},
    };
    for (const char* eol : {"\n", "\r\n"}) {
        for (const Case& c : cases) {
            write(report(c.ratio, eol));
            // Ratios 1.00 and 0.50 both expect 1, so a value left from the case before would hide
            // a read that set nothing.
            delay_time = 0;
            read_clock_dat();
            EXPECT_EQ(delay_time, c.delay) << c.ratio << (eol[0] == '\r' ? " CR LF" : " LF");
        }
    }
    // The last report read had CR LF line ends, so this also shows that the carriage return is not
    // kept as part of the ratio.
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer2), "60998.62");
}

TEST_F(Clock, AReportThatCannotBeOpenedEndsTheProgram)
{
    EXPECT_EQ(halted([] { clock_call(nullptr); }), 1);
    EXPECT_EQ(script->console_text, "\nFile(clock.dat) not open !");
}

TEST_F(Clock, AReportWithoutAUsableRatioIsAReadError)
{
    const std::string no_colons(300, 'x');
    const std::string cases[] = {
        "",
        "one: two:\n",
        "a:b:c: 12.34",  // no newline after the third colon
        "a:b:c: twelve\n",
        "a:b:c:\n",
        "a:b:c:  0.00\n",  // no pause at all
        "a:b:c: -3.00\n",
        "a:b:c: inf\n",
        "a:b:c: 1e300\n",             // a count beyond 32 bits
        no_colons + ":b:c: 12.34\n",  // the colons lie past the 256 bytes read
    };
    for (const std::string& c : cases) {
        write(c);
        // Text left by the previous case could otherwise satisfy or spoil the comparison below.
        script->console_text.clear();
        EXPECT_EQ(halted(read_clock_dat), 1) << c;
        EXPECT_EQ(script->console_text, "\nFile(clock.dat) read error !") << c;
    }
}

TEST_F(Clock, WithNoPacetestReachableClockDatStaysEmptyAndTheScreenUntouched)
{
    // The current directory is never searched, even when PATH names it.
    std::ofstream("pacetest") << "#!/bin/sh\necho 'a:b:c: 12.34'\n";
    fs::permissions("pacetest", fs::perms::owner_all);
    // This names the current directory twice: as the dot, and as the empty entry after the colon,
    // which POSIX also takes to mean the current directory.
    ASSERT_EQ(setenv("PATH", ".:", 1), 0);
    write("old report a:b:c: 1.00\n");
    EXPECT_EQ(halted(run_calibration), 1);
    EXPECT_EQ(script->console_text, "\nFile(clock.dat) read error !");
    // The old report is emptied, so its ratio of 1.00 cannot pass for a fresh measurement.
    EXPECT_EQ(fs::file_size("clock.dat"), 0u);
    EXPECT_TRUE(script->snapshots.empty());
    EXPECT_FALSE(script->console_cleared);
    EXPECT_EQ(fake::row(0), std::string(80, ' '));
}

// Following a link would overwrite or create its target, and opening a pipe that has no reader can
// block, so only the type of clock.dat itself decides. The refusal comes before pacetest is
// started: the file "ran" must not appear.
TEST_F(Clock, AClockDatThatIsNotARegularFileIsRefusedAndLeftAlone)
{
    fake_pacetest("touch ran; echo 'a:b:c: 12.34'");
    std::ofstream("elsewhere") << "not to be touched\n";
    struct Case {
        const char* what;
        void (*make)();
    };
    const Case cases[] = {
        {"folder", [] { fs::create_directory("clock.dat"); }},
        {"link", [] { fs::create_symlink(fs::current_path() / "elsewhere", "clock.dat"); }},
        {"dangling link", [] { fs::create_symlink(fs::current_path() / "nothing", "clock.dat"); }},
        {"pipe", [] { ASSERT_EQ(mkfifo("clock.dat", 0600), 0); }},
    };
    for (const Case& c : cases) {
        c.make();
        // symlink_status looks at the link itself; status would follow it and report the target's
        // type.
        const fs::file_type type = fs::symlink_status("clock.dat").type();
        script->console_text.clear();
        EXPECT_EQ(halted(run_calibration), 1) << c.what;
        EXPECT_EQ(script->console_text, "\nFile(clock.dat) not open !") << c.what;
        EXPECT_EQ(fs::symlink_status("clock.dat").type(), type) << c.what;
        fs::remove("clock.dat");
    }
    EXPECT_FALSE(fs::exists("ran"));
    EXPECT_FALSE(fs::exists("nothing"));
    std::ifstream in("elsewhere");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "not to be touched\n");
}

// The script prints 69.10 and then moves a report of 1.00 over clock.dat. A delay of 58 rather
// than 1 shows that the run used its own output, and the file must hold that same output
// afterwards.
TEST_F(Clock, EachStartReadsTheReportItsOwnPacetestWrote)
{
    // Another start in this folder puts its report in place meanwhile.
    fake_pacetest("echo 'a:b:c: 69.10'; echo 'a:b:c:  1.00' > other; mv other clock.dat");
    run_calibration();
    EXPECT_EQ(delay_time, 58u);
    std::ifstream in("clock.dat");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "a:b:c: 69.10");
}

TEST_F(Clock, APacetestThatNeverEndsLeavesClockDatUnreadable)
{
    // With exec the shell becomes the sleep, so there is one process to deal with and not a shell
    // waiting for a child.
    fake_pacetest("echo 'a:b:c: 12.34'; exec sleep 60");
    write("old report a:b:c: 1.00\n");
    EXPECT_EQ(halted(run_calibration), 1);  // after pacetest_limit_ms
    EXPECT_EQ(script->console_text, "\nFile(clock.dat) not open !");
    std::ifstream in("clock.dat");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "old report a:b:c: 1.00\n");
    // Two entries mean that no partial report is left beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);  // clock.dat and bin
}

// After the calibration the host runs its loop far faster than pacetest saw
// (here a nanosecond a reading of the clock, a pass a fraction of that):
// the pauses still keep the 24C16's limits, with room.
TEST_F(Clock, AHostFasterAfterTheCalibrationCutsNoPauseShort)
{
    // 129740.55 * 20 / 23.99 is 108162.2, rounded up to 108163 passes.
    write(report(" 129740.55", "\n"));
    read_clock_dat();
    ASSERT_EQ(delay_time, 108163u);
    pc::sim::WriterOptions options;
    options.image_path = dir.path() + "/radio.bin";
    options.check_timing = true;
    // The port takes over the Writer; this plain pointer to it is used only until the port is
    // emptied at the end of the test.
    auto* writer =
        static_cast<pc::sim::Writer*>(pc::install_printer_port(1, 0x0378, std::make_unique<pc::sim::Writer>(options)));
    ASSERT_EQ(pc::claim_printer_port(1), "");
    printer_port = 1;
    set_port();
    script->ns_per_read = 1;

    const std::uint64_t before = script->now_ns;
    // The full count comes back, yet the pause is bounded by the clock too: at 1 ns a reading it
    // must still last 10 to 10.1 microseconds.
    EXPECT_EQ(delay1(delay_time), delay_time);
    EXPECT_GE(script->now_ns - before, 10'000u) << "the reference half-step";
    EXPECT_LE(script->now_ns - before, 10'100u);
    EXPECT_EQ(delay1(0), 0u);

    bus::init();
    xwr_on();
    const std::uint8_t byte = 0x5A;
    ASSERT_EQ(block_write(&byte, 0x030, 1), 1);
    std::uint8_t back = 0;
    ASSERT_EQ(block_read(&back, 0x030, 1), 1);
    EXPECT_EQ(back, byte);
    const pc::sim::BusTiming& t = writer->timing();
    EXPECT_EQ(pc::sim::total_violations(t), 0u) << pc::sim::timing_report(t);
    // The clock line stays high for at least one half-step of 10 microseconds and low for at least
    // two.
    EXPECT_GE(t.shortest[std::size_t(pc::sim::Limit::scl_high)], 10'000u) << pc::sim::timing_report(t);
    EXPECT_GE(t.shortest[std::size_t(pc::sim::Limit::scl_low)], 20'000u) << pc::sim::timing_report(t);
    pc::release_printer_port(1);
    pc::install_printer_port(1, 0, nullptr);
}

// Runs the real program, whose ratio depends on the host, so the test asks only for a nonzero
// delay, the version in the first line and a silent console.
TEST_F(Clock, CalibratesFromTheBuiltPacetest)
{
    ASSERT_EQ(setenv("PATH", CHANPROG_BIN_DIR, 1), 0);
    run_calibration();
    EXPECT_GT(delay_time, 0u);
    std::ifstream in("clock.dat");
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("0.97"), std::string::npos);
    EXPECT_EQ(script->console_text, "");
}

}  // namespace
