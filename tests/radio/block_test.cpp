/*
 * Checks the address map and the block transfers against a simulated radio on port 1, mostly by
 * comparing the whole bus trace as text. In a trace S and P are start and stop, hex pairs are
 * bytes, and a or n tells whether the byte before it was acknowledged. Faults are set by counting
 * bytes from the moment they are armed, so a test opens the connection first and arms the fault
 * just before the call it is meant for.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "radio/block.h"
#include "tests/radio/radio_fixture.h"

namespace {

using radio_test::byte_write_events;
using radio_test::random_read_events;

struct EepromBlock : ::testing::Test {
    // Members are built in the order they are declared: the PC must be started before the radio is
    // put on its port, so script has to stay above radio.
    fake::Script& script = radio_test::start_pc();
    fake::RadioWriter radio{1};

    void SetUp() override { radio_test::open_connection(radio); }
};

// Each 256-byte page holds 26 records of 8 bytes from offset 30h, so channel 25 ends page 0 at F8h
// and channel 26 opens page 1 at 130h. The count starts again at channel 100, which gets 430h and
// not the next place after 3D8h.
TEST(CalcAddr, FollowsTheAddressMap)
{
    struct Case {
        int channel;
        std::uint16_t address;
    };
    const Case cases[] = {{0, 0x030},  {1, 0x038},   {25, 0x0F8},  {26, 0x130},  {51, 0x1F8},  {52, 0x230}, {78, 0x330},
                          {99, 0x3D8}, {100, 0x430}, {125, 0x4F8}, {126, 0x530}, {178, 0x730}, {199, 0x7D8}};
    for (const Case& c : cases)
        EXPECT_EQ(calc_addr(c.channel), c.address) << c.channel;
}

TEST(CalcAddr, RecordsNeverOverlapNorLeaveTheirPagesChannelArea)
{
    std::set<std::uint16_t> seen;
    for (int n = 0; n < 200; ++n) {
        const std::uint16_t a = calc_addr(n);
        EXPECT_GE(a & 0xFF, 0x30) << n;
        // A record may end exactly at the page's end: F8h + 8 = 100h.
        EXPECT_LE((a & 0xFF) + 8, 0x100) << n;
        EXPECT_TRUE(seen.insert(a).second) << n;
    }
    EXPECT_EQ(calc_addr(99) + 8, 0x3E0) << "3E0h to 42Fh unused";
    EXPECT_EQ(calc_addr(199) + 8, 0x7E0);
}

TEST_F(EepromBlock, ReadAddressesEveryByteWithItsBlockDeviceByte)
{
    struct Case {
        std::uint16_t address;
        int length;
    };
    // The last case crosses a 256-byte block: 0FEh and 0FFh belong to device byte A0h, 100h and
    // 101h to A2h.
    const Case cases[] = {{0x7D8, 8}, {0x000, 16}, {0x0FE, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::vector<std::uint8_t> expected;
        for (int i = 0; i < c.length; ++i)
            expected.push_back(std::uint8_t(0xA5 ^ (c.address + i)));  // A5h at 0: a valid image
        radio.writer().release();
        for (int i = 0; i < c.length; ++i)
            radio.poke(std::uint16_t(c.address + i), {expected[std::size_t(i)]});
        radio_test::open_connection(radio);

        std::vector<std::uint8_t> buf(std::size_t(c.length), 0);
        ASSERT_EQ(block_read(buf.data(), c.address, c.length), 1);
        EXPECT_EQ(buf, expected);
        char preliminary[16];
        // Address bits 8 to 10 become bits 1 to 3 of the device byte: 7D8h gives AEh. This
        // addressing is sent once per call, for the start address only.
        std::snprintf(preliminary, sizeof preliminary, "S %02X a P", 0xA0 | ((c.address >> 7) & 0x0E));
        std::string events = preliminary;
        for (int i = 0; i < c.length; ++i)
            events += " " + random_read_events(std::uint16_t(c.address + i), expected[std::size_t(i)]);
        EXPECT_EQ(radio.bus_events(), events);
    }
}

TEST_F(EepromBlock, WriteStoresReadsBackAndWaitsForEachByte)
{
    const std::uint8_t bytes[] = {0xD1, 0x45, 0x11, 0x00, 0x60, 0x80, 0x05, 0x3C};
    // Drops the pauses recorded while connecting, so that the eight of 10 compared below are the
    // write's own.
    script.sleeps.clear();
    ASSERT_EQ(block_write(bytes, 0x7D8, 8), 1);
    std::string events;
    for (int i = 0; i < 8; ++i)
        events += (i ? " " : "") + byte_write_events(std::uint16_t(0x7D8 + i), bytes[i]);
    EXPECT_EQ(radio.bus_events(), events);
    EXPECT_EQ(script.sleeps, std::vector<unsigned>(8, 10));
    EXPECT_EQ(radio.bytes(0x7D8, 8), std::vector<std::uint8_t>(bytes, bytes + 8));
    EXPECT_EQ(radio.bytes(0x7E0, 1), std::vector<std::uint8_t>{0x00});
}

// The read still sends its preliminary addressing, with A8h for 430h, but no random read follows
// it and the buffer keeps its 77h.
TEST_F(EepromBlock, ZeroLengthReadOnlyAddressesAndZeroLengthWriteDoesNothing)
{
    std::uint8_t buf[1] = {0x77};
    EXPECT_EQ(block_read(buf, 0x430, 0), 1);
    EXPECT_EQ(radio.bus_events(), "S A8 a P");
    radio.clear_bus_events();
    EXPECT_EQ(block_write(buf, 0x430, 0), 1);
    EXPECT_EQ(radio.bus_events(), "");
    EXPECT_EQ(buf[0], 0x77);
}

// The corrupted byte comes back inverted, EDh for 12h. The write compares each byte before it
// sends the next, so 34h never reaches the bus.
TEST_F(EepromBlock, WrongReadBackFailsAfterTheFirstByte)
{
    radio.corrupt_sent(1);
    const std::uint8_t bytes[] = {0x12, 0x34};
    EXPECT_EQ(block_write(bytes, 0x030, 2), 0);
    EXPECT_EQ(radio.bus_events(), "S A0 a 30 a 12 a P S A0 a 30 a S A1 a ED a P");
    EXPECT_EQ(radio.bytes(0x031, 1), std::vector<std::uint8_t>{0x00}) << "second byte never sent";
}

// The preliminary addressing tolerates a missing acknowledge and goes on to its stop; the read
// gives up only at the second A0h, before it has stored anything in the buffer.
TEST_F(EepromBlock, NoRadioFailsAtTheFirstAcknowledgeOfTheFirstRandomRead)
{
    radio.no_radio();
    radio_test::open_connection(radio);
    std::uint8_t buf[4] = {1, 2, 3, 4};
    EXPECT_EQ(block_read(buf, 0, 4), 0);
    EXPECT_EQ(radio.bus_events(), "S A0 n P S A0 n");
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(EepromBlock, MissingAcknowledgeKeepsTheBytesReadBeforeIt)
{
    radio.writer().release();
    radio.poke(0x040, {0x11, 0x22, 0x33, 0x44});
    radio_test::open_connection(radio);
    // Device byte of the preliminary addressing, then three per random read:
    // the word address of the third byte's read is the 1 + 3 * 2 + 2 = 9th.
    radio.refuse_received(9);
    std::uint8_t buf[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(block_read(buf, 0x040, 4), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 4), (std::vector<std::uint8_t>{0x11, 0x22, 0xEE, 0xEE}));
    EXPECT_TRUE(radio.bus_events().ends_with("S A0 a 42 n")) << radio.bus_events();
}

// A refusal ends the transfer on the spot: the trace stops at the n, and the cell still holds its
// old 00h, even when the data byte itself was refused.
TEST_F(EepromBlock, WriteFailsAtEachRefusedByteOfItsTransfer)
{
    // The first write transfer's device byte, word address and data byte.
    for (std::uint64_t n : {1u, 2u, 3u}) {
        SCOPED_TRACE(n);
        radio_test::open_connection(radio);
        radio.refuse_received(n);
        const std::uint8_t byte = 0x99;
        EXPECT_EQ(block_write(&byte, 0x050, 1), 0);
        EXPECT_EQ(radio.bus_events().back(), 'n');
        radio.writer().release();
        EXPECT_EQ(radio.bytes(0x050, 1), std::vector<std::uint8_t>{0x00});
    }
}

// With the radio gone nothing pulls SDA low, so the acknowledge reads as missing. The trace shows
// all of 50h even when the radio took none of its bits, as the PC clocks the byte out to its end.
TEST(BlockDisconnect, RadioLostInTheMiddleOfAByteFailsTheWriteWithoutHanging)
{
    // Off after the device byte and 0, 3 or 8 bits of the word address.
    for (std::uint64_t bits : {0u, 3u, 8u}) {
        SCOPED_TRACE(bits);
        radio_test::start_pc();
        fake::RadioWriter radio{1};
        radio_test::open_connection(radio);
        radio.disconnect_after(1, bits);
        const std::uint8_t byte = 0x42;
        EXPECT_EQ(block_write(&byte, 0x050, 1), 0);
        EXPECT_EQ(radio.bus_events(), "S A0 a 50 n");
        std::uint8_t back = 0;
        EXPECT_EQ(block_read(&back, 0x050, 1), 0) << "and it stays off";
        EXPECT_EQ(radio.writer().eeprom_on_bus(), false);
    }
}

// The four bits taken before the loss are 0 and the four after it read 1, which makes 0Fh of a
// stored 00h.
TEST(BlockDisconnect, RadioLostWhileSendingADataByteReadsHighBits)
{
    radio_test::start_pc();
    fake::RadioWriter radio{1};
    radio.poke(0x030, {0x00});
    radio_test::open_connection(radio);
    // Preliminary device byte, then device, word and read device bytes, and 4 bits of the data.
    radio.disconnect_after(4, 4);
    std::uint8_t byte = 0;
    EXPECT_EQ(block_read(&byte, 0x030, 1), 1) << "nothing is tested after the last acknowledge";
    EXPECT_EQ(byte, 0x0F) << "the released SDA reads 1";
}

}  // namespace
