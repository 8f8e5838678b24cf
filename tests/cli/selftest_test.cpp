/*
 * Runs the selftest command against a simulated writer and radio and checks its report, the exit
 * status and the state it leaves behind. One test covers a healthy setup, one injects seven faults
 * in turn, and one has a port that cannot be opened. Where a writer is fitted, the radio's memory
 * is copied before the run and compared after it, then expect_writer_off looks at the port. A
 * fault has to be injected before run is called.
 */
#include "platform/parport/ppdev.h"
#include "platform/pc/ports.h"
#include "radio/port_lines.h"
#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::Cli;
using Sense = pc::sim::Faults::Sense;

// How every self-test ends, whatever its verdict: XWR off, SCL and SDA
// released, the port handed back.
void expect_writer_off(fake::RadioWriter& radio)
{
    const int data = pc::inportb(radio.base());
    EXPECT_EQ(data & scl_line, 0) << "SCL released";
    EXPECT_EQ(data & sda_line, 0) << "SDA released";
    EXPECT_EQ(data & xwr_line, 0) << "XWR off";
    EXPECT_FALSE(radio.writer().eeprom_on_bus());
    EXPECT_FALSE(radio.claimed());
}

TEST_F(Cli, SelfTestPassesOnAHealthyWriterAndOnlyReads)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> before = radio.image();
    const cli_test::Ran r = run({"selftest"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out,
              "self-test of the writer on LPT1; the radio is only read, never written\n"
              "  the port can be opened                       ok\n"
              "  SDA follows the port, radio off              ok\n"
              "  the EEPROM acknowledges, radio on            ok\n"
              "  two reads of the information block agree     ok\n"
              "  the information block's check byte is A5h    ok\n"
              "self-test passed: the port, the writer, the cable and the radio's EEPROM answer as they should\n");
    EXPECT_EQ(radio.image(), before);
    expect_writer_off(radio);
}

TEST_F(Cli, SelfTestNamesTheFirstFaultOfEachKind)
{
    struct Case {
        const char* fault;
        void (*inject)(fake::RadioWriter& radio);
        const char* step;
        const char* verdict;
    };
    // The corruption cases count the bytes the radio sends, 16 a read of the block. Byte 20 is the
    // fourth of the second read, so the two reads differ. Bytes 1 and 17 are the first of both
    // reads, so the reads agree and the check byte alone fails: A5h with its bits inverted is 5Ah.
    // The lost line is cut after 1 + 4 * 16 + 1 + 4 * 3 = 78 frames, past one full read and three
    // bytes into the next.
    const Case cases[] = {
        {"sense stuck low", [](fake::RadioWriter& r) { r.writer().faults.sense = Sense::stuck_low; },
         "SDA follows the port, radio off", "fault: SDA is stuck low"},
        {"sense stuck high", [](fake::RadioWriter& r) { r.writer().faults.sense = Sense::stuck_high; },
         "SDA follows the port, radio off", "fault: SDA is stuck high"},
        {"no writer", [](fake::RadioWriter& r) { r.writer().faults.sense = Sense::floating; },
         "SDA follows the port, radio off", "fault: no writer on the port"},
        {"no radio", [](fake::RadioWriter& r) { r.no_radio(); }, "the EEPROM acknowledges, radio on",
         "fault: no acknowledge from the EEPROM: the radio is not connected, not powered, or the writer is on "
         "another port"},
        {"flaky line", [](fake::RadioWriter& r) { r.corrupt_sent(20); }, "two reads of the information block agree",
         "fault: two reads of the information block disagree: an unreliable line"},
        {"line lost", [](fake::RadioWriter& r) { r.disconnect_after(1 + 4 * 16 + 1 + 4 * 3); },
         "two reads of the information block agree", "fault: a read of the information block broke off"},
        {"check byte", [](fake::RadioWriter& r) { r.corrupt_sent(1), r.corrupt_sent(17); },
         "the information block's check byte is A5h",
         "fault: the check byte is 5Ah, not A5h: not a Kavrel radio, or its memory is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh boot and a new writer for each case, so that one fault does not reach the next.
        fake::boot();
        fake::RadioWriter radio{1};
        const std::vector<std::uint8_t> before = radio.image();
        c.inject(radio);
        const cli_test::Ran r = run({"selftest"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(std::string(c.step) + " "), std::string::npos) << r.out;
        // The verdict must follow the FAULT line directly, which shows that the run ended at the
        // first step that failed.
        EXPECT_NE(r.out.find(" FAULT\n" + std::string(c.verdict)), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("self-test passed"), std::string::npos);
        EXPECT_EQ(radio.image(), before);
        expect_writer_off(radio);
    }
}

TEST_F(Cli, SelfTestOfAPortThatCannotBeOpenedGivesTheAdvice)
{
    // Nothing creates parport9 in the test's folder, so opening the port fails before a line can
    // be switched.
    pc::install_printer_port(1, 0x0378, std::make_unique<pc::PpdevPort>(dir.path() + "/parport9"));
    const cli_test::Ran r = run({"selftest"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("  the port can be opened                       FAULT\nfault: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("parport9"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sudo modprobe ppdev"), std::string::npos);
    EXPECT_NE(r.out.find("sudo usermod -aG lp $USER"), std::string::npos);
    EXPECT_EQ(script.sleeps, std::vector<unsigned>{}) << "no line switched";
}

}  // namespace
