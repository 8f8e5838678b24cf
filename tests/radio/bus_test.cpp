/*
 * Checks how the printer port is chosen and how the bus and control lines are switched, using a
 * recorder in place of the port. A trace token gives the SCL level, then the SDA level, after a
 * write, and r stands for a status read. The data register is inverted against the bus: a set
 * scl_line or sda_line bit pulls its line low. The fixture selects LPT1 and puts the register at
 * rest before a test runs one operation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/option_settings.h"
#include "platform/bios/data.h"
#include "platform/pc/memory.h"
#include "radio/bus.h"
#include "radio/delay.h"
#include "radio/port_lines.h"
#include "tests/radio/line_recorder.h"
#include "tests/support/fake_pc.h"

namespace {

using radio_test::LineRecorder;

// Writer lines at rest on LPT1: SCL held low, SDA released, XWR and power
// on, and D4 to D7 holding a pattern no line operation may change.
struct Lines : ::testing::Test {
    fake::Script& script = fake::boot();
    LineRecorder& rec = radio_test::install_recorder(1);
    static constexpr std::uint8_t rest = 0xA0 | xwr_line | power_line | scl_line;

    void SetUp() override
    {
        printer_port = 1;
        // set_port goes by printer_port, so the number has to be set first.
        set_port();
        // Set directly in the recorder, which leaves the trace empty.
        rec.data = rest;
    }
    // Each write moved at most one bus line and nothing else.
    void expect_single_line_changes(std::uint8_t before) const
    {
        for (std::uint8_t w : rec.writes) {
            // The exclusive or leaves only the bits that moved; 0 is a repeated value and allowed.
            // SDA and SCL must not move together, since a change of SDA with SCL high means start
            // or stop.
            const std::uint8_t changed = std::uint8_t(w ^ before);
            EXPECT_TRUE(changed == 0 || changed == scl_line || changed == sda_line) << int(before) << "->" << int(w);
            before = w;
        }
    }
};

std::string repeat(const std::string& tokens, int n)
{
    std::string all;
    for (int i = 0; i < n; ++i)
        all += (i ? " " : "") + tokens;
    return all;
}

TEST(SetPort, TakesTheBiosWordOfTheSelectedPortOnly)
{
    fake::boot();
    LineRecorder& lpt2 = radio_test::install_recorder(2);
    // The BIOS keeps the port addresses as words from offset 8, so LPT2 is at 8 + 2 = 0Ah.
    EXPECT_EQ(pc::peekw(pc::bda::segment, 0x000A), 0x0278);
    port = 0;  // as the program starts
    for (int invalid : {0, 4}) {
        printer_port = invalid;
        set_port();
        EXPECT_EQ(port, 0) << "nothing selected yet with " << invalid;
    }
    printer_port = 2;
    set_port();
    EXPECT_EQ(port, 0x0278);
    lpt2.data = scl_line;
    lpt2.sda = {false};
    EXPECT_EQ(bus::isack(), 1) << "status read at 0279h";
    EXPECT_EQ(lpt2.take(), "LH LH HH r LH") << "data register at 0278h";
    // An invalid number leaves the earlier address in place, unlike an unfitted port below, whose
    // 0 is taken over.
    for (int invalid : {0, 4, -1}) {
        printer_port = invalid;
        set_port();
        EXPECT_EQ(port, 0x0278) << "kept with " << invalid;
    }
    pc::pokew(pc::bda::segment, 0x0008, 0);
    printer_port = 1;
    set_port();
    EXPECT_EQ(port, 0) << "LPT1 not fitted";
}

TEST(Delay1, CountsEveryPassOfTheFull32BitCount)
{
    // The values around 65536 show a count cut to 16 bits: 83368 would shrink to 17832.
    for (std::uint32_t count : {0u, 1u, 65535u, 65536u, 83368u, 1000003u})
        EXPECT_EQ(delay1(count), count);
}

TEST_F(Lines, StartPullsSdaLowWhileSclIsHigh)
{
    bus::start();
    // SDA falls between the second and third writes with SCL high, which is the start. SCL then
    // goes low so that SDA may change for the first bit.
    EXPECT_EQ(rec.trace, "LH HH HL LL");
    expect_single_line_changes(rest);
}

TEST_F(Lines, StopReleasesSdaWhileSclIsHighAndEndsAtRest)
{
    bus::stop();
    // SDA is first pulled low under a low SCL, because only a rise while SCL is high makes a stop.
    EXPECT_EQ(rec.trace, "LH LL HL HH LH");
    EXPECT_EQ(rec.data, rest);
    expect_single_line_changes(rest);
}

TEST_F(Lines, ClockPulsesSclOnce)
{
    bus::clock();
    EXPECT_EQ(rec.trace, "LH HH LH");
}

TEST_F(Lines, SendByteA1PutsEachBitOnSdaThenClocks)
{
    bus::send_byte(0xA1);
    std::string expected;
    std::vector<int> d1;
    // A1h from the highest bit down.
    for (int bit : {1, 0, 1, 0, 0, 0, 0, 1}) {
        const std::string s = bit ? "H" : "L";
        expected += (expected.empty() ? "" : " ") + ("L" + s) + " L" + s + " H" + s + " L" + s;
    }
    EXPECT_EQ(rec.trace, expected);
    // A bit takes four writes: SDA is set in the first, and the clock pulse makes the other three.
    // The register bits come out as the complement of A1h.
    for (std::size_t i = 0; i < rec.writes.size(); i += 4)
        d1.push_back((rec.writes[i] & sda_line) != 0);
    EXPECT_EQ(d1, (std::vector<int>{0, 1, 0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(rec.data & sda_line, 0) << "SDA keeps bit 0, a 1: released";
    expect_single_line_changes(rest);
}

TEST_F(Lines, GetByteSamplesWhileSclIsLowAndLeavesSdaAlone)
{
    struct Case {
        std::vector<bool> levels;
        std::uint8_t byte;
    };
    // A1h also shows the bit order, as it would read 85h reversed.
    const Case cases[] = {
        {{true, true, true, true, true, true, true, true}, 0xFF},
        {{false, false, false, false, false, false, false, false}, 0x00},
        {{true, false, true, false, false, false, false, true}, 0xA1},
    };
    for (const Case& c : cases) {
        rec.data = rest;
        rec.sda.assign(c.levels.begin(), c.levels.end());
        EXPECT_EQ(bus::get_byte(), c.byte);
        // The read comes before the pulse, so the first bit must already be on SDA when get_byte
        // begins.
        EXPECT_EQ(rec.take(), repeat("r LH HH LH", 8));
        EXPECT_EQ(rec.data, rest);
    }
}

TEST_F(Lines, IsackReleasesSdaAndReadsItWhileSclIsHigh)
{
    for (bool high : {false, true}) {
        rec.data = rest | sda_line;  // the last bit sent was a 0
        rec.sda = {high};
        // A radio that acknowledges pulls SDA low, so a low level gives 1.
        EXPECT_EQ(bus::isack(), high ? 0 : 1);
        EXPECT_EQ(rec.take(), "LH LH HH r LH");
        EXPECT_EQ(rec.data, rest);
    }
}

TEST_F(Lines, ControlLinesChangeOneBitAndSettle)
{
    struct Case {
        const char* name;
        void (*operation)();
        std::uint8_t before, after;
        unsigned wait_ms;
    };
    // The start values hold the opposite of what the operation sets, with mixed neighbours: F3h to
    // FBh sets D3 alone, and FFh to F7h clears it alone.
    const Case cases[] = {
        {"xwr_off", xwr_off, 0xFF, 0xFA, 100},  // D0 and D2 only
        {"xwr_on", xwr_on, 0x00, 0x04, 100},
        {"power_on", power_on, 0xF3, 0xFB, 3000},
        {"power_off", power_off, 0xFF, 0xF7, 1000},
    };
    for (const Case& c : cases) {
        rec.data = c.before;
        script.sleeps.clear();
        c.operation();
        EXPECT_EQ(rec.data, c.after) << c.name;
        EXPECT_EQ(script.sleeps, std::vector<unsigned>{c.wait_ms}) << c.name;
    }
}

TEST_F(Lines, InitFreesTheBusPowersTheRadioAndSendsAStop)
{
    rec.data = 0xA0 | xwr_line | sda_line;
    // SDA is still low when the stop begins, so its first write traces as LL where a stop from
    // rest has LH.
    bus::init();
    EXPECT_EQ(script.sleeps, (std::vector<unsigned>{100, 3000}));
    EXPECT_EQ(rec.data, 0xA0 | power_line | scl_line) << "XWR off, powered, SCL low, SDA released";
    // xwr_off, the XWR and power bits, then the STOP from SDA low
    EXPECT_EQ(rec.trace, "HL HL HL LL LL HL HH LH");
}

}  // namespace
