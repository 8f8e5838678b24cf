/*
 * Checks the reading of the 16-byte information block at address 0, the channel capacity taken
 * from it, and the two settings that go back into it. parse_info_block fills the global info_block
 * and max_channel; block_to_options and options_to_block carry the settings between info_block and
 * the globals lcd_display and write_protect. A write back relies on an earlier parse, since the
 * bytes that are not settings come from what was read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/info_block.h"
#include "tests/radio/radio_fixture.h"

namespace {

const std::string not_responding = "The Unit is Not Responding";

struct InfoBlock : ::testing::Test {
    fake::Script& script = radio_test::start_pc({key_enter});
    fake::RadioWriter radio{1};

    void open() { radio_test::open_connection(radio); }
};

TEST_F(InfoBlock, CapacityCodeGivesTheChannelCount)
{
    struct Case {
        std::uint8_t size1, size2;
        int channels;
    };
    // Both bytes count: 01h 99h gives 200 and 00h 49h gives 50, while the same values paired the
    // other way fall back to 10.
    const Case cases[] = {{0x01, 0x99, 200}, {0x00, 0x49, 50}, {0x01, 0x49, 10}, {0x00, 0x99, 10}, {0x00, 0x09, 10}};
    for (const Case& c : cases) {
        radio.poke(6, {c.size1, c.size2});
        open();
        // A value that no capacity code gives, so a result left over from the case before cannot
        // pass.
        max_channel = 0;
        ASSERT_EQ(parse_info_block(radio_test::screen_report()), 1);
        EXPECT_EQ(max_channel, c.channels) << int(c.size1) << " " << int(c.size2);
        EXPECT_EQ(radio_test::info_block_reads(radio.bus_events()), 1);
        close_port();
    }
    EXPECT_EQ(script.next, 0u) << "no message";
}

TEST_F(InfoBlock, WrongCheckByteIsReadOnceMore)
{
    open();
    // The radio's first byte is the one at address 0, so A5h arrives wrong once and the second
    // read gets it intact.
    radio.corrupt_sent(1);  // the check byte of the first read
    ASSERT_EQ(parse_info_block(radio_test::screen_report()), 1);
    EXPECT_EQ(info_block.check_byte, 0xA5);
    EXPECT_EQ(max_channel, 200);
    EXPECT_EQ(radio_test::info_block_reads(radio.bus_events()), 2);
    EXPECT_EQ(script.next, 0u);
}

// A failed read is repeated once, and a wrong check byte is read once more. The two allowances add
// up, which is why a failed read followed by wrong check bytes takes three reads, while two failed
// reads end it at two.
TEST(InfoBlockFailure, SaysTheUnitIsNotRespondingAndKeepsTheCapacity)
{
    struct Case {
        const char* name;
        void (*fault)(fake::RadioWriter&);
        int reads;
    };
    const Case cases[] = {
        {"two failed reads, no third", [](fake::RadioWriter& r) { r.no_radio(); }, 2},
        {"wrong check byte twice",
         [](fake::RadioWriter& r) {
             r.corrupt_sent(1);
             // The first read sends 16 bytes, so the 17th is the check byte of the second.
             r.corrupt_sent(17);
         },
         2},
        // 49 bytes received in the first read: its preliminary device byte and 16 random reads.
        {"wrong check byte, then a failed read",
         [](fake::RadioWriter& r) {
             r.corrupt_sent(1);
             // Byte 50 is the second read's preliminary device byte, whose refusal would not fail
             // the read; byte 51 is the device byte of its first random read.
             r.refuse_received(51);
         },
         2},
        {"a failed read, then a wrong check byte twice",
         [](fake::RadioWriter& r) {
             r.refuse_received(2);
             // The read that failed sent nothing, so bytes 1 and 17 are the check bytes of the
             // second and third reads.
             r.corrupt_sent(1);
             r.corrupt_sent(17);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh PC and radio for each case, so that snapshots, bus events and fault counts start
        // from nothing.
        fake::Script& s = radio_test::start_pc({key_enter});
        fake::RadioWriter r{1};
        c.fault(r);
        radio_test::open_connection(r);
        // Differs from the 200 that the image would give, so any change to it would show.
        max_channel = 50;
        EXPECT_EQ(parse_info_block(radio_test::screen_report()), 0);
        EXPECT_EQ(max_channel, 50);
        EXPECT_EQ(radio_test::info_block_reads(r.bus_events()), c.reads);
        ASSERT_EQ(s.snapshots.size(), 1u);
        EXPECT_NE(s.snapshots[0].row(10).find(not_responding), std::string::npos) << s.snapshots[0].row(10);
    }
}

TEST(InfoOptions, SettingBytesMapToTheOptions)
{
    struct Case {
        std::uint8_t protect_byte, display_byte;
        int write_protect, lcd_display;
    };
    // 5Ah alone means write_protect 1 and 96h alone lcd_display 1; other bytes, such as A5h or
    // 12h, give 2.
    const Case cases[] = {{0x5A, 0x96, 1, 1}, {0x00, 0x12, 2, 2}, {0x5A, 0x00, 1, 2}, {0xA5, 0x96, 2, 1}};
    for (const Case& c : cases) {
        info_block.write_protect = c.protect_byte;
        info_block.lcd_display = c.display_byte;
        lcd_display = write_protect = 0;
        block_to_options();
        EXPECT_EQ(write_protect, c.write_protect) << int(c.protect_byte);
        EXPECT_EQ(lcd_display, c.lcd_display) << int(c.display_byte);
    }
}

TEST(InfoOptions, OptionsMapToTheSettingBytes)
{
    struct Case {
        int lcd_display, write_protect;
        std::uint8_t display_byte, protect_byte;
    };
    // Values outside 1 and 2 go different ways: the display byte is 96h only for 1, while the
    // protect byte is 00h only for 2, so 0 and 3 store 00h and 5Ah.
    const Case cases[] = {
        {1, 1, 0x96, 0x5A}, {2, 2, 0x00, 0x00}, {2, 1, 0x00, 0x5A}, {3, 3, 0x00, 0x5A}, {0, 0, 0x00, 0x5A}};
    for (const Case& c : cases) {
        info_block = {};
        lcd_display = c.lcd_display;
        write_protect = c.write_protect;
        options_to_block();
        EXPECT_EQ(info_block.lcd_display, c.display_byte) << c.lcd_display;
        EXPECT_EQ(info_block.write_protect, c.protect_byte) << c.write_protect;
    }
}

TEST_F(InfoBlock, WriteBackChangesOnlyTheTwoSettingBytes)
{
    // Bytes 1 and 2 start as settings 2 and 1, the reverse of what is set below, so both must
    // change. The others differ from each other, so a shifted byte would show.
    const std::vector<std::uint8_t> image = {0xA5, 0x00, 0x96, 0x31, 0x32, 0x33, 0x01, 0x99,
                                             0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87};
    for (std::size_t i = 0; i < image.size(); ++i)
        radio.poke(std::uint16_t(i), {image[i]});
    open();
    ASSERT_EQ(parse_info_block(radio_test::screen_report()), 1);
    lcd_display = 2;
    write_protect = 1;
    EXPECT_EQ(write_info_block(radio_test::screen_report(), WriteCycle::byte), 1);
    std::vector<std::uint8_t> expected = image;
    expected[1] = 0x5A;
    expected[2] = 0x00;
    EXPECT_EQ(radio.bytes(0, 16), expected);
    EXPECT_EQ(script.next, 0u);
}

TEST_F(InfoBlock, WriteBackIsTriedTwice)
{
    open();
    ASSERT_EQ(parse_info_block(radio_test::screen_report()), 1);
    radio.refuse_received(1);  // the first attempt's first device byte
    EXPECT_EQ(write_info_block(radio_test::screen_report(), WriteCycle::byte), 1);
    EXPECT_EQ(script.next, 0u);

    radio.refuse_received(1);
    // The first attempt stops at its refused byte, so the next byte sent opens the second attempt.
    radio.refuse_received(2);  // and the second's
    EXPECT_EQ(write_info_block(radio_test::screen_report(), WriteCycle::byte), 0);
    ASSERT_EQ(script.snapshots.size(), 1u);
    EXPECT_NE(script.snapshots[0].row(10).find("Information Block Write Failed"), std::string::npos);
}

}  // namespace
