/*
 * Starts the whole program on the fake PC and checks the first screen, the paths it builds and how
 * it reads ARV.CFG. The keys are queued by fake::boot before the program runs, and the script ends
 * with Alt-X so that it returns. Snapshot 0 is the screen at the first key wait, after the
 * configuration was read, and this is where the loaded port is looked up. The setting printer_port
 * is a global that outlives a run, so a test that depends on its start value assigns it first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "help/help_file.h"
#include "tests/app/shell_fixture.h"
#include "platform/dos/path.h"
#include "tests/support/deep_folder.h"
#include "tests/support/fake_pc.h"
#include "tests/support/in_folder.h"
#include "tests/support/temp_dir.h"
#include "tui/keys.h"

namespace {

// The BIOS code of Alt-X: scan code 2D in the high byte and no character in the low one.
constexpr std::uint16_t alt_x = 0x2D00;

// Runs the program in dir up to its first key wait, then leaves with Alt-X.
fake::Snapshot start_screen(const fake::TempDir& dir, pc::Adapter adapter = pc::Adapter::colour)
{
    fake::Script& s = fake::boot({alt_x}, adapter);
    shell_test::run_program(dir);
    // By now the program has ended, so the farewell text and the cleared console are checked for
    // each test that starts here.
    EXPECT_EQ(s.console_text, "Thank-you for using Kavrel products!\n");
    EXPECT_TRUE(s.console_cleared);
    return s.snapshots.at(0);
}

TEST(Startup, DrawsTheMainScreen)
{
    fake::TempDir dir;
    const fake::Snapshot screen = start_screen(dir);

    EXPECT_EQ(screen.row(0), "  File  Radio  Options  Help" + std::string(52, ' '));
    // The first letters of the four menu titles: "File" starts at 2, "Radio" at 2 + 4 + 2 = 8, and
    // so on.
    for (int x : {2, 8, 15, 24})
        EXPECT_EQ(screen.attr(0, x), 0x71) << x;
    EXPECT_EQ(screen.attr(0, 3), 0x70);
    EXPECT_EQ(screen.row(24), " F1 Help  F2 Save  F3 Open  Del Blank Channel  \x11\xC4\xD9 Edit  Alt-X Exit  F10 Menu" +
                                  std::string(3, ' '));
    EXPECT_EQ(screen.attr(24, 1), 0x71);
    EXPECT_EQ(screen.attr(24, 4), 0x70);

    // Background (below the main window and its shadow), heading box with its
    // circles and texts.
    EXPECT_EQ(screen.ch(14, 3), 0xB0);
    EXPECT_EQ(screen.attr(14, 3), 0x71);
    EXPECT_EQ(screen.ch(15, 17), 0xC9);
    EXPECT_EQ(screen.ch(22, 60), 0xBC);
    EXPECT_EQ(screen.attr(15, 17), 0x1F);
    // The circles sit one cell inside the corners of the heading box, which spans rows 15 to 22
    // and columns 17 to 60.
    for (auto [y, x] : {std::pair{16, 18}, {16, 59}, {21, 18}, {21, 59}})
        EXPECT_EQ(screen.ch(y, x), 9);
    EXPECT_EQ(screen.row(16).substr(26, 26), "EEPROM Programmer Software");
    EXPECT_EQ(screen.row(17).substr(27, 23), "For EEPROM Writer UDL-4");
    EXPECT_EQ(screen.row(19).substr(27, 28), "Version 1.00 (HX 460 series,");
    EXPECT_EQ(screen.row(20).substr(27, 25), " , 570 series ALL Range )");
    EXPECT_EQ(screen.attr(19, 30), 0x1F);

    // STATUS box.
    EXPECT_EQ(screen.row(5).substr(55, 24),
              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4STATUS\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(screen.row(6).substr(55, 24), "\xB3Printer Port: LPT1    \xB3");
    EXPECT_EQ(screen.row(7).substr(55, 24), "\xB3LCD Display: Channel  \xB3");
    EXPECT_EQ(screen.row(8).substr(55, 24), "\xB3Protect: Yes          \xB3");
    EXPECT_EQ(screen.attr(6, 56), 0x70);
    // Values have another colour than their labels. The port starts at column 56 + 14 = 70, after
    // "Printer Port: ", and the protect value at 56 + 9 = 65.
    EXPECT_EQ(screen.attr(6, 70), 0x71);
    EXPECT_EQ(screen.attr(8, 65), 0x71);
}

TEST(Startup, MonochromeBackgroundSwapsTheHighlightNibbles)
{
    fake::TempDir dir;
    const fake::Snapshot screen = start_screen(dir, pc::Adapter::mono);
    EXPECT_EQ(screen.ch(14, 3), 0xB0);
    EXPECT_EQ(screen.attr(14, 3), 0x07);
}

TEST(Startup, ShutdownRestoresTheSavedScreenAndCursor)
{
    fake::TempDir dir;
    fake::Script& s = fake::boot({alt_x});
    shell_test::run_program(dir);
    // Reads the live screen after the program has returned, not the snapshot of the key wait.
    EXPECT_EQ(fake::row(0), std::string(80, ' '));
    EXPECT_EQ(fake::attr(12, 40), 0x07);
    EXPECT_EQ(s.console_text, "Thank-you for using Kavrel products!\n");
}

TEST(Startup, PathsComeFromTheProgramFolder)
{
    fake::TempDir dir;
    start_screen(dir);
    EXPECT_EQ(std::string(program_dir), dir.dos(""));
    EXPECT_EQ(std::string(help_file), dir.dos("ZEDIVIRE.HLP"));
    EXPECT_EQ(std::string(default_dir("ARV.CFG")), dir.dos("ARV.CFG"));
}

TEST(Startup, PrinterPortFromTheConfigurationFile)
{
    struct Case {
        std::string content;
        int port;
        const char* shown;
    };
    // The text before the digit must match in letter case, and the digit must name one of the
    // three ports; what follows it on the line is ignored. The binary case gives its length, 14,
    // because it begins with a zero byte that would otherwise end the string.
    const Case cases[] = {
        {"Default Printer Port: LPT2\r\n", 2, "LPT2"},
        {"Default Printer Port: LPT3\n", 3, "LPT3"},
        {"Default Printer Port: LPT7\r\n", 1, "LPT1"},
        {"Default Printer Port: LPT", 1, "LPT1"},
        {"Default Printer Port: LPT\r\n", 1, "LPT1"},
        {"default printer port: LPT2\r\n", 1, "LPT1"},
        {"", 1, "LPT1"},
        {std::string("\x00\xFF\x1B[2J binary\x01", 14), 1, "LPT1"},
        {"Default Printer Port: LPT2 and more text on the same long line to fill it beyond eighty bytes", 2, "LPT2"},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        dir.write("ARV.CFG", c.content);
        // Without this, the 2 or 3 of an earlier case would still be there.
        printer_port = 1;
        const fake::Snapshot screen = start_screen(dir);
        EXPECT_EQ(printer_port, c.port) << c.content.c_str();
        EXPECT_EQ(screen.row(6).substr(70, 4), c.shown) << c.content.c_str();
    }
}

TEST(Startup, AConfigurationFileThatIsAPipeIsPassedOver)
{
    fake::TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() + "/ARV.CFG").c_str(), 0600), 0);
    // Not the usual 1, so that a reset to the default would be noticed.
    printer_port = 2;
    // If the program did block, the signal would end the test run instead of leaving it hanging.
    alarm(10);  // opening it to read would wait for a writer for ever
    const fake::Snapshot screen = start_screen(dir);
    alarm(0);
    EXPECT_EQ(printer_port, 2);
    EXPECT_EQ(screen.row(6).substr(70, 4), "LPT2");
}

TEST(Startup, ConfigurationFileIsFoundInAnyLetterCase)
{
    fake::TempDir dir;
    dir.write("arv.cfg", "Default Printer Port: LPT3\r\n");
    start_screen(dir);
    EXPECT_EQ(printer_port, 3);
}

// The whole program with its folder given as a DOS name: the STATUS box at
// the first key wait, then Options Printer Port 3 and Alt-X.
std::string port_shown_then_choose_lpt3(const std::string& folder)
{
    // Alt-O opens the Options menu, p picks the printer port panel, Alt-3 and Enter choose LPT3,
    // and Alt-X leaves.
    fake::Script& s = fake::boot({key_alt_o, shell_test::letter('p'), alt_digit_key(3), key_enter, alt_x});
    std::string word = "chanprog";
    char* argv[] = {word.data(), nullptr};
    printer_port = 1;
    run_chanprog(1, argv, folder.c_str(), false);
    EXPECT_EQ(s.next, s.keys.size());
    // Snapshot 0 precedes the choice, so this is the port found at the start and not LPT3.
    return s.snapshots.at(0).row(6).substr(70, 4);
}

// A program folder is as deep as the host allows: ARV.CFG and the help file
// are its own, never cut short to another name nor sought elsewhere.
TEST(Startup, ADeepProgramFolderKeepsItsOwnFiles)
{
    fake::TempDir dir, here;
    // A decoy in the current folder. It names LPT1, so LPT2 on the screen can only come from the
    // program's own file.
    here.write("ARV.CFG", "Default Printer Port: LPT1\r\n");
    fake::InFolder current(here.path());
    // With "/ARV.CFG" added, these folders give paths of 257, 262 and 4008 characters.
    for (const std::size_t length : {249u, 254u, 4000u}) {
        const std::string folder = fake::deep_folder(dir.path(), length);
        ASSERT_EQ(folder.size(), length);
        std::ofstream(folder + "/ARV.CFG", std::ios::binary) << "Default Printer Port: LPT2\r\n";
        EXPECT_EQ(port_shown_then_choose_lpt3(dos::dos_name(folder + "/")), "LPT2") << length;
        EXPECT_EQ(std::string(help_file), dos::dos_name(folder + "/ZEDIVIRE.HLP")) << length;
        std::ifstream cfg(folder + "/ARV.CFG", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cfg), {}), "Default Printer Port: LPT3\r\n") << length;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Saving left no second file, such as one under a shortened name.
        EXPECT_EQ(names, std::vector<std::string>{"ARV.CFG"}) << length;
        EXPECT_EQ(here.read("ARV.CFG"), "Default Printer Port: LPT1\r\n") << length;
        // Clears the tree before the next length is built under the same dir.
        std::filesystem::remove_all(dir.path() + "/" + std::string(200, 'd'));
    }
}

// Deeper than any path the host opens: the program's own files are missing,
// as they would be on DOS, and the current folder's are not taken instead.
TEST(Startup, AProgramFolderBeyondTheHostsLimitHasNoFiles)
{
    fake::TempDir here;
    here.write("ARV.CFG", "Default Printer Port: LPT2\r\n");
    fake::InFolder current(here.path());
    // The folder name alone is already longer than dos::max_path.
    const std::string folder = dos::dos_name("/" + std::string(dos::max_path, 'd') + "/");
    // LPT1 is the value set before the start; LPT2 would mean that the current folder's file was
    // read.
    EXPECT_EQ(port_shown_then_choose_lpt3(folder), "LPT1");
    EXPECT_STREQ(help_file, "");
    // The choice still takes effect for this run, though there is no file to keep it in.
    EXPECT_EQ(printer_port, 3);
    EXPECT_EQ(here.read("ARV.CFG"), "Default Printer Port: LPT2\r\n");
}

}  // namespace
