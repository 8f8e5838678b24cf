/*
 * Drives the simulated writer through its port registers with a bit-level I2C master and compares
 * what the bus answers with the radio's image. Most tests claim port 1, connect the bus and then
 * read or write bytes, and the image is loaded at the claim, so what is poked beforehand is what
 * the bus sees. Time matters too: a stored byte starts a write cycle in which the EEPROM stays
 * silent, and pc::delay gets past it. Faults are set on the writer itself or through the
 * RadioWriter helper, and the later tests check both the failing transfer and the state left after
 * it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "platform/bios/data.h"
#include "platform/pc/memory.h"
#include "platform/parport/parport.h"
#include "platform/sim/radio_image.h"
#include "tests/platform/sim/sim_master.h"
#include "tests/support/fake_pc.h"
#include "tests/support/fake_writer.h"

namespace {

using simtest::Master;

// The order of the members matters: the machine is booted first, then the writer is installed, and
// the master takes its address from the writer.
struct SimWriter : ::testing::Test {
    fake::Script& script = fake::boot();
    fake::RadioWriter radio{1};
    Master bus{radio.base()};

    // A failed ASSERT here returns from claim() only, and the test that called it goes on.
    void claim() { ASSERT_EQ(pc::claim_printer_port(1), ""); }
    std::uint8_t data() const { return pc::inportb(radio.base()); }
    std::uint8_t status() const { return pc::inportb(std::uint16_t(radio.base() + 1)); }
    // After any write cycle, the byte at `a` still reads as the blank radio's 00h.
    void expect_unwritten(std::uint16_t a)
    {
        // 10 ms outlasts the write cycle of at most 5 ms, so a missing answer can't be mistaken
        // for an unwritten byte. b starts as FFh so that the 00h must come from the read.
        pc::delay(10);
        std::uint8_t b = 0xFF;
        ASSERT_TRUE(bus.read(a, b));
        EXPECT_EQ(b, 0x00);
    }
};

TEST_F(SimWriter, SitsAtTheFirstStandardPortAddress)
{
    EXPECT_EQ(radio.base(), 0x0378);
    // Programs look the port up in this BIOS table, so it has to agree with the installed address.
    EXPECT_EQ(pc::peekw(pc::bda::segment, pc::bda::printer_base), 0x0378);
}

TEST_F(SimWriter, DataRegisterReadsBackAndSdaIsSensedInvertedTwice)
{
    claim();
    pc::outportb(radio.base(), 0xF0);
    EXPECT_EQ(data(), 0xF0) << "D4 to D7 kept as written";
    EXPECT_EQ(status() & 0x80, 0x80) << "SDA released: high, bit 7 set";
    bus.set(simtest::sda, true);
    EXPECT_EQ(status() & 0x80, 0x00) << "D1 pulls SDA low";
    // F0h with D1 added is F2h: the master changes its own bit and keeps the others.
    EXPECT_EQ(data(), 0xF2);
    pc::outportb(std::uint16_t(radio.base() + 1), 0x00);  // the status register takes no writes
    EXPECT_EQ(status() & 0x80, 0x00);
}

TEST_F(SimWriter, EepromAnswersOnlyWithPowerXwrAndTheClaim)
{
    struct Case {
        bool claimed, power, xwr, answers;
    };
    // The first row has all three conditions, and each row after it lacks exactly one.
    const Case cases[] = {
        {true, true, true, true},
        {true, true, false, false},
        {true, false, true, false},
        {false, true, true, false},
    };
    for (const Case& c : cases) {
        if (c.claimed)
            claim();
        bus.connect();
        bus.set(simtest::power, c.power);
        bus.set(simtest::xwr, c.xwr);
        bus.start();
        bus.send_byte(0xA0);
        EXPECT_EQ(bus.isack(), c.answers) << c.claimed << c.power << c.xwr;
        bus.stop();
        // Without the release the claim of one row would last into the next, and the last row has
        // to run unclaimed.
        pc::release_printer_port(1);
    }
}

TEST_F(SimWriter, RandomReadReturnsTheImageByte)
{
    radio.poke(0x7D8, {0x84, 0x46});
    claim();
    bus.connect();
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x7D8, b));
    EXPECT_EQ(b, 0x84);
    ASSERT_TRUE(bus.read(0x7D9, b));
    EXPECT_EQ(b, 0x46);
    // Going back to 000h shows that the address is really set: an EEPROM merely counting on from
    // 7D9h would send another byte.
    ASSERT_TRUE(bus.read(0x000, b));
    EXPECT_EQ(b, 0xA5);
}

TEST_F(SimWriter, WrittenByteIsInTheFileBeforeTheCommandEnds)
{
    claim();
    bus.connect();
    ASSERT_TRUE(bus.write_verified(0x430, 0xD1));
    ASSERT_TRUE(bus.write_verified(0x1F8, 0x3C));
    // The port is still claimed here, so the bytes can't have waited for the release to be stored.
    EXPECT_EQ(radio.bytes(0x430, 1), std::vector<std::uint8_t>{0xD1});
    EXPECT_EQ(radio.bytes(0x1F8, 1), std::vector<std::uint8_t>{0x3C});
    EXPECT_EQ(radio.image().size(), 2048u);
}

TEST_F(SimWriter, NoAnswerDuringTheWriteCycle)
{
    claim();
    bus.connect();
    ASSERT_TRUE(bus.write(0x030, 0x42));
    std::uint8_t b = 0;
    EXPECT_FALSE(bus.read(0x030, b)) << "read-back without the wait";
    pc::delay(2);
    EXPECT_FALSE(bus.read(0x030, b)) << "the cycle takes at least 3 ms";
    // The waits add up from the write: no answer at 0 and 2 ms, an answer at 2 + 3 = 5 ms.
    pc::delay(3);
    ASSERT_TRUE(bus.read(0x030, b)) << "and at most 5 ms";
    EXPECT_EQ(b, 0x42);
}

TEST_F(SimWriter, SenseFaultsOverrideTheBusLevel)
{
    using Sense = pc::sim::Faults::Sense;
    claim();
    // SDA released (high), then pulled low, eight reads each.
    auto reads = [&] {
        std::string seen;
        for (bool pulled : {false, true}) {
            bus.set(simtest::sda, pulled);
            for (int i = 0; i < 8; ++i)
                seen += bus.sda_high() ? 'H' : 'L';
        }
        // Lets SDA go again, so the next fault is set with the bus idle.
        bus.set(simtest::sda, false);
        return seen;
    };
    EXPECT_EQ(reads(), "HHHHHHHHLLLLLLLL");
    radio.writer().faults.sense = Sense::stuck_low;
    EXPECT_EQ(reads(), "LLLLLLLLLLLLLLLL");
    radio.writer().faults.sense = Sense::stuck_high;
    EXPECT_EQ(reads(), "HHHHHHHHHHHHHHHH");
    radio.writer().faults.sense = Sense::floating;
    const std::string floating = reads();
    // A floating line need only disagree with the drive once in each half: an L while SDA is
    // released and an H while it is pulled low.
    EXPECT_NE(floating.substr(0, 8).find('L'), std::string::npos) << floating;
    EXPECT_NE(floating.substr(8).find('H'), std::string::npos) << floating;
}

TEST_F(SimWriter, ClaimLoadsTheImageAsItIsNow)
{
    claim();
    pc::release_printer_port(1);
    radio.poke(0x038, {0x77});
    claim();
    // Checked in the writer's memory and then over the bus, so a failure shows whether the loading
    // or the transfer went wrong.
    EXPECT_EQ(radio.writer().memory()[0x038], 0x77);
    bus.connect();
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x038, b));
    EXPECT_EQ(b, 0x77);
}

TEST_F(SimWriter, WithoutRadioNothingAnswersAndNoImageIsTouched)
{
    // With the file gone beforehand, a claim that opened or created an image would show.
    std::filesystem::remove(radio.image_path());
    radio.no_radio();
    claim();
    bus.connect();
    std::uint8_t b = 0;
    EXPECT_FALSE(bus.read(0x000, b));
    EXPECT_FALSE(std::filesystem::exists(radio.image_path()));
}

TEST_F(SimWriter, EachNextRadioIsTheNextImageAndAfterTheLastThereIsNone)
{
    fake::TempDir dir;
    const pc::sim::Image blank = pc::sim::blank_radio(200);
    for (const char* name : {"r2.bin", "r3.bin"})
        dir.write(name, std::string(blank.begin(), blank.end()));
    std::string third = dir.read("r3.bin");
    // The two images differ in this one byte, so a read of 038h tells which radio is connected.
    third[0x038] = char(0x77);
    dir.write("r3.bin", third);
    const std::string first = radio.writer().radio_name();
    // Adds radios behind the present one, which stays connected until the first change outside a
    // claim.
    radio.then_radios({dir.path() + "/r2.bin", dir.path() + "/r3.bin"});
    EXPECT_EQ(radio.writer().radio_name(), first);
    claim();
    pc::next_printer_radio(1);
    EXPECT_EQ(radio.writer().radio_name(), first) << "not in the middle of a command";
    pc::release_printer_port(1);

    pc::next_printer_radio(1);
    EXPECT_EQ(radio.writer().radio_name(), "sim:" + std::filesystem::weakly_canonical(dir.path() + "/r2.bin").string());
    claim();
    bus.connect();
    // No delay follows, so this write's cycle is still running when the next radio is connected
    // below.
    ASSERT_TRUE(bus.write(0x430, 0xD1));
    pc::release_printer_port(1);
    EXPECT_EQ(dir.read("r2.bin")[0x430], char(0xD1));
    EXPECT_EQ(radio.bytes(0x430, 1), std::vector<std::uint8_t>{0x00}) << "the first radio is not written";

    // Changed at once, in the write cycle of the radio before: the next
    // radio has none under way.
    pc::next_printer_radio(1);
    claim();
    bus.connect();
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x038, b));
    EXPECT_EQ(b, 0x77);
    pc::release_printer_port(1);

    // Two rounds, because a further change with no radio left must not bring an earlier one back.
    for (int past_the_last = 0; past_the_last < 2; ++past_the_last) {
        pc::next_printer_radio(1);
        EXPECT_EQ(radio.writer().radio_name(), "");
        claim();
        bus.connect();
        EXPECT_FALSE(bus.read(0x038, b)) << past_the_last;
        pc::release_printer_port(1);
    }
    // r3.bin was only read, and the changes past the end must not have written to it.
    EXPECT_EQ(dir.read("r3.bin"), third);
}

TEST_F(SimWriter, AWriterOfOneImageKeepsItsRadioForTheNext)
{
    const std::string name = radio.writer().radio_name();
    radio.poke(0x038, {0x77});
    // No further radios were given here, so the change keeps the present one, unlike the end of a
    // list, which leaves none.
    pc::next_printer_radio(1);
    EXPECT_EQ(radio.writer().radio_name(), name);
    claim();
    bus.connect();
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x038, b));
    EXPECT_EQ(b, 0x77);
}

TEST_F(SimWriter, RefusedByteFailsThatTransferOnly)
{
    claim();
    bus.connect();
    radio.refuse_received(2);  // the word address of the first write
    EXPECT_FALSE(bus.write(0x040, 0x11));
    pc::delay(10);
    EXPECT_TRUE(bus.write_verified(0x040, 0x22));
    EXPECT_EQ(radio.bytes(0x040, 1), std::vector<std::uint8_t>{0x22});
}

TEST_F(SimWriter, RefusedDataByteIsNotStored)
{
    claim();
    bus.connect();
    // Byte 1 is the device address, 2 the word address and 3 the data, so here the address is
    // accepted and the value refused.
    radio.refuse_received(3);
    EXPECT_FALSE(bus.write(0x048, 0x11));
    // The STOP is what makes an I2C EEPROM store a byte, so it is sent before looking for one.
    bus.stop();
    expect_unwritten(0x048);
}

TEST_F(SimWriter, CorruptedReadBackFailsTheVerification)
{
    claim();
    bus.connect();
    // The first byte the EEPROM sends is the read-back inside write_verified, so the store
    // succeeds and the comparison fails.
    radio.corrupt_sent(1);
    EXPECT_FALSE(bus.write_verified(0x050, 0x5A));
    EXPECT_EQ(radio.bytes(0x050, 1), std::vector<std::uint8_t>{0x5A}) << "the byte itself was stored";
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x050, b));
    EXPECT_EQ(b, 0x5A) << "only the one byte went out wrong";
}

TEST_F(SimWriter, DisconnectAfterBytesAndInTheMiddleOfOne)
{
    // A random read is four bytes on the bus; its last one ends in the STOP.
    struct Case {
        std::uint64_t bytes, bits;
        bool read;
        std::uint8_t got;
    };
    // In the last row seven bits of 5Ah, 0101101, get through. The eighth should be 0 but reads as
    // 1 from the released line, which gives 01011011, or 5Bh. The read still succeeds, as the
    // acknowledge after the data is the master's own.
    const Case cases[] = {
        {0, 0, false, 0},
        {1, 0, false, 0},
        {2, 4, false, 0},
        {3, 7, true, 0x5B},  // the last bit reads as the released line
    };
    for (const Case& c : cases) {
        fake::boot();
        fake::RadioWriter r(2);
        r.poke(0x010, {0x5A});
        Master m{r.base()};
        ASSERT_EQ(pc::claim_printer_port(2), "");
        m.connect();
        r.disconnect_after(c.bytes, c.bits);
        std::uint8_t b = 0;
        EXPECT_EQ(m.read(0x010, b), c.read) << c.bytes << " bytes " << c.bits << " bits";
        if (c.read) {
            EXPECT_EQ(b, c.got);
        }
        EXPECT_FALSE(r.writer().eeprom_on_bus());
        // Each byte takes nine clocks with its acknowledge, so 2 bytes and 4 bits make 22. The
        // count stands still once the radio is off.
        EXPECT_EQ(r.writer().bits_clocked(), 9 * c.bytes + c.bits);
        EXPECT_TRUE(m.sda_high()) << "SDA let go";
        EXPECT_FALSE(m.read(0x010, b)) << "the radio stays off";
    }
}

TEST_F(SimWriter, PowerLossForgetsTheTransfer)
{
    claim();
    bus.connect();
    ASSERT_TRUE(bus.address(0x060));
    bus.send_byte(0x99);
    ASSERT_TRUE(bus.isack());
    // The data byte is acknowledged but no STOP has come. Losing power must drop it, or the STOP
    // sent after power returns would store 99h.
    bus.set(simtest::power, false);
    bus.set(simtest::power, true);
    bus.stop();
    expect_unwritten(0x060);
}

TEST_F(SimWriter, FailedImageWriteTakesTheRadioOffAndIsReportedNext)
{
    claim();
    bus.connect();
    // the image's descriptor turns read-only behind the writer's back
    std::string target;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // The error code keeps a link that can't be read from throwing; such an entry just doesn't
        // match.
        if (std::filesystem::read_symlink(e.path(), ec) == radio.image_path())
            target = e.path().filename().string();
    }
    ASSERT_FALSE(target.empty());
    int readonly = ::open(radio.image_path().c_str(), O_RDONLY);
    ASSERT_GE(readonly, 0);
    // dup2 puts the read-only file under the number the writer already holds, so its next write
    // fails with EBADF, the "Bad file descriptor" looked for below.
    ASSERT_GE(::dup2(readonly, std::stoi(target)), 0);
    ::close(readonly);

    EXPECT_FALSE(bus.write_verified(0x058, 0x12)) << "a write the file lacks never verifies";
    EXPECT_EQ(radio.bytes(0x058, 1), std::vector<std::uint8_t>{0x00});
    pc::release_printer_port(1);
    std::string message = pc::claim_printer_port(1);
    EXPECT_EQ(message.rfind("Cannot Write Radio Image ", 0), 0u) << message;
    EXPECT_NE(message.find("Bad file descriptor"), std::string::npos) << message;
    // The refused claim has reported the failure, so this one succeeds, and the write after it
    // reaches the file again.
    claim();
    bus.connect();
    EXPECT_TRUE(bus.write_verified(0x058, 0x12));
    EXPECT_EQ(radio.bytes(0x058, 1), std::vector<std::uint8_t>{0x12});
}

}  // namespace
