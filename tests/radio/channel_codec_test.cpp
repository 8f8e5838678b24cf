/*
 * Checks how one channel travels between its row in channel_list and its 8-byte block in the
 * EEPROM, using the four worked examples as known pairs. A test pokes blocks or sets rows, opens
 * the connection, then calls read_channel or write_channel. A failure shows one error panel that
 * waits for a key, so script.next still at 0 proves that no panel came up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/block.h"
#include "radio/channel_codec.h"
#include "tests/radio/channel_rows.h"
#include "tests/radio/radio_fixture.h"

namespace {

using radio_test::worked_example;

std::vector<std::uint8_t> to_vector(const std::array<std::uint8_t, 8>& a)
{
    return {a.begin(), a.end()};
}

struct Codec : ::testing::Test {
    // One Enter is queued, enough to close a single error panel.
    fake::Script& script = radio_test::start_pc({key_enter});
    fake::RadioWriter radio{1};

    // Gives each test a table of blank rows. The connection is left to the test, because the
    // blocks are poked before it is opened.
    void SetUp() override { new_channel_list(); }
    void open() { radio_test::open_connection(radio); }
    void poke(int channel, const std::array<std::uint8_t, 8>& bytes)
    {
        const std::uint16_t a = calc_addr(channel);
        for (int i = 0; i < 8; ++i)
            radio.poke(std::uint16_t(a + i), {bytes[std::size_t(i)]});
    }
    // The message of the one error panel shown.
    std::string message() const
    {
        EXPECT_EQ(script.snapshots.size(), 1u);
        // EXPECT_EQ does not stop the test, so the empty case must be caught here before the first
        // snapshot is used.
        return script.snapshots.empty() ? "" : script.snapshots[0].row(10);
    }
};

TEST_F(Codec, ReadPutsAValidBlockIntoItsRowAtItsAddress)
{
    // Both ends of the first page, the next page's start, the two sides of the unused gap at 3E0h,
    // and the last record.
    const int channels[] = {0, 25, 26, 99, 100, 199};
    for (int i = 0; i < 6; ++i)
        poke(channels[i], worked_example(i % 4, channels[i]).block);
    open();
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(read_channel(channels[i], radio_test::screen_report()), 1);
        EXPECT_EQ(channel_list[channels[i]], worked_example(i % 4, channels[i]).row);
    }
    EXPECT_EQ(script.next, 0u);
}

TEST_F(Codec, EmptyBlockLeavesTheRowWhateverTheRestHolds)
{
    // All bits are set but the top one of the first byte, which marks a record as used. The rest
    // would make no valid channel, yet no error is shown.
    poke(5, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const std::string kept = worked_example(2, 5).row;
    radio_test::set_row(5, kept);
    open();
    EXPECT_EQ(read_channel(5, radio_test::screen_report()), 1);
    EXPECT_EQ(channel_list[5], kept);
    EXPECT_EQ(script.next, 0u);
}

TEST_F(Codec, InvalidBlockIsRefusedOnceAndTheRowKept)
{
    std::array<std::uint8_t, 8> bad = worked_example(0, 3).block;
    // Only the last byte differs from a valid block, so the refusal rests on it alone.
    bad[7] = 0x4B;
    poke(3, bad);
    const std::string kept = worked_example(1, 3).row;
    radio_test::set_row(3, kept);
    open();
    EXPECT_EQ(read_channel(3, radio_test::screen_report()), 0);
    EXPECT_NE(message().find("Invalid Data; Channel 3"), std::string::npos);
    EXPECT_EQ(channel_list[3], kept);
    // Each block read opens with one such preliminary addressing, so counting them counts the
    // attempts. Bad data is not retried, unlike a failed transfer.
    EXPECT_EQ(radio_test::count_of(radio.bus_events(), "S A0 a P"), 1) << "read once";
}

TEST_F(Codec, ReadIsTriedTwice)
{
    poke(7, worked_example(3, 7).block);
    open();
    radio.refuse_received(2);  // the first random read's device byte
    EXPECT_EQ(read_channel(7, radio_test::screen_report()), 1);
    EXPECT_EQ(channel_list[7], worked_example(3, 7).row);
    EXPECT_EQ(script.next, 0u);

    radio.no_radio();
    open();
    const std::string kept = channel_list[7];
    EXPECT_EQ(read_channel(7, radio_test::screen_report()), 0);
    EXPECT_NE(message().find("Read Operation Failed; Channel 7"), std::string::npos);
    // Only the preliminary addressing goes on to a stop after its n, so two matches mean two
    // attempts.
    EXPECT_EQ(radio_test::count_of(radio.bus_events(), "S A0 n P"), 2);
    EXPECT_EQ(channel_list[7], kept);
}

TEST_F(Codec, WriteStoresTheRowsBlockAtItsAddress)
{
    radio_test::set_row(178, worked_example(0, 178).row);
    // The cells start as FFh so that the zeros found later can only come from writing the blank
    // row.
    poke(179, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    open();
    EXPECT_EQ(write_channel(178, radio_test::screen_report(), WriteCycle::byte), 1);
    EXPECT_EQ(write_channel(179, radio_test::screen_report(), WriteCycle::byte), 1);
    EXPECT_EQ(radio.bytes(0x730, 8), to_vector(worked_example(0, 178).block));
    EXPECT_EQ(radio.bytes(0x738, 8), std::vector<std::uint8_t>(8, 0x00)) << "blank: used 0 and all else 0";
    EXPECT_EQ(script.next, 0u);
}

TEST_F(Codec, WriteIsTriedTwice)
{
    radio_test::set_row(5, worked_example(2, 5).row);
    open();
    radio.refuse_received(1);
    EXPECT_EQ(write_channel(5, radio_test::screen_report(), WriteCycle::byte), 1);
    EXPECT_EQ(radio.bytes(calc_addr(5), 8), to_vector(worked_example(2, 5).block));
    EXPECT_EQ(script.next, 0u);

    radio.refuse_received(1);
    // The first attempt ends at its refused first byte, which makes byte 2 the first one of the
    // second attempt.
    radio.refuse_received(2);
    EXPECT_EQ(write_channel(5, radio_test::screen_report(), WriteCycle::byte), 0);
    EXPECT_NE(message().find("Write Operation Failed; Channel 5"), std::string::npos);
}

}  // namespace
