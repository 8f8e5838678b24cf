/*
 * Checks the VCD trace of the simulated writer, first as text and then as a record of bus traffic.
 * Two tests drive a VcdTrace by hand and compare the file it leaves behind. The other two attach a
 * trace to a Writer installed as printer port 1, after the install and before the claim, since the
 * claim is where a trace that can't be written is reported. The last test decodes the traced edges
 * back into I2C conditions and bits, timed by the scripted clock.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/parport/parport.h"
#include "platform/sim/vcd_trace.h"
#include "platform/sim/writer.h"
#include "tests/platform/sim/sim_master.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::sim::Signal;

std::string body(const std::string& vcd)
{
    const std::string end = "$enddefinitions $end\n";
    return vcd.substr(vcd.find(end) + end.size());
}

TEST(SimVcd, DeclaresSixWiresPerWriterInNanoseconds)
{
    fake::TempDir dir;
    {
        pc::sim::VcdTrace t(dir.path() + "/t.vcd", {"lpt1", "lpt3"}, 1000);
        ASSERT_TRUE(t.ok());
    }
    // Identifiers run on from one scope to the next, a to f and then g to l, and each wire starts
    // as x.
    EXPECT_EQ(dir.read("t.vcd"), "$version chanprog simulated UDL-4 writer $end\n"
                                 "$timescale 1ns $end\n"
                                 "$scope module lpt1 $end\n"
                                 "$var wire 1 a scl_drive $end\n"
                                 "$var wire 1 b sda_drive $end\n"
                                 "$var wire 1 c xwr $end\n"
                                 "$var wire 1 d power $end\n"
                                 "$var wire 1 e scl $end\n"
                                 "$var wire 1 f sda $end\n"
                                 "$upscope $end\n"
                                 "$scope module lpt3 $end\n"
                                 "$var wire 1 g scl_drive $end\n"
                                 "$var wire 1 h sda_drive $end\n"
                                 "$var wire 1 i xwr $end\n"
                                 "$var wire 1 j power $end\n"
                                 "$var wire 1 k scl $end\n"
                                 "$var wire 1 l sda $end\n"
                                 "$upscope $end\n"
                                 "$enddefinitions $end\n"
                                 "#0\n$dumpvars\nxa\nxb\nxc\nxd\nxe\nxf\nxg\nxh\nxi\nxj\nxk\nxl\n$end\n");
}

TEST(SimVcd, ChangesAreGroupedByTimeAndTimeNeverRunsBack)
{
    fake::TempDir dir;
    {
        // The last argument is the time that becomes #0, so 6000 comes out as #5000. The change at
        // 1000 gets no stamp of its own, as the dump already stands under #0.
        pc::sim::VcdTrace t(dir.path() + "/t.vcd", {"lpt1"}, 1000);
        t.change(0, Signal::power, true, 1000);
        t.change(0, Signal::scl, false, 6000);
        t.change(0, Signal::scl_drive, true, 6000);
        // Taken as it is, 5000 would be #4000, behind the #5000 already written, so 0f joins that
        // group.
        t.change(0, Signal::sda, false, 5000);  // a clock stepping back is held
        t.comment("note");
    }
    EXPECT_EQ(body(dir.read("t.vcd")).substr(std::string("#0\n$dumpvars\nxa\nxb\nxc\nxd\nxe\nxf\n$end\n").size()),
              "1d\n#5000\n0e\n1a\n0f\n$comment note $end\n");
}

TEST(SimVcd, UnwritableTraceIsReportedAtTheClaim)
{
    fake::boot();
    fake::TempDir dir;
    // The directory "no" was not made, so the file can't be opened. The constructor still returns,
    // and ok() tells.
    auto trace = std::make_shared<pc::sim::VcdTrace>(dir.path() + "/no/t.vcd", std::vector<std::string>{"lpt1"}, 0);
    EXPECT_FALSE(trace->ok());
    pc::sim::WriterOptions options;
    options.image_path = dir.path() + "/r.bin";
    auto* w =
        static_cast<pc::sim::Writer*>(pc::install_printer_port(1, 0x0378, std::make_unique<pc::sim::Writer>(options)));
    w->trace_to(trace, 0);
    EXPECT_EQ(pc::claim_printer_port(1), pc::path_message("Cannot Write The Trace ", dir.path() + "/no/t.vcd"));
}

TEST(SimVcd, WriterTracesWhatItIsDrivenAndWhatTheBusCarries)
{
    fake::Script& script = fake::boot();
    fake::TempDir dir;
    pc::sim::WriterOptions options;
    options.image_path = dir.path() + "/r.bin";
    auto* w =
        static_cast<pc::sim::Writer*>(pc::install_printer_port(1, 0x0378, std::make_unique<pc::sim::Writer>(options)));
    auto trace = std::make_shared<pc::sim::VcdTrace>(dir.path() + "/t.vcd", std::vector<std::string>{"lpt1"}, 0);
    w->trace_to(trace, 0);
    ASSERT_EQ(pc::claim_printer_port(1), "");
    simtest::Master bus{0x0378, [&] { script.now_ns += 1000; }};
    bus.connect();
    // Time jumps to 1 ms after connect(), so the replay can leave out the port's setup by its time
    // stamps.
    script.now_ns = 1'000'000;
    bus.start();
    bus.send_byte(0xA0);
    EXPECT_TRUE(bus.isack());
    pc::release_printer_port(1);

    // Replay: SDA at each rising SCL edge, S and P for the conditions, and
    // the master's own SDA drive beside the acknowledge bit.
    std::istringstream lines(body(dir.read("t.vcd")));
    std::string line, wave;
    std::uint64_t now = 0;
    // Both lines idle high. The first START is judged against that, as changes before 1 ms are
    // skipped.
    bool scl = true, sda = true, sda_drive = false;
    while (std::getline(lines, line)) {
        if (line[0] == '#') {
            now = std::stoull(line.substr(1));
            continue;
        }
        bool level = line[0] == '1';
        char id = line[1];
        if (now < 1'000'000 || line[0] == 'x' || line[0] == '$')
            continue;
        if (id == 'b')  // sda_drive
            sda_drive = level;
        // Old levels are compared here and updated last, so an edge shows as level against scl or
        // sda.
        if (id == 'e' && level && !scl)  // scl rises
            wave += std::string(sda ? "1" : "0") + (sda_drive ? "d" : "");
        if (id == 'f' && scl && level != sda)  // sda moves while scl is high
            wave += level ? " P" : "S ";
        if (id == 'e')
            scl = level;
        if (id == 'f')
            sda = level;
    }
    // A0h as the master drives it (d: pulled low by the writer), then the
    // acknowledge: low with the writer letting go, so the EEPROM holds it.
    EXPECT_EQ(wave, "S 10d10d0d0d0d0d0");
}

}  // namespace
