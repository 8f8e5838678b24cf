// chanprog-cli itself, on the real clock against the simulated radio.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <array>
#include <cstdio>

#include "platform/sim/radio_image.h"
#include "tests/e2e/spawn.h"
#include "tests/support/temp_dir.h"

namespace {

// The four worked examples of the channel block, in turn, as channel i.
struct Example {
    std::string row;
    std::array<std::uint8_t, 8> block;
};

Example worked_example(int which, int number)
{
    static const char* const rest[] = {
        " 145.1125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5", " 446.0000  \xB3  00.0000 \xB3 None  \xB3 None ",
        " 147.3450  \xB3 +00.6000 \xB3 T/TSQ \xB3 100.0", " 433.0000  \xB3 -01.6125 \xB3 None  \xB3 None "};
    static const std::array<std::uint8_t, 8> blocks[] = {{0xD1, 0x45, 0x11, 0x00, 0x60, 0x80, 0x05, 0x3C},
                                                         {0x84, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4A},
                                                         {0xA1, 0x47, 0x34, 0x00, 0x60, 0x00, 0x0E, 0x34},
                                                         {0xC4, 0x33, 0x00, 0x00, 0x61, 0x91, 0x01, 0x4A}};
    char head[16];
    std::snprintf(head, sizeof head, "  %03d   \xB3", number);
    return {head + std::string(rest[which]), blocks[which]};
}

// Where channel number's record lies: 26 a page from 30h, 100 and on from page 4.
int calc_addr(int number)
{
    const int n = number < 100 ? number : number - 100;
    return (number < 100 ? 0 : 1024) + n / 26 * 256 + n % 26 * 8 + 48;
}

class ChanprogCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string table = "LCD Display: Channel\r\nProtect: No\r\n\r\n"
                            "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";
        for (int i = 0; i < 200; ++i)
            table += worked_example(i % 4, i).row + "\r\n";
        dir.write("full.txt", table);
    }
    std::vector<std::string> env() const
    {
        return {"PATH=/usr/bin:/bin", "XDG_DATA_HOME=" + dir.path() + "/data", "CHANPROG_SIM_TRACE=" + dir.path() +
                                                                                   "/trace.vcd"};
    }
    std::vector<std::uint8_t> bytes(const std::string& name) const
    {
        const std::string text = dir.read(name);
        return {text.begin(), text.end()};
    }
    std::vector<std::string> backups() const
    {
        std::vector<std::string> names;
        const std::string folder = dir.path() + "/data/chanprog/backups";
        if (std::filesystem::exists(folder))
            for (const auto& e : std::filesystem::directory_iterator(folder))
                names.push_back("data/chanprog/backups/" + e.path().filename().string());
        return names;
    }
    // The image as a write leaves it after storing its first bytes, in the
    // order it stores them (the information block, then channel after
    // channel), and nothing else: the count of bytes stored, -1 if the image
    // is anything else.
    int bytes_stored(const pc::sim::Image& before, const std::string& display_byte) const
    {
        const std::vector<std::uint8_t> image = bytes("radio.bin");
        if (image.size() != 2048)
            return -1;
        std::vector<std::pair<int, std::uint8_t>> order;
        for (int a = 0; a < 16; ++a)
            order.emplace_back(a, a == 2 ? std::uint8_t(display_byte[0]) : before[std::size_t(a)]);
        for (int i = 0; i < 200; ++i)
            for (int b = 0; b < 8; ++b)
                order.emplace_back(calc_addr(i) + b, worked_example(i % 4, i).block[std::size_t(b)]);
        std::vector<std::uint8_t> expected(before.begin(), before.end());
        std::size_t cut = 0;
        while (cut < order.size() && image[std::size_t(order[cut].first)] == order[cut].second)
            ++cut;
        for (std::size_t j = 0; j < cut; ++j)
            expected[std::size_t(order[j].first)] = order[j].second;
        return image == expected ? int(cut) : -1;
    }

    fake::TempDir dir;
};

TEST_F(ChanprogCli, KilledInTheMiddleOfAWriteLeavesTheBackupWholeAndTheImageConsistent)
{
    const pc::sim::Image blank = pc::sim::blank_radio(200);
    dir.write("radio.bin", std::string(blank.begin(), blank.end()));
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "--delay", "0", "write", "full.txt"}, env(),
                     dir.path());
    ASSERT_TRUE(cli.wait_for_err("write: 60/200 channels", 60)) << cli.err();
    cli.signal(SIGKILL);
    EXPECT_EQ(cli.wait(10), -1);
    const std::vector<std::string> kept = backups();
    ASSERT_EQ(kept.size(), 1u) << cli.err();
    EXPECT_EQ(bytes(kept[0]), std::vector<std::uint8_t>(blank.begin(), blank.end()));
    EXPECT_NE(cli.err().find("backup of the radio as it was: " + dir.path() + "/" + kept[0] + "\n"),
              std::string::npos)
        << cli.err();
    const int stored = bytes_stored(blank, "\x96");
    EXPECT_GE(stored, 16 + 60 * 8);
    EXPECT_LT(stored, 16 + 200 * 8);
}

TEST_F(ChanprogCli, CtrlCStopsAfterTheCurrentChannelAndSaysWhereTheBackupIs)
{
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "--delay", "0", "write", "full.txt"}, env(),
                     dir.path());
    ASSERT_TRUE(cli.wait_for_err("write: 20/200 channels", 60)) << cli.err();
    cli.signal(SIGINT);
    EXPECT_EQ(cli.wait(20), 1) << cli.err();
    const std::string& err = cli.err();
    const std::size_t at = err.find("chanprog-cli: stopped after ");
    ASSERT_NE(at, std::string::npos) << err;
    const int done = std::stoi(err.substr(at + 28));
    EXPECT_NE(err.find(" of 200 channels: the rest of the radio is as it was, and it was not restarted\n"),
              std::string::npos)
        << err;
    const std::vector<std::string> kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(err.find("the radio as it was before is kept in " + dir.path() + "/" + kept[0]), std::string::npos)
        << err;
    EXPECT_EQ(err.find("Resetting Radio"), std::string::npos);
    EXPECT_EQ(bytes_stored(pc::sim::blank_radio(200), "\x96"), 16 + 8 * done) << "whole channels only";
}

TEST_F(ChanprogCli, TheBusIsCalibratedByPacetestUnlessADelayIsGiven)
{
    // pacetest, beside chanprog-cli, writes clock.dat into the current folder.
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "backup", "-o", "b.bin"}, env(), dir.path());
    EXPECT_EQ(cli.wait(60), 0) << cli.err();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/clock.dat"));
    EXPECT_EQ(bytes("b.bin"), bytes("radio.bin"));
}

TEST_F(ChanprogCli, AFastWriteAtAStandardModePaceKeepsEveryBusLimit)
{
    // 40000 passes of the pause's loop take 10 us or more on any machine
    // this runs on; a calibration on a machine busy with other tests may
    // come out short.
    std::string table = "LCD Display: Channel\r\nProtect: No\r\n\r\n"
                        "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";
    for (int i = 0; i < 10; ++i)
        table += worked_example(i % 4, i).row + "\r\n";
    dir.write("ten.txt", table);
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin,channels=10", "--delay", "40000", "write", "--fast",
                      "--no-backup", "ten.txt"},
                     env(), dir.path());
    EXPECT_EQ(cli.wait(60), 0) << cli.err();
    const std::string trace = dir.read("trace.vcd");
    const std::size_t report = trace.find("lpt1 bus timing since start");
    ASSERT_NE(report, std::string::npos) << trace.substr(0, 400);
    const std::string lines = trace.substr(report, trace.find("$end", report) - report);
    int limits = 0;
    for (std::size_t at = lines.find(" violations "); at != std::string::npos; at = lines.find(" violations ", at + 1)) {
        ++limits;
        EXPECT_EQ(std::stoull(lines.substr(at + 12)), 0u) << lines;
    }
    EXPECT_EQ(limits, 8) << lines;
    const pc::sim::Image ten = pc::sim::blank_radio(10);
    const std::vector<std::uint8_t> image = bytes("radio.bin");
    for (int i = 0; i < 10; ++i) {
        const auto& want = worked_example(i % 4, i).block;
        EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + calc_addr(i), image.begin() + calc_addr(i) + 8),
                  std::vector<std::uint8_t>(want.begin(), want.end()))
            << i;
    }
    EXPECT_EQ(image[2], 0x96);
    EXPECT_EQ(image[7], ten[7]);
}

TEST_F(ChanprogCli, HelpAndUsageErrorsNeedNoPort)
{
    const e2e::Ran help = e2e::spawn({CHANPROG_CLI_PATH, "--help"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: chanprog-cli"), std::string::npos);
    const e2e::Ran usage = e2e::spawn({CHANPROG_CLI_PATH, "write"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("write needs a file name"), std::string::npos) << usage.err;
}

}  // namespace
