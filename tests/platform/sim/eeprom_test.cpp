/*
 * Calls the EEPROM model's byte-level functions directly, in the order a bus would: start, select,
 * receive or send, stop. The time is passed in as nanoseconds, so write cycles are checked without
 * waiting. Written bytes stay pending until stop stores them, returns the page address and begins
 * the busy time. Each test has a chip of its own and counts on fresh memory being zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sim/eeprom_24c16.h"

namespace {

using pc::sim::Eeprom24c16;

constexpr std::uint64_t ms = 1'000'000;

// START, write device byte and word address: the dummy write of a random read.
void address(Eeprom24c16& e, std::uint16_t a, std::uint64_t now = 0)
{
    // A failed ASSERT in this helper leaves the helper, not the calling test, which runs on with
    // the failure recorded.
    pc::sim::eeprom_start(e);
    // Address bits 8 to 10 move to bits 1 to 3 of the device byte: 0x138 >> 7 is 2, giving A2h,
    // and the low byte 38h follows as the word address.
    ASSERT_TRUE(pc::sim::eeprom_select(e, std::uint8_t(0xA0 | ((a >> 7) & 0x0E)), now));
    ASSERT_TRUE(pc::sim::eeprom_receive(e, std::uint8_t(a)));
}

TEST(SimEeprom, AnswersTheSixteenDeviceBytesOfItsTypeOnly)
{
    Eeprom24c16 e;
    for (int d = 0; d < 256; ++d)
        EXPECT_EQ(pc::sim::eeprom_select(e, std::uint8_t(d), 0), (d & 0xF0) == 0xA0) << std::hex << d;
}

TEST(SimEeprom, DeviceByteSelectsTheBlockOfARandomRead)
{
    Eeprom24c16 e;
    // The i >> 8 term tells the blocks apart, since i * 7 alone repeats every 256 bytes: 0x030
    // holds 50h, 0x130 holds 51h and 0x430 holds 54h.
    for (int i = 0; i < 2048; ++i)
        e.memory[i] = std::uint8_t(i * 7 + (i >> 8));
    const std::uint16_t addresses[] = {0x000, 0x030, 0x0F8, 0x130, 0x3D8, 0x430, 0x7D8, 0x7FF};
    for (std::uint16_t a : addresses) {
        address(e, a);
        pc::sim::eeprom_start(e);  // repeated START, read device byte
        ASSERT_TRUE(pc::sim::eeprom_select(e, std::uint8_t(0xA1 | ((a >> 7) & 0x0E)), 0));
        EXPECT_EQ(pc::sim::eeprom_send(e), e.memory[a]) << std::hex << a;
        // The pointer moves on after each byte sent; 0x7FF goes back to 0.
        EXPECT_EQ(e.pointer, (a + 1) % 2048);
    }
}

TEST(SimEeprom, SequentialReadWrapsAtTheEndOfMemory)
{
    Eeprom24c16 e;
    e.memory[0x7FF] = 0x11;
    e.memory[0x000] = 0x22;
    address(e, 0x7FF);
    // AFh is the read device byte with all three block bits set, matching 0x7FF.
    ASSERT_TRUE(pc::sim::eeprom_select(e, 0xAF, 0));
    EXPECT_EQ(pc::sim::eeprom_send(e), 0x11);
    EXPECT_EQ(pc::sim::eeprom_send(e), 0x22);
}

TEST(SimEeprom, ByteWriteIsStoredAtStopAndStartsTheWriteCycle)
{
    Eeprom24c16 e;
    address(e, 0x138, 5 * ms);
    ASSERT_TRUE(pc::sim::eeprom_receive(e, 0x5A));
    EXPECT_EQ(e.memory[0x138], 0x00) << "stored before STOP";
    // The result is the start of the 16-byte page written, here 0x138 rounded down to 0x130; it is
    // empty when nothing was stored.
    std::optional<std::uint16_t> page = pc::sim::eeprom_stop(e, 5 * ms);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, 0x130);
    EXPECT_EQ(e.memory[0x138], 0x5A);
    EXPECT_FALSE(pc::sim::eeprom_select(e, 0xA2, 5 * ms));
    // The cycle began at 5 ms and lasts 3 to 5 ms, so the chip is surely busy just before 8 ms and
    // surely free at 10 ms.
    EXPECT_FALSE(pc::sim::eeprom_select(e, 0xA3, 8 * ms - 1)) << "busy for at least 3 ms";
    EXPECT_TRUE(pc::sim::eeprom_select(e, 0xA3, 10 * ms)) << "done within 5 ms";
}

TEST(SimEeprom, WriteCyclesLastThreeToFiveMillisecondsAndVary)
{
    Eeprom24c16 e;
    std::uint64_t shortest = ~0ull, longest = 0, now = 0;
    for (int i = 0; i < 200; ++i) {
        address(e, 0x030, now);
        ASSERT_TRUE(pc::sim::eeprom_receive(e, std::uint8_t(i)));
        ASSERT_TRUE(pc::sim::eeprom_stop(e, now));
        const std::uint64_t cycle = e.busy_until_ns - now;
        shortest = std::min(shortest, cycle);
        longest = std::max(longest, cycle);
        // busy_until_ns is the first free nanosecond: the chip is busy one before it and answers
        // at it. The next round starts exactly there, so address() would fail if the end were one
        // later.
        EXPECT_TRUE(pc::sim::eeprom_busy(e, now + cycle - 1));
        EXPECT_FALSE(pc::sim::eeprom_busy(e, now + cycle));
        now += cycle;
    }
    EXPECT_GE(shortest, 3 * ms);
    EXPECT_LE(longest, 5 * ms);
    EXPECT_GT(longest - shortest, 1 * ms) << "not one fixed length";
}

TEST(SimEeprom, PageWriteStoresSixteenBytesInOneCycleAndRollsOverInsideThePage)
{
    Eeprom24c16 e;
    address(e, 0x130);
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(pc::sim::eeprom_receive(e, std::uint8_t(0x10 + i)));
    // This write at time 0 may keep the chip busy for up to 5 ms, which is why the next transfer
    // is stamped 10 ms.
    ASSERT_EQ(pc::sim::eeprom_stop(e, 0), std::optional<std::uint16_t>(0x130));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(e.memory[0x130 + i], 0x10 + i) << i;

    // Eighteen bytes from the page's start: the last two overwrite the first two.
    address(e, 0x140, 10 * ms);
    for (int i = 0; i < 18; ++i)
        ASSERT_TRUE(pc::sim::eeprom_receive(e, std::uint8_t(0x80 + i)));
    ASSERT_TRUE(pc::sim::eeprom_stop(e, 10 * ms));
    // Bytes 16 and 17, 90h and 91h, land on offsets 0 and 1 again, while byte 2, 82h, keeps its
    // place.
    EXPECT_EQ(e.memory[0x140], 0x90);
    EXPECT_EQ(e.memory[0x141], 0x91);
    EXPECT_EQ(e.memory[0x142], 0x82);
    EXPECT_EQ(e.memory[0x14F], 0x8F);
    EXPECT_EQ(e.memory[0x150], 0x00) << "the next page untouched";
}

TEST(SimEeprom, SeveralBytesWrapInsideTheirPage)
{
    Eeprom24c16 e;
    // Two bytes fill 0x04E and 0x04F; the third goes back to 0x040 instead of on to 0x050.
    address(e, 0x04E);
    for (std::uint8_t b : {0x01, 0x02, 0x03})
        ASSERT_TRUE(pc::sim::eeprom_receive(e, b));
    ASSERT_EQ(pc::sim::eeprom_stop(e, 0), std::optional<std::uint16_t>(0x040));
    EXPECT_EQ(e.memory[0x04E], 0x01);
    EXPECT_EQ(e.memory[0x04F], 0x02);
    EXPECT_EQ(e.memory[0x040], 0x03);
    EXPECT_EQ(e.memory[0x050], 0x00);
}

TEST(SimEeprom, TransfersWithoutDataStoreNothing)
{
    Eeprom24c16 e;
    // the preliminary addressing: device byte only
    pc::sim::eeprom_start(e);
    ASSERT_TRUE(pc::sim::eeprom_select(e, 0xA0, 0));
    EXPECT_FALSE(pc::sim::eeprom_stop(e, 0));
    // word address only: sets the pointer for a current-address read
    address(e, 0x123);
    EXPECT_FALSE(pc::sim::eeprom_stop(e, 0));
    EXPECT_EQ(e.pointer, 0x123);
    EXPECT_TRUE(pc::sim::eeprom_select(e, 0xA0, 0)) << "no write cycle runs";
}

TEST(SimEeprom, StartOrPowerLossDropsAWriteNotEndedByStop)
{
    Eeprom24c16 e;
    address(e, 0x030);
    ASSERT_TRUE(pc::sim::eeprom_receive(e, 0x99));
    // A new START discards the pending 99h, so the STOP after it has nothing to store. No write
    // cycle begins either, and the next address() succeeds at the same time 0.
    pc::sim::eeprom_start(e);
    EXPECT_FALSE(pc::sim::eeprom_stop(e, 0));
    address(e, 0x031);
    ASSERT_TRUE(pc::sim::eeprom_receive(e, 0x98));
    pc::sim::eeprom_power_off(e);
    EXPECT_FALSE(pc::sim::eeprom_stop(e, 0));
    EXPECT_EQ(e.memory[0x030], 0x00);
    EXPECT_EQ(e.memory[0x031], 0x00);
    // Power loss clears the address pointer too, which the last transfer had moved away from 0.
    EXPECT_EQ(e.pointer, 0);
}

TEST(SimEeprom, ReadSelectionTakesNoWrittenBytes)
{
    Eeprom24c16 e;
    pc::sim::eeprom_start(e);
    ASSERT_TRUE(pc::sim::eeprom_select(e, 0xA1, 0));
    // After a read device byte the chip is sending, so a byte offered to it gets no acknowledge.
    EXPECT_FALSE(pc::sim::eeprom_receive(e, 0x42));
}

}  // namespace
