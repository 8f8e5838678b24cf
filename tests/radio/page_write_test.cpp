/*
 * Checks page-mode block_write, read_eeprom and device_answers against the text record of bus
 * events that a simulated writer keeps. In that record S and P are START and STOP, two hex digits
 * are a byte, and a or n tells whether it was acknowledged. Each test starts with the connection
 * open and the record empty, makes its transfers, then compares the events, the waits or the
 * stored bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "radio/backup.h"
#include "radio/block.h"
#include "tests/radio/radio_fixture.h"

namespace {

using radio_test::count_of;

struct PageWrites : ::testing::Test {
    fake::Script& script = radio_test::start_pc();
    fake::RadioWriter radio{1};

    void SetUp() override { radio_test::open_connection(radio); }
};

const std::uint8_t record[8] = {0xD1, 0x45, 0x11, 0x00, 0x60, 0x80, 0x05, 0x3C};

TEST_F(PageWrites, ARecordIsOnePageWriteThenPollsThenOneSequentialRead)
{
    // Drops the waits recorded while the connection was opened, so that only those of the polls
    // are compared.
    script.sleeps.clear();
    ASSERT_EQ(block_write(record, 0x130, 8, WriteCycle::page), 1);
    const std::string& e = radio.bus_events();
    const std::string write = "S A2 a 30 a D1 a 45 a 11 a 00 a 60 a 80 a 05 a 3C a P";
    const std::string read = "S A2 a 30 a S A3 a D1 a 45 a 11 a 00 a 60 a 80 a 05 a 3C a P";
    ASSERT_EQ(e.rfind(write, 0), 0u) << e;
    // Guards the subtraction below, which would wrap round if the record were shorter than the
    // read.
    ASSERT_GE(e.size(), read.size());
    EXPECT_EQ(e.substr(e.size() - read.size()), read) << e;
    // Between them only polls: refused while the 3 to 5 ms cycle runs, one
    // each millisecond, until one is taken.
    const std::string polls = e.substr(write.size() + 1, e.size() - write.size() - read.size() - 2);
    const int refused = count_of(polls, "S A2 n P");
    EXPECT_GE(refused, 3) << polls;
    EXPECT_LE(refused, 6) << polls;
    EXPECT_EQ(polls, [&] {
        std::string p;
        for (int i = 0; i < refused; ++i)
            p += "S A2 n P ";
        return p + "S A2 a P";
    }()) << polls;
    EXPECT_EQ(script.sleeps, std::vector<unsigned>(std::size_t(refused), 1u));
    EXPECT_EQ(radio.bytes(0x130, 8), std::vector<std::uint8_t>(record, record + 8));
}

TEST_F(PageWrites, ARunIsCutAtEachPageBoundary)
{
    std::uint8_t run[40];
    // The value gives the offset away: 80h at 0F8h, 88h at 100h and 98h at 110h, the first bytes
    // of the three pages.
    for (int i = 0; i < 40; ++i)
        run[i] = std::uint8_t(0x80 + i);
    ASSERT_EQ(block_write(run, 0x0F8, 40, WriteCycle::page), 1);
    const std::string& e = radio.bus_events();
    // 0F8h to 0FFh, then 100h to 10Fh and 110h to 11Fh in the next block.
    for (const char* page :
         {"S A0 a F8 a 80 a 81 a 82 a 83 a 84 a 85 a 86 a 87 a P", "S A2 a 00 a 88 a", "S A2 a 10 a 98 a"})
        EXPECT_EQ(count_of(e, page), 1) << page << ": " << e;
    EXPECT_EQ(count_of(e, "S A2 a 00 a S A3 a 88 a"), 1) << e;
    EXPECT_NE(e.find("S A2 a 10 a S A3 a 98 a 99 a 9A a 9B a 9C a 9D a 9E a 9F a A0 a A1 a A2 a A3 a A4 a A5 a A6 a "
                     "A7 a P"),
              std::string::npos)
        << e;
    EXPECT_EQ(count_of(e, "S A2 a 20 a"), 0) << "nothing beyond the run";
    EXPECT_EQ(radio.bytes(0x0F8, 40), std::vector<std::uint8_t>(run, run + 40));
}

TEST_F(PageWrites, AReadBackThatDiffersFailsThePage)
{
    // The third byte the radio sends arrives changed while its memory is right, so the 0 comes
    // from the read-back alone.
    radio.corrupt_sent(3);
    EXPECT_EQ(block_write(record, 0x030, 8, WriteCycle::page), 0);
    EXPECT_EQ(radio.bytes(0x030, 8), std::vector<std::uint8_t>(record, record + 8)) << "stored, but not proven";
}

// The loss comes after ten bytes: the device byte, the address byte and the eight of the record.
TEST_F(PageWrites, PollingGivesUpAfterTwentyMilliseconds)
{
    // Off the bus right after the page write's STOP: nothing acknowledges again.
    radio.disconnect_after(10);
    script.sleeps.clear();
    EXPECT_EQ(block_write(record, 0x030, 8, WriteCycle::page), 0);
    EXPECT_EQ(script.sleeps, std::vector<unsigned>(20, 1u));
}

TEST_F(PageWrites, TheWholeEepromReadsBackInSequentialRuns)
{
    std::vector<std::uint8_t> image = radio.image();
    // The first 16 bytes stay as they are. After them i * 13 repeats every 256 bytes and i >> 8
    // shifts each block by one: 010h holds D0h, 110h holds D1h. A read from the wrong block
    // therefore shows.
    for (int i = 16; i < 2048; ++i)
        image[std::size_t(i)] = std::uint8_t(i * 13 + (i >> 8));
    close_port();
    std::string text(image.begin(), image.end());
    std::FILE* f = std::fopen(radio.image_path().c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    radio_test::open_connection(radio);
    std::uint8_t read[eeprom_bytes] = {};
    ASSERT_EQ(read_eeprom(read), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + eeprom_bytes), image);
    const std::string& e = radio.bus_events();
    int reads = 0;
    for (const char* device :
         {" S A1 a ", " S A3 a ", " S A5 a ", " S A7 a ", " S A9 a ", " S AB a ", " S AD a ", " S AF a "})
        reads += count_of(e, device);
    EXPECT_EQ(reads, 128) << "one read a run of 16";
}

// Address bits 8 to 10 go into the device byte: (7D8h >> 7) & 0Eh is 0Eh, which makes AEh.
TEST_F(PageWrites, DeviceAnswersTellsARadioFromNone)
{
    EXPECT_EQ(device_answers(0x7D8), 1);
    EXPECT_EQ(radio.bus_events(), "S AE a P");
    close_port();
    radio.no_radio();
    radio_test::open_connection(radio);
    EXPECT_EQ(device_answers(0), 0);
    EXPECT_EQ(radio.bus_events(), "S A0 n P");
}

}  // namespace
