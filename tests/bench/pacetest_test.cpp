/*
 * Runs the complete benchmark program on a simulated machine and judges it by its exit status, its
 * two output streams and the state it leaves behind. The measured numbers depend on the host, so a
 * good report is checked for its layout and not for its values. Each test boots a machine first,
 * because interrupt vectors, far memory and the timer are global state that a run changes and has
 * to put back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/pacetest.h"
#include "bench/timer.h"
#include "platform/bios/rom.h"
#include "platform/dos/machine.h"
#include "platform/dos/farmem.h"
#include "platform/host/clock.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/machine.h"
#include "platform/pc/pit.h"
#include "tests/support/fake_pc.h"

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Reads the stream from its start and closes it, so each stream can be passed here only once; a
// file from tmpfile is deleted by the close.
std::string contents(std::FILE* f)
{
    std::rewind(f);
    std::string s;
    // The int keeps EOF apart from a byte of 0xFF, which a char might not.
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += char(c);
    std::fclose(f);
    return s;
}

// Takes the arguments without the program name and puts that in front, as main would get them.
Outcome pacetest(std::vector<const char*> args)
{
    args.insert(args.begin(), "pacetest");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = bench::pacetest(int(args.size()), args.data(), out, err);
    return {status, contents(out), contents(err)};
}

// Real 100 Hz ticks and the host's clock, as pacetest has them.
void start_machine()
{
    fake::boot();
    pc::machine().clock = std::make_unique<pc::HostClock>();
    pc::start_dos(pc::Family::ibm_pc, true);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> v;
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        v.push_back(text.substr(at, nl - at));
    v.push_back(text.substr(at));  // the time line has no newline
    return v;
}

bool digits(const std::string& s, std::size_t at, std::size_t n)
{
    // Text too short for the n digits is a plain failure, and the loop can't run off the end.
    if (at + n > s.size())
        return false;
    for (std::size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// The five lines in their formats; the area's segment is the same twice.
void expect_report(const std::string& out)
{
    const std::vector<std::string> l = lines(out);
    // Six pieces for five lines: the ratio line begins with a newline of its own, which makes l[3]
    // empty.
    ASSERT_EQ(l.size(), 6u) << out;
    EXPECT_EQ(l[0].find(':'), std::string::npos) << l[0];
    EXPECT_NE(l[0].find("0.97"), std::string::npos) << l[0];
    EXPECT_EQ(l[1], "DHRYSTONE 30000 LOOPS");
    // 20 characters of label, 4 of segment, 8 of ":0000 ->", the segment again and 5 of ":1C28"
    // make 41. The assertion also keeps the substr calls below within the line.
    ASSERT_EQ(l[2].size(), 41u) << l[2];
    EXPECT_EQ(l[2].substr(0, 20) + l[2].substr(24, 8) + l[2].substr(36), "Execute memory area :0000 ->:1C28");
    EXPECT_EQ(l[2].substr(20, 4), l[2].substr(32, 4));
    EXPECT_EQ(l[3], "");
    const std::string ratio = "Ratio to the first PC9801 :";
    ASSERT_EQ(l[4].compare(0, ratio.size(), ratio), 0) << l[4];
    const std::string value = l[4].substr(ratio.size());
    // Without this, value.size() - 3 could wrap round for a short text.
    ASSERT_GE(value.size(), 6u) << value;
    EXPECT_TRUE(digits(value, value.size() - 2, 2) && value[value.size() - 3] == '.') << value;
    const std::string time = "             Execute time : ";
    ASSERT_EQ(l[5].compare(0, time.size(), time), 0) << l[5];
    const std::string t = l[5].substr(time.size());
    const std::string seconds = t.size() > 10 ? t.substr(9) : t;
    EXPECT_TRUE(digits(seconds, 0, 2) && seconds.substr(2, 1) == "." && digits(seconds, 3, 2) &&
                seconds.substr(5) == " sec.")
        << t;
}

TEST(Pacetest, ReportsInItsFiveLinesAndPutsTheMachineBack)
{
    start_machine();
    const std::uint32_t free_before = pc::farcoreleft();
    const Outcome r = pacetest({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    expect_report(r.out);
    // The allocation starts at 1810:0000; its first 64 KB boundary is 2000:0000.
    EXPECT_NE(r.out.find("Execute memory area 2000:0000 ->2000:1C28\n"), std::string::npos);
    // Equal free memory shows that the block was given back; the checks after it cover the timer
    // vector, the timer rate and the interrupt flag.
    EXPECT_EQ(pc::farcoreleft(), free_before);
    EXPECT_EQ(pc::get_vector(0x08), pc::bios_timer_handler);
    EXPECT_EQ(pc::pit_state().divisor, 65536u);
    EXPECT_EQ(bench::saved_vector, pc::FarAddr{});
    EXPECT_TRUE(pc::interrupts_enabled());
}

TEST(Pacetest, RunsInTheGivenSegmentWithoutAllocating)
{
    start_machine();
    // Uses up far memory in the smallest steps, so that a run which needs to allocate must fail,
    // while -A9000 needs no allocation.
    while (pc::farmalloc(16) != pc::FarAddr{}) {
    }
    const Outcome given = pacetest({"-A9000"});
    EXPECT_EQ(given.status, 0);
    expect_report(given.out);
    EXPECT_NE(given.out.find("Execute memory area 9000:0000 ->9000:1C28\n"), std::string::npos);

    const Outcome allocating = pacetest({});
    EXPECT_EQ(allocating.status, 1);
    EXPECT_EQ(allocating.err, "Not enough memory.\n");
    // The failure comes before the area line is printed.
    EXPECT_EQ(allocating.out.find("Execute"), std::string::npos);
}

TEST(Pacetest, ParameterErrorsGoToTheStandardErrorOnly)
{
    start_machine();
    // 9FFF leaves only 16 bytes below A000, and F000 lies above conventional memory altogether.
    for (const std::vector<const char*>& args : {std::vector<const char*>{"a", "b", "c"}, {"-A9FFF"}, {"-AF000"}}) {
        const Outcome r = pacetest(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Parameter error.\n");
    }
}

TEST(Pacetest, EveryTimerOptionMeasures)
{
    for (const char* option : {"-i", "-F"}) {
        start_machine();
        const Outcome r = pacetest({option});
        EXPECT_EQ(r.status, 0) << option;
        expect_report(r.out);
        // timer_mode is a global that keeps its value after the run, so it shows which timer the
        // option chose.
        EXPECT_EQ(bench::timer_mode, option[1] == 'i' ? bench::mode_ibm : bench::mode_int97);
    }
}

// Every look at the clock finds a second gone.
class SteppingClock : public pc::Clock {
public:
    void sleep_ms(unsigned) override {}
    // Time passes only by being read, so a wait bounded by host time ends after a few readings and
    // the test itself doesn't wait.
    std::uint64_t now_ns() override { return now += 1000000000u; }
    std::uint64_t now = 0;
};

TEST(Pacetest, WithoutAWorkingTickItEndsAndSaysSo)
{
    fake::boot();
    pc::start_dos(pc::Family::ibm_pc, false);  // nothing makes the timer tick
    // Has to follow boot, which sets up the machine whose clock is replaced here.
    pc::machine().clock = std::make_unique<SteppingClock>();
    const Outcome r = pacetest({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The timer does not tick.\n");
    // The area line is out before measuring begins, so a failed measurement leaves a report that
    // stops short of the ratio.
    EXPECT_NE(r.out.find("Execute memory area"), std::string::npos);
    EXPECT_EQ(r.out.find("Ratio"), std::string::npos);
}

}  // namespace
