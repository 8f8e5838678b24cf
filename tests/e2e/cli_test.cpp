// chanprog-cli itself, on the real clock against the simulated radio.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <thread>

#include "platform/sim/radio_image.h"
#include "tests/e2e/spawn.h"
#include "tests/support/hostile_text.h"
#include "tests/support/temp_dir.h"

namespace {

// The four worked examples of the channel block, in turn, as channel i.
struct Example {
    // A row as a table file holds it, without its line break.
    std::string row;
    // The eight bytes the radio must hold for that row.
    std::array<std::uint8_t, 8> block;
};

// which picks the example, 0 to 3, and number goes into the row's first column. The block does not
// depend on number, so the same bytes are expected wherever the channel lies.
Example worked_example(int which, int number)
{
    // B3h is the upright line of code page 437 that separates the columns. Each row here belongs
    // to the block at the same index below, so the two lists must be changed together.
    static const char* const rest[] = {
        " 145.1125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5", " 446.0000  \xB3  00.0000 \xB3 None  \xB3 None ",
        " 147.3450  \xB3 +00.6000 \xB3 T/TSQ \xB3 100.0", " 433.0000  \xB3 -01.6125 \xB3 None  \xB3 None "};
    static const std::array<std::uint8_t, 8> blocks[] = {{0xD1, 0x45, 0x11, 0x00, 0x60, 0x80, 0x05, 0x3C},
                                                         {0x84, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4A},
                                                         {0xA1, 0x47, 0x34, 0x00, 0x60, 0x00, 0x0E, 0x34},
                                                         {0xC4, 0x33, 0x00, 0x00, 0x61, 0x91, 0x01, 0x4A}};
    char head[24];
    // The channel is padded to three digits: 7 gives "007". A number of up to three digits takes
    // nine characters and the closing zero, well within the buffer.
    std::snprintf(head, sizeof head, "  %03d   \xB3", number);
    return {head + std::string(rest[which]), blocks[which]};
}

// Where channel number's record lies: 26 a page from 30h, 100 and on from page 4.
int calc_addr(int number)
{
    // Channel 0 gives 48 and channel 25 gives 248, whose eight bytes end the page exactly; 26
    // starts the next at 304. Channel 99 gives 3 * 256 + 21 * 8 + 48 = 984, 100 gives 1072, and
    // 199 gives 2008, still inside 2048 bytes. The division comes before the multiplication on
    // purpose: it drops the remainder and leaves the page.
    const int n = number < 100 ? number : number - 100;
    return (number < 100 ? 0 : 1024) + n / 26 * 256 + n % 26 * 8 + 48;
}

// A channel table file of channels 0 to count - 1, the worked examples in turn.
std::string table_of(int count)
{
    // The heading lines and the empty line come before the rows, with CR LF at each line's end.
    std::string table = "LCD Display: Channel\r\nProtect: No\r\n\r\n"
                        "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";
    for (int i = 0; i < count; ++i)
        table += worked_example(i % 4, i).row + "\r\n";
    return table;
}

// The image as a write of channels 0 to channels - 1 of table_of leaves it
// after storing its first bytes, in the order it stores them (the
// information block, then channel after channel), and nothing else: the
// count of bytes stored, -1 if the image is anything else.
int bytes_stored_in(const std::vector<std::uint8_t>& image, const pc::sim::Image& before,
                    const std::string& display_byte, int channels)
{
    // Tested before any indexing: a short or absent image would otherwise be read past its end.
    if (image.size() != 2048)
        return -1;
    // Pairs of address and value in the order of storing: 16 for the information block, then 8 for
    // each channel.
    std::vector<std::pair<int, std::uint8_t>> order;
    // Of the information block only byte 2 changes, to the display byte; the others are stored
    // with the values they had.
    for (int a = 0; a < 16; ++a)
        order.emplace_back(a, a == 2 ? std::uint8_t(display_byte[0]) : before[std::size_t(a)]);
    for (int i = 0; i < channels; ++i)
        for (int b = 0; b < 8; ++b)
            order.emplace_back(calc_addr(i) + b, worked_example(i % 4, i).block[std::size_t(b)]);
    std::vector<std::uint8_t> expected(before.begin(), before.end());
    std::size_t cut = 0;
    // Finds the longest run of stored bytes from the start. A byte whose new value equals the old
    // counts as stored, so an untouched image gives at least 2, for bytes 0 and 1, and the count
    // can run ahead of the writes really made.
    while (cut < order.size() && image[std::size_t(order[cut].first)] == order[cut].second)
        ++cut;
    // Only the bytes of that run are laid over the old image. Comparing the whole then catches a
    // byte stored out of turn or at an address outside the list. An image with three whole
    // channels written matches from 16 + 3 * 8 = 40 bytes on.
    for (std::size_t j = 0; j < cut; ++j)
        expected[std::size_t(order[j].first)] = order[j].second;
    return image == expected ? int(cut) : -1;
}

class ChanprogCli : public ::testing::Test {
protected:
    // Fills the largest table, channels 000 to 199, so that a write lasts long enough to be
    // interrupted.
    void SetUp() override { dir.write("full.txt", table_of(200)); }
    // Passes data, cache and trace locations inside the test's own folder and no HOME, so the
    // user's own settings play no part.
    std::vector<std::string> env() const
    {
        return {"PATH=/usr/bin:/bin", "XDG_DATA_HOME=" + dir.path() + "/data",
                "XDG_CACHE_HOME=" + dir.path() + "/cache", "CHANPROG_SIM_TRACE=" + dir.path() + "/trace.vcd"};
    }
    std::vector<std::uint8_t> bytes(const std::string& name) const
    {
        const std::string text = dir.read(name);
        // Converted to unsigned bytes, so that values from 80h up compare equal to those in the
        // blocks and images.
        return {text.begin(), text.end()};
    }
    // Names come back relative to the test's folder, the form bytes() takes, and in whatever order
    // the folder lists them.
    std::vector<std::string> backups() const
    {
        std::vector<std::string> names;
        const std::string folder = dir.path() + "/data/chanprog/backups";
        // No folder means no backups: the iterator would throw on a path that does not exist.
        if (std::filesystem::exists(folder))
            for (const auto& e : std::filesystem::directory_iterator(folder))
                names.push_back("data/chanprog/backups/" + e.path().filename().string());
        return names;
    }
    // bytes_stored_in for radio.bin and a table of 200 channels.
    int bytes_stored(const pc::sim::Image& before, const std::string& display_byte) const
    {
        return bytes_stored_in(bytes("radio.bin"), before, display_byte, 200);
    }

    fake::TempDir dir;
};

TEST_F(ChanprogCli, KilledInTheMiddleOfAWriteLeavesTheBackupWholeAndTheImageConsistent)
{
    const pc::sim::Image blank = pc::sim::blank_radio(200);
    // The image is laid down first, so that what the backup must equal is known exactly.
    dir.write("radio.bin", std::string(blank.begin(), blank.end()));
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "--delay", "0", "write", "full.txt"}, env(),
                     dir.path());
    // Waiting for the progress line puts the kill inside the write, after 60 channels and long
    // before 200.
    ASSERT_TRUE(cli.wait_for_err("write: 60/200 channels", 60)) << cli.err();
    cli.signal(SIGKILL);
    // wait gives -1 here for a process ended by the signal, in contrast to an exit status of its
    // own.
    EXPECT_EQ(cli.wait(10), -1);
    const std::vector<std::string> kept = backups();
    ASSERT_EQ(kept.size(), 1u) << cli.err();
    EXPECT_EQ(bytes(kept[0]), std::vector<std::uint8_t>(blank.begin(), blank.end()));
    EXPECT_NE(cli.err().find("backup of the radio as it was: " + dir.path() + "/" + kept[0] + "\n"), std::string::npos)
        << cli.err();
    const int stored = bytes_stored(blank, "\x96");
    // 60 channels reported means at least 16 + 480 = 496 bytes stored; fewer than 16 + 1600 = 1616
    // shows that the write was really cut short.
    EXPECT_GE(stored, 16 + 60 * 8);
    EXPECT_LT(stored, 16 + 200 * 8);
}

// kill -9 at moments drawn from fixed seeds during normal writes, all at
// once on radios of their own: a radio left neither as it was nor written is
// always told by the next command on it, with the backup of what it held;
// after a write that completes nothing is said.
TEST(ChanprogCliJournal, AWriteKilledAtAnyMomentIsToldByTheNextCommandWithItsBackup)
{
    constexpr int channels = 10;
    // 16 bytes of information block and 80 of channels, 96 in all.
    constexpr int total = 16 + 8 * channels;
    const pc::sim::Image blank = pc::sim::blank_radio(channels);
    const std::vector<std::uint8_t> before(blank.begin(), blank.end());
    // Each run has its own folder for radio and data, so no run can see another's record of a
    // write. cli is declared after dir and therefore destroyed before it, while its folder still
    // exists.
    struct Run {
        fake::TempDir dir;
        std::unique_ptr<e2e::Running> cli;
        int kill_after_ms = 0;
    };
    // Held by pointer, so that a Run stays at the same address when the vector grows; by_moment
    // below points at them without owning them.
    std::vector<std::unique_ptr<Run>> runs;
    const auto environment = [](const Run& run) {
        return std::vector<std::string>{"PATH=/usr/bin:/bin", "XDG_DATA_HOME=" + run.dir.path() + "/data"};
    };
    // Seed 0 is no draw: that run is killed once it says it has written
    // three channels, so that one radio at least is surely left half written.
    for (const unsigned seed : {0u, 1u, 2u, 3u, 4u, 5u, 6u}) {
        auto run = std::make_unique<Run>();
        run->dir.write("radio.bin", std::string(blank.begin(), blank.end()));
        run->dir.write("t.txt", table_of(channels));
        // The write of 96 bytes at 10 ms each takes about a second.
        std::mt19937 draw(seed);
        // The draw reaches past the second that a write takes, so kills can fall close to its end
        // as well. -1 marks the run that is killed by its progress instead.
        run->kill_after_ms = seed == 0 ? -1 : std::uniform_int_distribution<int>(0, 1100)(draw);
        run->cli = std::make_unique<e2e::Running>(
            std::vector<std::string>{CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "--delay", "0", "write", "t.txt"},
            environment(*run), run->dir.path());
        runs.push_back(std::move(run));
    }
    // All started together, all come to their first byte together.
    ASSERT_TRUE(runs[0]->cli->wait_for_err("backup of the radio as it was: ", 60)) << runs[0]->cli->err();
    // The common zero of the kill moments for seeds 1 to 6.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(runs[0]->cli->wait_for_err("write: 3/10 channels", 60)) << runs[0]->cli->err();
    runs[0]->cli->signal(SIGKILL);
    std::vector<Run*> by_moment;
    for (const auto& run : runs)
        if (run->kill_after_ms >= 0)
            by_moment.push_back(run.get());
    // One thread sends the signals in turn, so they must be in order of time: a late moment placed
    // first would hold up the earlier ones.
    std::sort(by_moment.begin(), by_moment.end(),
              [](const Run* a, const Run* b) { return a->kill_after_ms < b->kill_after_ms; });
    for (Run* run : by_moment) {
        // Returns at once for a moment that has already passed, and that run is then killed
        // without further wait.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(run->kill_after_ms));
        run->cli->signal(SIGKILL);
    }

    int torn = 0;
    std::vector<std::unique_ptr<e2e::Running>> next;
    for (const auto& run : runs) {
        // The first process must be gone before the next command opens the same radio and the same
        // data folder.
        EXPECT_EQ(run->cli->wait(10), -1) << run->cli->err();
        // All the next commands run side by side; next[i] belongs to runs[i] because both are
        // filled in the same order.
        next.push_back(
            std::make_unique<e2e::Running>(std::vector<std::string>{CHANPROG_CLI_PATH, "--port", "sim:radio.bin",
                                                                    "--delay", "0", "backup", "-o", "after.bin"},
                                           environment(*run), run->dir.path()));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = *runs[i];
        SCOPED_TRACE("killed " + std::to_string(run.kill_after_ms) + " ms after the backup");
        // The unfinished write is only reported: the backup command itself must still succeed.
        ASSERT_EQ(next[i]->wait(60), 0) << next[i]->err();
        const std::string text = run.dir.read("radio.bin");
        const std::vector<std::uint8_t> image(text.begin(), text.end());
        // The display byte 96h is what a write of this table leaves at address 2.
        const int stored = bytes_stored_in(image, blank, "\x96", channels);
        ASSERT_GE(stored, 0) << "only whole bytes in the order written";
        if (run.kill_after_ms < 0) {
            EXPECT_TRUE(image != before && stored != total) << "killed after three channels of ten";
        }
        // An untouched image needs its own comparison, because stored is not 0 for it: bytes 0 and
        // 1 match whether written or not.
        if (image == before || stored == total)
            continue;  // killed before the first byte or after the last: either may be told
        ++torn;
        const std::string folder = run.dir.path() + "/data/chanprog/backups";
        ASSERT_TRUE(std::filesystem::exists(folder));
        // Each run made one write into a data folder of its own, so the first entry is its backup.
        // The full path is kept because the message must quote it twice.
        const std::string backup = std::filesystem::directory_iterator(folder)->path().string();
        // read takes a name below the run's folder, so the folder and its slash are cut from the
        // front of the path.
        const std::string kept = run.dir.read("data/chanprog/backups/" + backup.substr(folder.size() + 1));
        EXPECT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.end()), before);
        const std::string& err = next[i]->err();
        EXPECT_NE(err.find("chanprog-cli: the last write to this radio (sim:"), std::string::npos) << err;
        EXPECT_NE(err.find(") did not finish: it began "), std::string::npos) << err;
        EXPECT_NE(err.find("chanprog-cli: its old contents are in " + backup + "; 'chanprog-cli restore " + backup +
                           "' puts them back"),
                  std::string::npos)
            << err;
    }
    // Guards against a loop that skipped every run and so checked no message at all; the run of
    // seed 0 is there to make this hold.
    EXPECT_GE(torn, 1);

    // A write that completes ends it: the next command says nothing.
    const Run& last = *runs.back();
    // Absolute paths, as this call passes no folder to run in. The environment is that of the
    // killed run, so the new write meets the record left there.
    const e2e::Ran done = e2e::spawn({CHANPROG_CLI_PATH, "--port", "sim:" + last.dir.path() + "/radio.bin", "--delay",
                                      "0", "write", last.dir.path() + "/t.txt"},
                                     environment(last));
    ASSERT_EQ(done.status, 0) << done.err;
    const e2e::Ran after = e2e::spawn({CHANPROG_CLI_PATH, "--port", "sim:" + last.dir.path() + "/radio.bin", "--delay",
                                       "0", "backup", "-o", last.dir.path() + "/done.bin"},
                                      environment(last));
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.err.find("did not finish"), std::string::npos) << after.err;
}

TEST_F(ChanprogCli, CtrlCStopsAfterTheCurrentChannelAndSaysWhereTheBackupIs)
{
    // No radio.bin is laid down first: the port starts from a blank radio of 200 channels, the
    // state the last check compares with.
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "--delay", "0", "write", "full.txt"}, env(),
                     dir.path());
    ASSERT_TRUE(cli.wait_for_err("write: 20/200 channels", 60)) << cli.err();
    cli.signal(SIGINT);
    // Status 1, not the -1 of a killed process: the program takes the signal and ends by itself.
    EXPECT_EQ(cli.wait(20), 1) << cli.err();
    const std::string& err = cli.err();
    const std::size_t at = err.find("chanprog-cli: stopped after ");
    ASSERT_NE(at, std::string::npos) << err;
    // 28 is the length of the text searched for, so the number starts there, and stoi stops at the
    // blank after it.
    const int done = std::stoi(err.substr(at + 28));
    EXPECT_NE(err.find(" of 200 channels: the rest of the radio is as it was, and it was not restarted\n"),
              std::string::npos)
        << err;
    const std::vector<std::string> kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(err.find("the radio as it was before is kept in " + dir.path() + "/" + kept[0]), std::string::npos)
        << err;
    EXPECT_EQ(err.find("Resetting Radio"), std::string::npos);
    // Ties the message to the image: with 20 channels reported, 16 + 160 = 176 bytes must be
    // stored. A channel broken off in the middle would give a count between two multiples.
    EXPECT_EQ(bytes_stored(pc::sim::blank_radio(200), "\x96"), 16 + 8 * done) << "whole channels only";
}

TEST_F(ChanprogCli, TheBusIsCalibratedByPacetestUnlessADelayIsGiven)
{
    // pacetest, beside chanprog-cli, writes clock.dat into the user's cache folder.
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "backup", "-o", "b.bin"}, env(), dir.path());
    EXPECT_EQ(cli.wait(60), 0) << cli.err();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/cache/chanprog/clock.dat"));
    // The port begins without an image file, so this compares the backup with the file that the
    // run itself created.
    EXPECT_EQ(bytes("b.bin"), bytes("radio.bin"));
}

TEST_F(ChanprogCli, ClockDatGoesToTheCacheFolderNeverToTheCurrentOne)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        const char* report;  // where clock.dat goes, below the test's folder; null: nowhere
    };
    // Absolute and relative folders are tried in both variables; a null report marks the cases in
    // which the program must give up.
    const Case cases[] = {
        {"XDG_CACHE_HOME",
         {"XDG_CACHE_HOME=" + dir.path() + "/xdg", "HOME=" + dir.path() + "/home"},
         "xdg/chanprog/clock.dat"},
        {"a relative XDG_CACHE_HOME is ignored",
         {"XDG_CACHE_HOME=xdg", "HOME=" + dir.path() + "/home"},
         "home/.cache/chanprog/clock.dat"},
        {"HOME alone", {"HOME=" + dir.path() + "/home"}, "home/.cache/chanprog/clock.dat"},
        {"an empty XDG_CACHE_HOME is ignored",
         {"XDG_CACHE_HOME=", "HOME=" + dir.path() + "/home"},
         "home/.cache/chanprog/clock.dat"},
        {"neither absolute", {"XDG_CACHE_HOME=xdg", "HOME=home"}, nullptr},
        {"neither set", {}, nullptr},
    };
    for (const Case& c : cases) {
        // Both folders are cleared before each case, or a clock.dat left by the last one would
        // satisfy the next.
        fs::remove_all(dir.path() + "/xdg");
        fs::remove_all(dir.path() + "/home");
        // Built by hand instead of with env(), which would set XDG_CACHE_HOME in each case.
        std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "XDG_DATA_HOME=" + dir.path() + "/data"};
        environment.insert(environment.end(), c.settings.begin(), c.settings.end());
        e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "backup", "-o", "b.bin"}, environment,
                         dir.path());
        const int status = cli.wait(60);
        // The run's current folder is the test's folder, so a relative setting taken at its word
        // would show up as one of these three files.
        EXPECT_FALSE(fs::exists(dir.path() + "/clock.dat")) << c.what;
        EXPECT_FALSE(fs::exists(dir.path() + "/xdg/clock.dat")) << c.what;
        EXPECT_FALSE(fs::exists(dir.path() + "/home/clock.dat")) << c.what;
        if (c.report) {
            EXPECT_EQ(status, 0) << c.what << "\n" << cli.err();
            EXPECT_TRUE(fs::exists(dir.path() + "/" + c.report)) << c.what;
            // The folder that holds clock.dat must be open to its owner alone, mode 0700. The mask
            // drops the bits beyond the nine for reading, writing and executing.
            const fs::perms made = fs::status(fs::path(dir.path() + "/" + c.report).parent_path()).permissions();
            EXPECT_EQ(made & fs::perms::all, fs::perms::owner_all) << c.what;
        } else {
            EXPECT_EQ(status, 1) << c.what;
            EXPECT_EQ(cli.err(), "chanprog-cli: no folder for clock.dat: neither XDG_CACHE_HOME nor HOME is an "
                                 "absolute path; --delay N gives the bus's pause instead\n")
                << c.what;
            // Giving up must come before any folder is made, even one named by a relative setting.
            EXPECT_FALSE(fs::exists(dir.path() + "/xdg")) << c.what;
            EXPECT_FALSE(fs::exists(dir.path() + "/home")) << c.what;
        }
    }
}

TEST_F(ChanprogCli, AFolderForClockDatThatCannotBeMadeIsSaid)
{
    // A plain file under the folder's name makes creating cache/chanprog fail, without depending
    // on permissions that root would pass over.
    dir.write("cache", "a file where the folder would be");
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "backup", "-o", "b.bin"}, env(), dir.path());
    EXPECT_EQ(cli.wait(60), 1);
    EXPECT_EQ(cli.err(), "chanprog-cli: cannot make the folder " + dir.path() +
                             "/cache/chanprog for clock.dat; --delay N gives the bus's pause instead\n");
    // The error comes before the radio is saved, so no output file is left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/b.bin"));
}

TEST_F(ChanprogCli, AFastWriteAtAStandardModePaceKeepsEveryBusLimit)
{
    // 40000 passes of the pause's loop take 10 us or more on any machine
    // this runs on; a calibration on a machine busy with other tests may
    // come out short.
    dir.write("ten.txt", table_of(10));
    e2e::Running cli({CHANPROG_CLI_PATH, "--port", "sim:radio.bin,channels=10", "--delay", "40000", "write", "--fast",
                      "--no-backup", "ten.txt"},
                     env(), dir.path());
    EXPECT_EQ(cli.wait(60), 0) << cli.err();
    const std::string trace = dir.read("trace.vcd");
    const std::size_t report = trace.find("lpt1 bus timing since start");
    // Without this check a trace lacking the report would pass a bad start to substr.
    ASSERT_NE(report, std::string::npos) << trace.substr(0, 400);
    // Cut at the report's own $end, so that counts elsewhere in the trace are not taken in.
    const std::string lines = trace.substr(report, trace.find("$end", report) - report);
    int limits = 0;
    for (std::size_t at = lines.find(" violations "); at != std::string::npos;
         at = lines.find(" violations ", at + 1)) {
        ++limits;
        // 12 is the length of " violations " with both blanks, so the parse starts at the number;
        // stoull throws if none stands there.
        EXPECT_EQ(std::stoull(lines.substr(at + 12)), 0u) << lines;
    }
    // The loop alone would pass on a report with no such lines; the count proves that all eight
    // limits were looked at.
    EXPECT_EQ(limits, 8) << lines;
    const pc::sim::Image ten = pc::sim::blank_radio(10);
    const std::vector<std::uint8_t> image = bytes("radio.bin");
    for (int i = 0; i < 10; ++i) {
        // Checks each record at its own address, since the timing report says nothing of where the
        // bytes went.
        const auto& want = worked_example(i % 4, i).block;
        EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + calc_addr(i), image.begin() + calc_addr(i) + 8),
                  std::vector<std::uint8_t>(want.begin(), want.end()))
            << i;
    }
    EXPECT_EQ(image[2], 0x96);
    // Byte 2 takes the new display value while byte 7 of the same block must keep what a blank
    // ten-channel radio holds.
    EXPECT_EQ(image[7], ten[7]);
}

TEST_F(ChanprogCli, NamesAndFieldsThatWouldDriveTheTerminalAreEscaped)
{
    using fake::hostile;
    using fake::hostile_shown;
    // A CSV file holds no control byte: its field keeps the rest.
    const std::string field = hostile.substr(hostile.find('\x9b'));
    // The escaped text is cut at the written-out \x9b, the same place as the raw one, so the two
    // stay a pair.
    const std::string field_shown = hostile_shown.substr(hostile_shown.find("\\x9b"));
    dir.write(hostile + ".csv", "Location,Frequency\n0,146.520000\n" + field + ",146.540000\n");
    dir.write("header.csv", "Location,Frequency\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        // The texts are pieces to be found, not the whole output.
        std::vector<std::string> said;  // on the standard error, in order
    };
    const Case cases[] = {
        {"a CSV file that is not there",
         {"convert", "missing " + hostile + ".csv", "out.txt"},
         1,
         {"chanprog-cli: missing " + hostile_shown + ".csv: File Not Found or Cannot Open File\n"}},
        {"a skipped Location and both names",
         {"convert", hostile + ".csv", hostile + ".txt"},
         0,
         {"chanprog-cli: " + hostile_shown + ".csv: line 3: Location " + field_shown + " skipped: Bad Location\n",
          "chanprog-cli: converted 1 channel from " + hostile_shown + ".csv into " + hostile_shown + ".txt\n"}},
        {"an unknown command", {hostile}, 2, {"chanprog-cli: unknown command '" + hostile_shown + "'\n"}},
        {"a port setting", {"--port", hostile, "info"}, 2, {"not '" + hostile_shown + "'\n"}},
        {"a diff's names",
         {"diff", hostile + ".csv", "header.csv"},
         1,
         {"chanprog-cli: 1 difference between " + hostile_shown + ".csv and header.csv; 1 row of " + hostile_shown +
          ".csv was skipped\n"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {CHANPROG_CLI_PATH};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        e2e::Running cli(argv, env(), dir.path());
        EXPECT_EQ(cli.wait(60), c.status) << c.what << "\n" << cli.err();
        // -1 means that no raw control byte was found. Both streams are checked, as a name may be
        // echoed on either.
        EXPECT_EQ(fake::first_raw_byte(cli.err()), -1) << c.what << "\n" << cli.err();
        EXPECT_EQ(fake::first_raw_byte(cli.out()), -1) << c.what << "\n" << cli.out();
        std::size_t at = 0;
        for (const std::string& line : c.said) {
            // Each search starts where the last text was found, which enforces the order. After a
            // miss at is npos, and the searches that follow miss too.
            at = cli.err().find(line, at);
            EXPECT_NE(at, std::string::npos) << c.what << ": " << line << "\n" << cli.err();
        }
    }
    // Run apart from the table because its text is on the standard output. header.csv has no rows,
    // so channel 000 is blank on that side and the files differ, hence status 1.
    e2e::Running diff({CHANPROG_CLI_PATH, "diff", "header.csv", hostile + ".csv"}, env(), dir.path());
    EXPECT_EQ(diff.wait(60), 1);
    // rfind from position 0 matches only at the very start, so the difference must be the first
    // thing printed.
    EXPECT_EQ(diff.out().rfind("000: header.csv blank, " + hostile_shown + ".csv 146.5200", 0), 0u) << diff.out();
    EXPECT_EQ(fake::first_raw_byte(diff.out()), -1) << diff.out();
    // The file itself keeps its name.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/" + hostile + ".txt"));
}

TEST_F(ChanprogCli, TwoWritesOnTwoPortsInTheSameSecondKeepTwoWholeBackups)
{
    // Each try starts both writes at once; a try whose backups straddle a
    // second says nothing about names shared, and is made again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A new folder for each try, so backups from an earlier one cannot be counted.
        fake::TempDir run;
        run.write("t.txt", table_of(8));
        // Two radios told apart by their capacity code.
        const std::vector<std::string> env = {"PATH=/usr/bin:/bin", "XDG_DATA_HOME=" + run.path() + "/data",
                                              "CHANPROG_LPT1=sim:ten.bin,channels=10",
                                              "CHANPROG_LPT2=sim:fifty.bin,channels=50"};
        // Both commands share one data folder, which is what lets their backup names collide; both
        // are started before either is waited for.
        e2e::Running one({CHANPROG_CLI_PATH, "--port", "LPT1", "--delay", "0", "write", "--fast", "t.txt"}, env,
                         run.path());
        e2e::Running two({CHANPROG_CLI_PATH, "--port", "LPT2", "--delay", "0", "write", "--fast", "t.txt"}, env,
                         run.path());
        ASSERT_EQ(one.wait(60), 0) << one.err();
        ASSERT_EQ(two.wait(60), 0) << two.err();
        const auto printed = [](const std::string& err) {
            const std::string lead = "chanprog-cli: backup of the radio as it was: ";
            const std::size_t at = err.find(lead);
            // Takes the path from the end of the lead to the line's end, or nothing if the line
            // was not printed, so that the caller can fail with the whole output.
            return at == std::string::npos ? std::string()
                                           : err.substr(at + lead.size(), err.find('\n', at) - at - lead.size());
        };
        const std::string first = printed(one.err()), second = printed(two.err());
        ASSERT_FALSE(first.empty()) << one.err();
        ASSERT_FALSE(second.empty()) << two.err();
        const std::string folder = run.path() + "/data/chanprog/backups/";
        // The first 15 characters of the file name, which two backups of the same second have in
        // common.
        const auto stamp = [&](const std::string& path) { return path.substr(folder.size(), 15); };
        if (stamp(first) != stamp(second))
            continue;
        EXPECT_NE(first, second);
        std::vector<std::string> kept;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            kept.push_back(e.path().filename().string());
        std::sort(kept.begin(), kept.end());
        // In sorted order "-2.bin" comes before ".bin", because the hyphen is 2Dh and the dot 2Eh.
        // Either write may get either name.
        EXPECT_EQ(kept, (std::vector<std::string>{stamp(first) + "-2.bin", stamp(first) + ".bin"}));
        const auto file = [&](const std::string& path) {
            const std::string text = run.read(path.substr(run.path().size() + 1));
            return std::vector<std::uint8_t>(text.begin(), text.end());
        };
        const pc::sim::Image ten = pc::sim::blank_radio(10), fifty = pc::sim::blank_radio(50);
        // Each printed path must lead to that command's own radio. The capacities differ, so
        // swapped or mixed backups would show here.
        EXPECT_EQ(file(first), std::vector<std::uint8_t>(ten.begin(), ten.end())) << first;
        EXPECT_EQ(file(second), std::vector<std::uint8_t>(fifty.begin(), fifty.end())) << second;
        // One try in the same second settles it; the failure below is reached only if the loop
        // runs out.
        return;
    }
    FAIL() << "no two backups in the same second in five tries";
}

TEST_F(ChanprogCli, HelpAndUsageErrorsNeedNoPort)
{
    const e2e::Ran help = e2e::spawn({CHANPROG_CLI_PATH, "--help"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: chanprog-cli"), std::string::npos);
    // The missing file name must be found before a port is needed: none is given here, and the
    // status is 2 for wrong usage.
    const e2e::Ran usage = e2e::spawn({CHANPROG_CLI_PATH, "write"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("write needs a file name"), std::string::npos) << usage.err;
}

// A batch over simulated radios: the port's image is a link, pointed at the
// next radio's image between the Enters, as a dealer plugs in the next radio.
struct ChanprogCliBatch : ChanprogCli {
    // Replaces the base's SetUp without calling it, so there is no full.txt here. The table of 120
    // channels fits the first two radios and not the third, which has 50.
    void SetUp() override
    {
        dir.write("t120.txt", table_of(120));
        // The first element names its type, from which the list's type is deduced; the others can
        // then be plain braces.
        for (const auto& [name, channels] : {std::pair{"r1.bin", 200}, {"r2.bin", 200}, {"r3.bin", 50}}) {
            const pc::sim::Image blank = pc::sim::blank_radio(channels);
            dir.write(name, std::string(blank.begin(), blank.end()));
        }
        connect("r1.bin");
    }
    void connect(const std::string& image)
    {
        // The old link must go first, since creating one over an existing name fails. On the first
        // call there is nothing to remove, which is no error.
        std::filesystem::remove(dir.path() + "/radio.bin");
        // The target is a bare name and is resolved from the link's own folder, where the images
        // lie.
        std::filesystem::create_symlink(image, dir.path() + "/radio.bin");
    }
    // Options go between the command and the table's name, which stays last.
    std::vector<std::string> batch(std::vector<std::string> options) const
    {
        std::vector<std::string> argv = {CHANPROG_CLI_PATH, "--port", "sim:radio.bin", "--delay", "0", "batch"};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back("t120.txt");
        return argv;
    }
    // The log as Python's csv module reads it: one line a row, its fields
    // joined by "|".
    std::string log_rows(const std::string& name) const
    {
        // An independent reader checks the quoting too: a comma inside a quoted result stays in
        // one field. The file name is passed as an argument, so it needs no quoting within the
        // script.
        const e2e::Ran python =
            e2e::spawn({"python3", "-c",
                        "import csv, sys\nfor row in csv.reader(open(sys.argv[1], newline='')): print('|'.join(row))",
                        dir.path() + "/" + name},
                       {"PATH=/usr/bin:/bin"});
        EXPECT_EQ(python.status, 0) << python.err;
        return python.out;
    }
};

TEST_F(ChanprogCliBatch, ThreeRadiosDrivenThroughAPipeTwoWrittenOneRefused)
{
    // The last argument goes with the use of send below: this run's input is typed by the test.
    e2e::Running cli(batch({"--log", "log.csv"}), env(), dir.path(), true);
    // Radio 1 is already connected by SetUp, so the list starts with the second: n = 2 takes
    // next[0] and n = 3 takes next[1].
    const char* const next[] = {"r2.bin", "r3.bin"};
    for (int n = 1; n <= 3; ++n) {
        // The prompt for radio n shows that the one before is finished, so the link can be moved
        // without pulling an image from under a write.
        ASSERT_TRUE(cli.wait_for_err("Connect radio " + std::to_string(n) + " and press Enter (q to finish)\n", 60))
            << cli.err();
        if (n > 1)
            connect(next[n - 2]);
        cli.send("\n");
    }
    ASSERT_TRUE(cli.wait_for_err("Connect radio 4 and press Enter (q to finish)\n", 60)) << cli.err();
    cli.send("q\n");
    // One refused radio makes the status of the whole batch 1, although the other two were
    // written.
    EXPECT_EQ(cli.wait(20), 1) << cli.err();
    const std::string& out = cli.out();
    EXPECT_NE(out.find("radio 1: 200 channels written and verified in "), std::string::npos) << out;
    EXPECT_NE(out.find("radio 2: 200 channels written and verified in "), std::string::npos) << out;
    // The table runs from 000 to 119 and the small radio from 000 to 049, so 050 is the first
    // channel that does not fit.
    EXPECT_NE(out.find("radio 3: refused: the table holds channel 050, and this radio has 50 channels\n"),
              std::string::npos)
        << out;
    EXPECT_TRUE(out.ends_with("batch: 3 radios, 2 written and verified, 0 failed, 1 refused\n")) << out;
    const std::vector<std::string> kept = backups();
    // Two, not three: the refused radio is left as it was, and no backup is made of it.
    EXPECT_EQ(kept.size(), 2u);
    const pc::sim::Image small = pc::sim::blank_radio(50);
    EXPECT_EQ(bytes("r3.bin"), std::vector<std::uint8_t>(small.begin(), small.end()));
    for (const char* image : {"r1.bin", "r2.bin"})
        for (int c = 0; c < 120; ++c) {
            const std::vector<std::uint8_t> all = bytes(image);
            const auto& block = worked_example(c % 4, c).block;
            // Checked against the images themselves, so the program's word for "verified" is not
            // all the test relies on.
            EXPECT_TRUE(std::equal(block.begin(), block.end(), all.begin() + calc_addr(c))) << image << " " << c;
        }

    const std::string rows = log_rows("log.csv");
    // The heading and three radios make four lines; the refused radio gets its row as well.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 4) << rows;
    EXPECT_EQ(rows.rfind("time|radio|port|capacity|result|seconds|backup\n", 0), 0u) << rows;
    EXPECT_NE(rows.find("|1|sim:radio.bin|200|written and verified|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|2|sim:radio.bin|200|written and verified|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|3|sim:radio.bin|50|refused: the table holds channel 050, and this radio has 50 channels|"),
              std::string::npos)
        << rows;
}

// A batch from a pipe over a port that holds several radios: all the lines
// come at once, and each radio is still another image.
struct PipeBatch {
    const char* name;
    const char* port;
    // Holds a backslash and an n for each Enter, not line breaks: the shell's printf expands them.
    const char* input;
    int status;
    const char* summary;
};

// Named in the test's name and its messages, not dumped as bytes.
void PrintTo(const PipeBatch& batch, std::ostream* os)
{
    *os << batch.name;
}

// Joins the batch's folder and helpers to a PipeBatch parameter, so one test body serves each of
// the cases below.
struct ChanprogCliPipeBatch : ChanprogCliBatch, ::testing::WithParamInterface<PipeBatch> {};

TEST_P(ChanprogCliPipeBatch, PrintfIntoAPipeDrivesTheRadiosThePortHoldsInTurn)
{
    const PipeBatch& c = GetParam();
    const pc::sim::Image small = pc::sim::blank_radio(50);
    // Single quotes keep the backslashes for printf and the commas of the port in one word. A
    // pipeline's status is that of its last command, here chanprog-cli.
    const std::string argv = std::string("printf '") + c.input + "' | " + CHANPROG_CLI_PATH + " --port '" + c.port +
                             "' --delay 0 batch --log log.csv t120.txt";
    e2e::Running cli({"bash", "-c", argv}, env(), dir.path());
    EXPECT_EQ(cli.wait(90), c.status) << cli.err();
    const std::string& out = cli.out();
    EXPECT_NE(out.find("radio 1: 200 channels written and verified in "), std::string::npos) << out;
    EXPECT_NE(out.find("radio 2: 200 channels written and verified in "), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with(c.summary)) << out;
    EXPECT_EQ(backups().size(), 2u);

    for (const char* image : {"r1.bin", "r2.bin"}) {
        const std::vector<std::uint8_t> all = bytes(image);
        for (int ch = 0; ch < 120; ++ch) {
            const auto& block = worked_example(ch % 4, ch).block;
            EXPECT_TRUE(std::equal(block.begin(), block.end(), all.begin() + calc_addr(ch))) << image << " " << ch;
        }
        // Each image is opened by itself for the verify, by its absolute path, so the result does
        // not depend on the port's chain of radios.
        const e2e::Ran verify = e2e::spawn({CHANPROG_CLI_PATH, "--port", "sim:" + dir.path() + "/" + image, "--delay",
                                            "0", "verify", dir.path() + "/t120.txt"},
                                           env());
        EXPECT_EQ(verify.status, 0) << image << verify.out << verify.err;
    }
    // Holds in both cases: the third radio is either refused or not on the port at all.
    EXPECT_EQ(bytes("r3.bin"), std::vector<std::uint8_t>(small.begin(), small.end()));

    const std::string rows = log_rows("log.csv");
    // The expected status tells the cases apart: 1 goes with the run that has a third radio, 0
    // with the run of two.
    const bool three = c.status == 1;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), three ? 4 : 3) << rows;
    const std::string port = std::string("|") + c.port + "|";
    EXPECT_NE(rows.find("|1" + port + "200|written and verified|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|2" + port + "200|written and verified|"), std::string::npos) << rows;
    // The row must be there with three radios and must be absent with two, so its presence is
    // compared with the flag.
    EXPECT_EQ(rows.find("|3" + port + "50|refused: the table holds channel 050, and this radio has 50 channels|") !=
                  std::string::npos,
              three)
        << rows;
}

// The lambda makes each case's name part of the test's name, so a name may hold only characters
// that GoogleTest accepts there: no blanks or hyphens. Inputs have one Enter for each radio and
// then q.
INSTANTIATE_TEST_SUITE_P(
    ThreeAndTwo, ChanprogCliPipeBatch,
    ::testing::Values(PipeBatch{"ThreeOneTooSmall", "sim:r1.bin,next=r2.bin,next=r3.bin", "\\n\\n\\nq\\n", 1,
                                "batch: 3 radios, 2 written and verified, 0 failed, 1 refused\n"},
                      PipeBatch{"TwoThatFit", "sim:r1.bin,next=r2.bin", "\\n\\nq\\n", 0,
                                "batch: 2 radios, 2 written and verified, 0 failed, 0 refused\n"}),
    [](const ::testing::TestParamInfo<PipeBatch>& named) { return std::string(named.param.name); });

TEST_F(ChanprogCliBatch, CtrlCEndsTheBatchAfterTheRadioUnderWay)
{
    e2e::Running cli(batch({}), env(), dir.path(), true);
    ASSERT_TRUE(cli.wait_for_err("Connect radio 1", 30)) << cli.err();
    cli.send("\n");
    // The signal has to arrive while the radio is being written; at the prompt it would end the
    // batch at once, as the next test shows.
    ASSERT_TRUE(cli.wait_for_err("write: 60/200 channels", 60)) << cli.err();
    cli.signal(SIGINT);
    // Unlike a single write, which stops after the current channel, the batch finishes this radio
    // and its verification. The one radio begun succeeded, so the status is 0.
    EXPECT_EQ(cli.wait(30), 0) << cli.err();
    EXPECT_NE(cli.out().find("radio 1: 200 channels written and verified in "), std::string::npos) << cli.out();
    EXPECT_TRUE(cli.out().ends_with("batch: 1 radio, 1 written and verified, 0 failed, 0 refused; ended by a signal\n"))
        << cli.out();
    EXPECT_EQ(cli.err().find("Connect radio 2"), std::string::npos) << cli.err();
    EXPECT_NE(cli.err().find("read: 200/200 channels"), std::string::npos) << "verified";
}

TEST_F(ChanprogCliBatch, CtrlCWhileItWaitsForARadioEndsIt)
{
    e2e::Running cli(batch({}), env(), dir.path(), true);
    ASSERT_TRUE(cli.wait_for_err("Connect radio 1", 30)) << cli.err();
    cli.signal(SIGINT);
    // No radio was written, and the status is 1, in contrast to the 0 of a batch whose radio was
    // completed.
    EXPECT_EQ(cli.wait(10), 1) << cli.err();
    // Compared as a whole: the summary is the only output, so no radio line was printed for the
    // one never started.
    EXPECT_EQ(cli.out(), "batch: 0 radios, 0 written and verified, 0 failed, 0 refused; ended by a signal\n");
    const pc::sim::Image blank = pc::sim::blank_radio(200);
    // r1.bin was connected during the wait, and its bytes must still be those laid down by SetUp.
    EXPECT_EQ(bytes("r1.bin"), std::vector<std::uint8_t>(blank.begin(), blank.end()));
}

}  // namespace
