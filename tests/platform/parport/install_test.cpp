/*
 * Installs printer ports in a simulated PC, from CHANPROG_LPTn settings or directly, and checks
 * them from the program's side: the BIOS address table, the I/O ports, and claim and release.
 * Tests that use settings set the variables first and then call pc::install_printer_ports, which
 * reads them. The installed ports outlive a test, so the fixture empties the slots before each
 * one. CountingPort stands in where only the bus and the claim calls matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bios/data.h"
#include "platform/pc/memory.h"
#include "platform/parport/parport.h"
#include "platform/sim/radio_image.h"
#include "platform/sim/writer.h"
#include "tests/platform/sim/sim_master.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"

namespace {

// The table holds one 16-bit address per port, counted from LPT1, so LPT3 is read at printer_base
// + 4. A port that is not installed reads as 0.
std::uint16_t bios_word(int lpt)
{
    return pc::peekw(pc::bda::segment, std::uint16_t(pc::bda::printer_base + 2 * (lpt - 1)));
}

// A port that only counts its claims.
struct CountingPort : pc::PrinterPort {
    int claims = 0, releases = 0;
    std::string claim() override
    {
        ++claims;
        return "";
    }
    void release() override { ++releases; }
    std::string radio_name() const override { return ""; }
    // The value tells which register was asked for: offset 1 answers 11h.
    std::uint8_t read_register(int offset) override { return std::uint8_t(0x10 + offset); }
    void write_register(int, std::uint8_t) override {}
};

// A fresh PC with no printer ports left over from an earlier test in this process.
struct ParportInstall : ::testing::Test {
    // Installing a null port at base 0 clears a slot. The trace variable is unset as well, so that
    // only the test that sets it writes a trace.
    void SetUp() override
    {
        fake::boot();
        for (int lpt = 1; lpt <= pc::printer_port_count; ++lpt)
            pc::install_printer_port(lpt, 0, nullptr);
        ::unsetenv("CHANPROG_SIM_TRACE");
    }
};

TEST_F(ParportInstall, SettingsDecideWhatStandsBehindEachPort)
{
    fake::TempDir dir;
    ::setenv("CHANPROG_LPT1", "none", 1);
    ::setenv("CHANPROG_LPT2", ("sim:" + dir.path() + "/r.bin,channels=50").c_str(), 1);
    ::setenv("CHANPROG_LPT3", (dir.path() + "/parport9").c_str(), 1);
    pc::install_printer_ports();

    EXPECT_EQ(bios_word(1), 0);
    EXPECT_EQ(bios_word(2), 0x0278);
    // The device path names nothing that exists, yet the port keeps its place in the BIOS table;
    // the missing device shows up only when the port is claimed.
    EXPECT_EQ(bios_word(3), 0x03BC) << "a device without a kernel address gets the standard one";
    EXPECT_EQ(pc::claim_printer_port(1), "LPT1 Is Not Installed");
    EXPECT_EQ(pc::claim_printer_port(3),
              pc::path_message("", dir.path() + "/parport9", " Not Found (Is The ppdev Module Loaded?)"));

    ASSERT_EQ(pc::claim_printer_port(2), "");
    // The claim has created the image file by now. The expected string needs its length of 2
    // because it begins with a NUL.
    EXPECT_EQ(dir.read("r.bin").substr(6, 2), std::string("\x00\x49", 2)) << "a blank 50-channel radio";
    auto* writer = dynamic_cast<pc::sim::Writer*>(pc::installed_printer_port(2));
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->options().check_timing);
    // Drives the simulated writer through the port addresses as the program would, so the claim
    // above has to come first.
    simtest::Master bus{0x0278};
    bus.connect();
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x000, b));
    EXPECT_EQ(b, 0xA5);
    pc::release_printer_port(2);
}

TEST_F(ParportInstall, ASettingOfSeveralRadiosGivesThemInTurn)
{
    fake::TempDir dir;
    // The second name contains a comma, which does not end a path unless a known option follows
    // it.
    const char* const names[] = {"r1.bin", "r,2.bin"};
    ::setenv("CHANPROG_LPT1", ("sim:" + dir.path() + "/r1.bin,next=" + dir.path() + "/r,2.bin,channels=50").c_str(), 1);
    pc::install_printer_ports();
    const pc::sim::Image blank = pc::sim::blank_radio(50);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The name changes as soon as next_printer_radio is called, before the new radio is
        // claimed.
        EXPECT_EQ(pc::installed_printer_port(1)->radio_name(), "sim:" + dir.path() + "/" + name);
        ASSERT_EQ(pc::claim_printer_port(1), "");
        pc::release_printer_port(1);
        EXPECT_EQ(dir.read(name), std::string(blank.begin(), blank.end())) << "made as a blank 50-channel radio";
        pc::next_printer_radio(1);
    }
    // Two calls have moved past both radios, and an empty name marks the end of the list.
    EXPECT_EQ(pc::installed_printer_port(1)->radio_name(), "");
    ::unsetenv("CHANPROG_LPT1");
}

TEST_F(ParportInstall, BadSettingIsShownAtEveryClaim)
{
    ::setenv("CHANPROG_LPT1", "sim:r.bin,channels=7", 1);
    ::setenv("CHANPROG_LPT2", "", 1);
    ::setenv("CHANPROG_LPT3", "", 1);
    pc::install_printer_ports();
    // A refused setting still takes the standard LPT1 address, so the program finds a port to
    // claim and gets the reason as the claim's answer.
    EXPECT_EQ(bios_word(1), 0x0378);
    // Claims twice, because the message must not be used up by the first claim.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(pc::claim_printer_port(1), "CHANPROG_LPT1: Channels Must Be 10, 50 Or 200, Not 7");
    EXPECT_EQ(pc::inportb(0x0379), 0xFF);
}

TEST_F(ParportInstall, TraceFileGetsAScopePerSimulatedPort)
{
    fake::TempDir dir;
    ::setenv("CHANPROG_LPT1", ("sim:" + dir.path() + "/a.bin").c_str(), 1);
    ::setenv("CHANPROG_LPT2", "none", 1);
    ::setenv("CHANPROG_LPT3", ("sim:" + dir.path() + "/c.bin").c_str(), 1);
    ::setenv("CHANPROG_SIM_TRACE", (dir.path() + "/t.vcd").c_str(), 1);
    pc::install_printer_ports();
    // LPT1 is never claimed here, yet its scope is expected in the trace as well.
    ASSERT_EQ(pc::claim_printer_port(3), "");
    pc::outportb(0x03BC, 0x08);  // power on
    pc::release_printer_port(3);
    std::string vcd = dir.read("t.vcd");
    EXPECT_NE(vcd.find("$scope module lpt1 $end"), std::string::npos);
    EXPECT_NE(vcd.find("$scope module lpt3 $end"), std::string::npos);
    EXPECT_EQ(vcd.find("lpt2"), std::string::npos);
    // In a VCD file the line "1j" sets the signal with the identifier j to 1. The newlines on both
    // sides make the search match that whole line and not part of another.
    EXPECT_NE(vcd.find("\n1j\n"), std::string::npos) << "lpt3's power line";
    EXPECT_NE(vcd.find("$comment lpt3 bus timing since start\n"), std::string::npos);
}

TEST_F(ParportInstall, PortsNeverShareAnAddress)
{
    // All three ask for 0278h. The first keeps it and the later ones are moved to free addresses,
    // which the BIOS table must then show.
    auto* a = pc::install_printer_port(1, 0x0278, std::make_unique<CountingPort>());
    auto* b = pc::install_printer_port(2, 0x0278, std::make_unique<CountingPort>());
    auto* c = pc::install_printer_port(3, 0x0278, std::make_unique<CountingPort>());
    EXPECT_EQ(a->base, 0x0278);
    EXPECT_NE(b->base, 0x0278);
    EXPECT_NE(c->base, 0x0278);
    EXPECT_NE(b->base, c->base);
    EXPECT_EQ(bios_word(2), b->base);
    EXPECT_EQ(bios_word(3), c->base);
}

TEST_F(ParportInstall, RegistersAnswerAtBaseAndBasePlusOne)
{
    pc::install_printer_port(2, 0x0278, std::make_unique<CountingPort>());
    // CountingPort would answer 12h for offset 2, so the FFh below shows that base + 2 never
    // reaches the port.
    EXPECT_EQ(pc::inportb(0x0278), 0x10);
    EXPECT_EQ(pc::inportb(0x0279), 0x11);
    EXPECT_EQ(pc::inportb(0x027A), 0xFF) << "nothing behind base + 2";
}

TEST_F(ParportInstall, ReplacingAPortTakesTheOldOneOffTheBus)
{
    pc::install_printer_port(1, 0x0378, std::make_unique<CountingPort>());
    // Clearing the slot must undo all three traces of the port: its BIOS word, its place on the
    // bus and the installed pointer.
    pc::install_printer_port(1, 0, nullptr);
    EXPECT_EQ(bios_word(1), 0);
    EXPECT_EQ(pc::inportb(0x0378), 0xFF);
    EXPECT_EQ(pc::installed_printer_port(1), nullptr);
    // The slot takes ownership of the port. The returned pointer only borrows it and is good until
    // the slot is filled again, and the cast holds because the object is the one just passed in.
    auto* p = static_cast<CountingPort*>(pc::install_printer_port(1, 0x0378, std::make_unique<CountingPort>()));
    EXPECT_EQ(pc::claim_printer_port(1), "");
    pc::release_printer_port(1);
    EXPECT_EQ(p->claims, 1);
    EXPECT_EQ(p->releases, 1);
    // Numbers outside the range are answered, not followed: claiming LPT4 gives a message and
    // installing at 0 gives null.
    EXPECT_EQ(pc::claim_printer_port(4), "LPT4 Is Not Installed");
    EXPECT_EQ(pc::install_printer_port(0, 0x0378, std::make_unique<CountingPort>()), nullptr);
}

}  // namespace
