#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/parport/parport.h"
#include "platform/sim/bus_timing.h"
#include "platform/sim/writer.h"
#include "tests/platform/sim/sim_master.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::sim::BusTiming;
using pc::sim::Limit;

struct Levels {
    bool scl, sda;
};

// The bus comes up with `connect`, may pass `earlier` at 1 us, 11 us and so
// on, then changes to `begins` at 50 us and to `ends` one interval later.
struct Scenario {
    Limit limit;
    std::uint64_t limit_ns;  // the 24C16's, standard mode
    Levels connect;
    std::vector<Levels> earlier;
    Levels begins, ends;
    bool write_cycle;  // the interval begins with the STOP of a write
};

const Scenario scenarios[] = {
    {Limit::scl_high,
     4000,
     {true, true},
     {{true, false}, {false, false}},
     {true, false},
     {false, false},
     false},                                                                                         // tHIGH
    {Limit::scl_low, 4700, {true, true}, {{true, false}}, {false, false}, {true, false}, false},     // tLOW
    {Limit::start_setup, 4700, {false, true}, {}, {true, true}, {true, false}, false},               // tSU:STA
    {Limit::start_hold, 4000, {false, true}, {{true, true}}, {true, false}, {false, false}, false},  // tHD:STA
    {Limit::stop_setup, 4700, {false, false}, {}, {true, false}, {true, true}, false},               // tSU:STO
    {Limit::bus_free, 4700, {true, false}, {}, {true, true}, {true, false}, false},                  // tBUF
    {Limit::data_setup, 250, {false, true}, {}, {false, false}, {true, false}, false},               // tSU:DAT
    {Limit::write_cycle, 10'000'000, {true, true}, {}, {true, true}, {true, false}, true},           // tWR
};

TEST(SimTiming, EachLimitIsMetAtItsValueAndBrokenJustBelow)
{
    for (const Scenario& s : scenarios) {
        const std::uint64_t limit = s.limit_ns;
        EXPECT_EQ(pc::sim::limit_ns(s.limit), limit) << pc::sim::limit_name(s.limit);
        for (std::uint64_t interval : {limit - 1, limit, limit + 1000}) {
            BusTiming t;
            pc::sim::timing_connect(t, s.connect.scl, s.connect.sda);
            std::uint64_t at = 1000;
            for (const Levels& l : s.earlier) {
                pc::sim::timing_lines(t, l.scl, l.sda, at);
                at += 10'000;
            }
            const std::uint64_t begin = 50'000;
            pc::sim::timing_lines(t, s.begins.scl, s.begins.sda, begin);
            if (s.write_cycle)
                pc::sim::timing_write_cycle(t, begin);
            pc::sim::timing_lines(t, s.ends.scl, s.ends.sda, begin + interval);
            if (s.write_cycle) {
                pc::sim::timing_device_byte(t, false);        // the START's device byte is taken
                pc::sim::timing_after_device_byte(t, false);  // and a word address follows
            }
            std::size_t i = std::size_t(s.limit);
            EXPECT_EQ(t.shortest[i], interval) << pc::sim::limit_name(s.limit);
            EXPECT_EQ(t.violations[i], interval < limit ? 1u : 0u) << pc::sim::limit_name(s.limit);
            EXPECT_EQ(pc::sim::total_violations(t), t.violations[i]) << pc::sim::limit_name(s.limit);
        }
    }
}

TEST(SimTiming, NothingBeforeTheConnectionIsMeasured)
{
    BusTiming t;
    pc::sim::timing_connect(t, true, true);
    pc::sim::timing_lines(t, true, false, 5);    // START
    pc::sim::timing_lines(t, false, false, 10);  // SCL high since when? unknown
    pc::sim::timing_lines(t, true, false, 20);   // 10 ns low: measured
    pc::sim::timing_connect(t, true, true);      // off the bus and back
    pc::sim::timing_lines(t, false, true, 31);   // not measured
    EXPECT_EQ(t.violations[std::size_t(Limit::scl_low)], 1u);
    EXPECT_EQ(t.violations[std::size_t(Limit::scl_high)], 0u);
    EXPECT_EQ(t.shortest[std::size_t(Limit::scl_high)], BusTiming::never);
}

// A 100 ns SCL pulse (low, then high) inside a transfer, after its STOP on the
// idle bus, and before its START. The EEPROM ignores SCL on an idle bus.
TEST(SimTiming, SclPhasesCountOnlyBetweenAStartAndItsStop)
{
    struct Step {
        std::uint64_t at;
        Levels lines;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::uint64_t violations;  // of SCL high and of SCL low, each
    };
    const Case cases[] = {
        {"inside the transfer",
         {{1000, {true, false}},
          {10'000, {false, false}},
          {10'100, {true, false}},
          {10'200, {false, false}},
          {20'000, {true, false}},
          {30'000, {true, true}}},
         1},
        {"after the STOP",
         {{1000, {true, false}},
          {10'000, {false, false}},
          {20'000, {true, false}},
          {30'000, {true, true}},
          {30'100, {false, true}},
          {30'200, {true, true}},
          {30'300, {false, true}}},
         0},
        {"before the START",
         {{100, {false, true}},
          {200, {true, true}},
          {300, {false, true}},
          {10'000, {true, true}},
          {20'000, {true, false}}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BusTiming t;
        pc::sim::timing_connect(t, true, true);
        for (const Step& s : c.steps)
            pc::sim::timing_lines(t, s.lines.scl, s.lines.sda, s.at);
        EXPECT_EQ(t.violations[std::size_t(Limit::scl_low)], c.violations) << pc::sim::timing_report(t);
        EXPECT_EQ(t.violations[std::size_t(Limit::scl_high)], c.violations) << pc::sim::timing_report(t);
        EXPECT_EQ(pc::sim::total_violations(t), 2 * c.violations) << pc::sim::timing_report(t);
    }
}

// A writer that checks its timing, driven with half-steps of virtual time.
struct TimedWriter : ::testing::Test {
    // Members initialise in the order they are declared, so the fake PC is booted before the rest
    // of the fixture is built.
    fake::Script& script = fake::boot();
    fake::TempDir dir;
    // Not owned: the installed port holds the writer, and this pointer only gives access to its
    // timing.
    pc::sim::Writer* writer = nullptr;
    simtest::Master bus{0x0378};

    void SetUp() override { install(); }
    // A writer of its own on LPT1, claimed, its timing not yet measured.
    void install()
    {
        pc::sim::WriterOptions options;
        options.image_path = dir.path() + "/radio.bin";
        options.check_timing = true;
        writer = static_cast<pc::sim::Writer*>(
            pc::install_printer_port(1, 0x0378, std::make_unique<pc::sim::Writer>(options)));
        ASSERT_EQ(pc::claim_printer_port(1), "");
    }
    void half_step(std::uint64_t ns)
    {
        bus.h = [this, ns] { script.now_ns += ns; };
    }
    std::uint64_t violations(Limit l) const { return writer->timing().violations[std::size_t(l)]; }
};

TEST_F(TimedWriter, WriterSequencesAtFiveMicrosecondsKeepEveryLimit)
{
    half_step(5000);
    bus.connect();
    ASSERT_TRUE(bus.write_verified(0x030, 0xD1));
    ASSERT_TRUE(bus.write_verified(0x7DF, 0x4A));
    EXPECT_EQ(pc::sim::total_violations(writer->timing()), 0u) << pc::sim::timing_report(writer->timing());
    EXPECT_EQ(writer->timing().shortest[std::size_t(Limit::scl_high)], 5000u);
    // SCL is low for two half-steps in a byte; the one half-step between a
    // STOP and the next START is on the idle bus
    EXPECT_EQ(writer->timing().shortest[std::size_t(Limit::scl_low)], 10000u);
    EXPECT_EQ(writer->timing().shortest[std::size_t(Limit::bus_free)], 15000u);
}

TEST_F(TimedWriter, ShortHalfStepsBreakTheOneHalfStepLimits)
{
    // One half-step of 2500 ns misses the 4000 and 4700 ns limits, two make 5000 and three make
    // 7500, which meet them. Data set-up needs just 250 ns, and a read starts no write cycle.
    half_step(2500);
    bus.connect();
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x000, b));
    EXPECT_GT(violations(Limit::scl_high), 0u);
    EXPECT_GT(violations(Limit::start_setup), 0u);
    EXPECT_GT(violations(Limit::start_hold), 0u);
    EXPECT_GT(violations(Limit::stop_setup), 0u);
    EXPECT_EQ(violations(Limit::scl_low), 0u) << "two half-steps";
    EXPECT_EQ(violations(Limit::bus_free), 0u) << "three half-steps";
    EXPECT_EQ(violations(Limit::data_setup), 0u);
    EXPECT_EQ(violations(Limit::write_cycle), 0u);
}

TEST_F(TimedWriter, ReadBackWithoutTheWaitIsRefusedAndCountsAsAPoll)
{
    half_step(5000);
    bus.connect();
    ASSERT_TRUE(bus.write(0x040, 0x11));
    std::uint8_t b = 0;
    EXPECT_FALSE(bus.read(0x040, b)) << "the write cycle acknowledges nothing";
    // The refused read came far inside the 10 ms limit, yet the total below stays 0, because an
    // access that gets no acknowledge counts as polling and not as a violation.
    script.now_ns += 10'000'000;
    ASSERT_TRUE(bus.read(0x040, b));
    EXPECT_EQ(b, 0x11);
    EXPECT_EQ(pc::sim::total_violations(writer->timing()), 0u) << pc::sim::timing_report(writer->timing());
}

TEST_F(TimedWriter, AnAccessAfterTheCycleButWithinTenMillisecondsWithoutPollingIsAViolation)
{
    half_step(5000);
    bus.connect();
    ASSERT_TRUE(bus.write(0x040, 0x11));
    script.now_ns += 6'000'000;  // past any cycle of this EEPROM, short of the longest a 24C16 may take
    std::uint8_t b = 0;
    // The EEPROM answers because its cycle is over after 5 ms at most. The master neither polled
    // nor waited the full 10 ms, so the read succeeds and still counts once.
    ASSERT_TRUE(bus.read(0x040, b));
    EXPECT_EQ(violations(Limit::write_cycle), 1u);
    EXPECT_EQ(pc::sim::total_violations(writer->timing()), 1u);
}

TEST_F(TimedWriter, OnceTheMasterPollsALatePollIsNoViolation)
{
    half_step(5000);
    bus.connect();
    ASSERT_TRUE(bus.write(0x040, 0x11));
    std::uint8_t b = 0;
    EXPECT_FALSE(bus.read(0x040, b)) << "a poll, refused";
    script.now_ns += 5'000'000;
    // Accepted 5 ms after the refused poll, this write starts a second cycle. The read that
    // follows it comes after about 6 ms with no poll in between, so the test passes only if the
    // earlier poll is remembered beyond its own write.
    ASSERT_TRUE(bus.write(0x041, 0x22));
    script.now_ns += 6'000'000;  // the host held the next poll up
    ASSERT_TRUE(bus.read(0x041, b));
    EXPECT_EQ(pc::sim::total_violations(writer->timing()), 0u) << pc::sim::timing_report(writer->timing());
}

// After a byte write the host stops for 6 ms, past any cycle of this EEPROM
// and short of the longest a 24C16 may take, before the START of what comes
// next or just after it: the EEPROM takes the device byte at once, and only
// what follows it tells a poll from an access.
TEST_F(TimedWriter, APollTheHostHoldsUpIsStillAPollAndAnAccessItHoldsUpIsAViolation)
{
    struct Case {
        const char* what;
        bool held_before_start, poll;
        std::uint64_t violations;
    };
    const Case cases[] = {
        {"poll held before its START", true, true, 0},
        {"poll held after its START", false, true, 0},
        {"access held after its START", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install();
        half_step(5000);
        bus.connect();
        ASSERT_TRUE(bus.write(0x040, 0x11));
        if (c.held_before_start)
            script.now_ns += 6'000'000;
        bus.start();
        if (!c.held_before_start)
            script.now_ns += 6'000'000;
        bus.send_byte(0xA0);
        ASSERT_TRUE(bus.isack()) << "the cycle is over";
        if (!c.poll) {
            bus.send_byte(0x40);
            ASSERT_TRUE(bus.isack());
        }
        bus.stop();
        std::uint8_t b = 0;
        ASSERT_TRUE(bus.read(0x040, b));
        EXPECT_EQ(b, 0x11);
        EXPECT_EQ(violations(Limit::write_cycle), c.violations) << pc::sim::timing_report(writer->timing());
        EXPECT_EQ(pc::sim::total_violations(writer->timing()), c.violations);
    }
}

TEST_F(TimedWriter, AcknowledgePollingUntilTheCycleEndsKeepsEveryLimit)
{
    half_step(5000);
    bus.connect();
    ASSERT_TRUE(bus.write(0x040, 0x11));
    int polls = 0;
    // Counts refused polls only, since the break skips the increment. Each try opens with a new
    // START and no STOP before it. Refused tries are at least 500 us apart, so a 5 ms cycle has
    // room for ten at most.
    for (;; ++polls) {
        bus.start();
        bus.send_byte(0xA0);
        if (bus.isack())
            break;
        script.now_ns += 500'000;
    }
    bus.stop();
    EXPECT_GE(polls, 6) << "3 ms at least";
    EXPECT_LE(polls, 10) << "5 ms at most";
    std::uint8_t b = 0;
    ASSERT_TRUE(bus.read(0x040, b));
    EXPECT_EQ(b, 0x11);
    EXPECT_EQ(pc::sim::total_violations(writer->timing()), 0u) << pc::sim::timing_report(writer->timing());
}

TEST(SimTiming, ReportNamesEveryLimit)
{
    BusTiming t;
    t.violations[std::size_t(Limit::data_setup)] = 3;
    t.shortest[std::size_t(Limit::data_setup)] = 120;
    std::string r = pc::sim::timing_report(t);
    EXPECT_NE(r.find("data set-up            limit     0.250 us  violations 3  shortest 0.120 us\n"), std::string::npos)
        << r;
    EXPECT_NE(r.find("SCL high               limit     4.000 us  violations 0  not measured\n"), std::string::npos)
        << r;
    EXPECT_EQ(std::count(r.begin(), r.end(), '\n'), 8);
}

}  // namespace
