// The menus in a real terminal.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tests/e2e/fixture.h"
#include "tests/e2e/spawn.h"

namespace {

using e2e::shown;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// chanprog in a program folder of its own, so that its ARV.CFG is the test's.
class PrinterPortOption : public e2e::Terminal {
protected:
    // Copies the programs into folder (under the test's), returns chanprog's path.
    std::string install(const std::string& folder = "")
    {
        const fs::path bin = fs::path(dir_.path()) / folder;
        fs::create_directories(bin);
        for (const char* program : {CHANPROG_PATH, PACETEST_PATH})
            fs::copy_file(program, bin / fs::path(program).filename());
        return (bin / "chanprog").string();
    }
    // Options, Printer Port, Alt-2, OK; the STATUS box shows it; then Alt-X.
    static void choose_lpt2_and_leave(e2e::Tmux& t)
    {
        t.keys({"M-o"});
        ASSERT_TRUE(t.wait_for("Specify the printer port that the UDL-4 is connected to.")) << t.history();
        t.keys({"Enter"});
        ASSERT_TRUE(t.wait_for("Select the UDL-4 printer port:")) << t.history();
        t.keys({"M-2", "Enter"});
        ASSERT_TRUE(t.wait_for("Printer Port: LPT2")) << t.history();
        t.keys({"M-x"});
        ASSERT_TRUE(t.wait_exit()) << t.history();
        EXPECT_EQ(t.exit_status(), 0);
    }
};

TEST_F(PrinterPortOption, ChosenPortIsShownStoredAndReadAtTheNextStart)
{
    const std::string chanprog = install();
    {
        e2e::Tmux& t = start({chanprog});
        ASSERT_TRUE(t.wait_for("Printer Port: LPT1")) << t.history();
        choose_lpt2_and_leave(t);
    }
    EXPECT_EQ(dir_.read("ARV.CFG"), "Default Printer Port: LPT2\r\n");

    e2e::Tmux& t = start({chanprog});
    EXPECT_TRUE(t.wait_for("Printer Port: LPT2")) << t.history();
    t.keys({"M-x"});
    EXPECT_TRUE(t.wait_exit()) << t.history();
}

// Installed under a prefix: programs in bin/, shared files in share/chanprog/,
// the user's ARV.CFG under XDG_CONFIG_HOME, clock.dat in the current folder.
TEST_F(PrinterPortOption, InstalledStartsFromTheSharedFileAndKeepsTheUsersOwn)
{
    const std::string chanprog = install("prefix/bin");
    fs::create_directories(fs::path(dir_.path()) / "prefix/share/chanprog");
    fs::create_directories(fs::path(dir_.path()) / "work");
    dir_.write("prefix/share/chanprog/ARV.CFG", "Default Printer Port: LPT3\r\n");
    const auto run = [&] {
        tmux_ = std::make_unique<e2e::Tmux>(std::vector<std::string>{chanprog}, dir_.path() + "/work",
                                            std::vector<std::string>{"XDG_CONFIG_HOME=" + dir_.path() + "/config"});
        return tmux_.get();
    };
    {
        e2e::Tmux& t = *run();
        ASSERT_TRUE(t.wait_for("Printer Port: LPT3")) << t.history();
        choose_lpt2_and_leave(t);
    }
    EXPECT_EQ(dir_.read("config/chanprog/ARV.CFG"), "Default Printer Port: LPT2\r\n");
    EXPECT_EQ(dir_.read("prefix/share/chanprog/ARV.CFG"), "Default Printer Port: LPT3\r\n");
    EXPECT_FALSE(fs::exists(dir_.path() + "/prefix/bin/ARV.CFG"));
    EXPECT_NE(dir_.read("work/clock.dat").find("Ratio to the first PC9801"), std::string::npos)
        << "pacetest ran from bin/, its report in the current folder";

    e2e::Tmux& t = *run();
    EXPECT_TRUE(t.wait_for("Printer Port: LPT2")) << t.history();
    t.keys({"M-x"});
    EXPECT_TRUE(t.wait_exit()) << t.history();
}

// A new user's round trip: a table goes into the simulated radio and comes
// back the same after File New.
class RadioMenu : public e2e::Terminal {};

// Waits until no row shows text: a key typed earlier would stop the transfer.
bool wait_gone(e2e::Tmux& t, const std::string& text, std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        bool shown_now = false;
        for (const std::string& r : t.screen())
            shown_now = shown_now || r.find(text) != std::string::npos;
        if (!shown_now)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST_F(RadioMenu, WriteNewReadPower)
{
    const std::string row = "  003   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";
    dir_.write("repeaters.txt", "LCD Display: Frequency\r\nProtect: No\r\n\r\n"
                                "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n" +
                                    row + "\r\n");
    // A 50-channel radio keeps the real-time write and read well inside the
    // test's time on a loaded machine.
    e2e::Tmux& t =
        start({CHANPROG_PATH, "repeaters.txt"}, {"CHANPROG_LPT1=sim:" + dir_.path() + "/radio.bin,channels=50"});
    ASSERT_TRUE(t.wait_for(shown(row))) << t.history();

    t.keys({"M-r", "w"});
    ASSERT_TRUE(t.wait_for("Writing Channel", 10s)) << t.history();
    ASSERT_TRUE(wait_gone(t, "WRITE", 60s)) << t.history();

    t.keys({"M-f", "n"});
    ASSERT_TRUE(t.wait_for(shown("  003   \xB3           \xB3"))) << t.history();

    t.keys({"M-r", "r"});
    ASSERT_TRUE(t.wait_for("Reading Channel", 10s)) << t.history();
    ASSERT_TRUE(wait_gone(t, "READ", 60s)) << t.history();
    EXPECT_TRUE(t.wait_for(shown(row))) << t.history();
    EXPECT_NE(t.row(7).find("LCD Display: Frequency"), std::string::npos) << t.row(7);

    t.keys({"M-r", "p"});
    ASSERT_TRUE(t.wait_for("  This radio has 50 channels.  ", 20s)) << t.history();
    t.keys({"Enter"});
    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_for("Channel Table Not Saved.  Are You Sure?")) << t.history();
    t.keys({"y"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// The three digits that follow text on the screen, -1 when it is not there.
int number_after(e2e::Tmux& t, const std::string& text)
{
    for (const std::string& r : t.screen())
        if (const std::size_t at = r.find(text); at != std::string::npos)
            return std::stoi(r.substr(at + text.size(), 3));
    return -1;
}

// Starts the Radio menu's entry key, presses a key once running shows, and
// returns the last channel that the panel names as "stopped NNN" + rest;
// -1 when no such panel comes.
int stop_with_a_key(e2e::Tmux& t, const std::string& key, const std::string& running, const std::string& stopped,
                    const std::string& rest)
{
    t.keys({"M-r", key});
    if (!t.wait_for(running, 30s))
        return -1;
    t.keys({"Space"});
    if (!t.wait_for(stopped, 10s))
        return -1;
    const int last = number_after(t, stopped);
    char number[4];
    std::snprintf(number, sizeof number, "%03d", last);
    return t.wait_for(stopped + number + rest) ? last : -1;
}

// A key during Write or Read stops it after the channel under way, and a
// panel says how far it got; for Write, in which backup the radio's old
// contents are.
TEST_F(RadioMenu, AKeyStopsWriteOrReadAndSaysHowFar)
{
    const std::string header = "LCD Display: Frequency\r\nProtect: No\r\n\r\n"
                               "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";
    std::string table = header;
    for (int i = 0; i < 200; ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "  %03d   \xB3 146.5200  \xB3  00.0000 \xB3 None  \xB3 None \r\n", i);
        table += row;
    }
    dir_.write("full.txt", table);
    const std::string port = "sim:" + dir_.path() + "/radio.bin";
    const e2e::Ran made = e2e::spawn({CHANPROG_CLI_PATH, "--port", port, "--delay", "0", "info"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string radio_before = dir_.read("radio.bin");
    e2e::Tmux& t =
        start({CHANPROG_PATH, "full.txt"}, {"CHANPROG_LPT1=" + port, "XDG_DATA_HOME=" + dir_.path() + "/data"});
    ASSERT_TRUE(t.wait_for("FULL.TXT")) << t.history();

    const int last_written =
        stop_with_a_key(t, "w", "Writing Channel 005", "Write Stopped; Channels 000 To ", " Written");
    ASSERT_GE(last_written, 5) << t.history();
    EXPECT_LT(last_written, 199);
    for (const std::string& r : t.screen())
        EXPECT_EQ(r.find("Channels Complete"), std::string::npos) << "the dialog is gone";
    t.keys({"Enter"});
    const std::string in_backup = "The Radio's Old Contents Are In The Backup ";
    ASSERT_TRUE(t.wait_for(in_backup)) << t.history();
    std::string backup;
    for (const std::string& r : t.screen())
        if (const std::size_t at = r.find(in_backup); at != std::string::npos)
            backup = r.substr(at + in_backup.size(), r.find(".bin", at) + 4 - at - in_backup.size());
    EXPECT_EQ(dir_.read("data/chanprog/backups/" + backup), radio_before) << backup;
    t.keys({"Enter"});
    t.wait_quiet();

    // The radio holds the table up to the channel named, blank from there on.
    std::string up_to = header;
    for (int i = 0; i <= last_written; ++i)
        up_to += table.substr(header.size() + std::size_t(i) * 48, 48);
    const e2e::Ran read =
        e2e::spawn({CHANPROG_CLI_PATH, "--port", port, "--delay", "0", "read", "-o", dir_.path() + "/radio.txt"});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(dir_.read("radio.txt"), up_to);

    const int last_read =
        stop_with_a_key(t, "r", "Reading Channel 00", "Read Stopped; Channels 000 To ", " Read Into The Table");
    ASSERT_GE(last_read, 0) << t.history();
    EXPECT_LT(last_read, 199);
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for(shown("  000   \xB3 146.5200"))) << t.history();
    t.keys({"End"});
    ASSERT_TRUE(t.wait_for(shown("  199   \xB3           \xB3"))) << t.history();
    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

}  // namespace
