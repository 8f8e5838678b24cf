// chanprog with a channel table named on its command line, in a real terminal.
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/e2e/fixture.h"
#include "tests/e2e/spawn.h"

namespace {

using e2e::shown;
using namespace std::chrono_literals;

// Serves both as the file loaded and as the bytes expected back, so the padding and the CRLF ends
// have to be just what the program writes. \xB3 is the vertical line of code page 437.
const std::string table = "LCD Display: Frequency\r\nProtect: No\r\n\r\n"
                          "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n"
                          "  003   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5\r\n";

class ChanprogFiles : public e2e::Terminal {};

// The name is given in another case than the file's, so the load has to find it without regard to
// case. The save has to land in that same file, and the title shows the name in capitals.
TEST_F(ChanprogFiles, LoadsTheNamedFileAndSavesItWithF2)
{
    dir_.write("repeaters.txt", table);
    e2e::Tmux& t = start({CHANPROG_PATH, "Repeaters.TXT"});
    ASSERT_TRUE(t.wait_for("REPEATERS.TXT")) << t.history();
    ASSERT_TRUE(t.wait_for(shown("145.0125  \xB3 -00.6000"))) << t.history();
    EXPECT_NE(t.row(7).find("LCD Display: Frequency"), std::string::npos) << t.row(7);

    // F2 asks even when the file on disk is the one the table was loaded from.
    t.keys({"F2"});
    ASSERT_TRUE(t.wait_for("File Exists.  Overwrite?")) << t.history();
    t.keys({"y"});
    t.wait_quiet();
    // Load and save make a round trip: the 003 row, its negative offset and its tone come back
    // byte for byte.
    EXPECT_EQ(dir_.read("repeaters.txt"), table);

    // Esc and x sent in one write are Alt-X. The table has just been saved, so the program ends
    // without a question.
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// F2 then saves the table as a new file, UNTITLED, made as the user's umask says.
TEST_F(ChanprogFiles, AMissingFileIsReportedAndTheTableStaysUntitled)
{
    ::umask(027);
    e2e::Tmux& t = start({CHANPROG_PATH, "missing.txt"});
    ASSERT_TRUE(t.wait_for("File Not Found or Cannot Open File")) << t.history();
    // Enter closes the message; only then can F2 reach the table.
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.keys({"F2"});
    // No UNTITLED exists yet, so F2 has nothing to ask about and Alt-X can follow at once.
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
    // The first line is 20 characters and CRLF, 22 in all. A new table starts with the Channel
    // display, unlike the Frequency display of the table above.
    EXPECT_EQ(dir_.read("UNTITLED").substr(0, 22), "LCD Display: Channel\r\n");
    // A new file's 0666 less the umask 027 leaves 0640: the owner reads and writes, the group
    // reads, others get nothing.
    EXPECT_EQ(std::filesystem::status(dir_.path() + "/UNTITLED").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// As a new user would: F3, into a folder of tables with the arrow keys,
// one chosen, loaded and named in the title; Save as... to a new name in
// lower case beside it, onto an existing file, onto a folder.
TEST_F(ChanprogFiles, OpenAndSaveAsThroughTheFilePrompt)
{
    std::filesystem::create_directory(dir_.path() + "/Tables");
    dir_.write("Tables/club.tab", table);
    dir_.write("Tables/rep.tab", table);
    // Sub sorts before Tables, which fixes the number of Downs below. It is also the folder that
    // the last Save as is aimed at.
    std::filesystem::create_directory(dir_.path() + "/Sub");
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();

    t.keys({"F3"});
    ASSERT_TRUE(t.wait_for("OPEN FILE")) << t.history();
    ASSERT_TRUE(t.wait_for("Tables\\")) << t.history();
    t.keys({"M-d", "Down", "Down", "Enter"});  // ..\, Sub\, Tables\ .
    ASSERT_TRUE(t.wait_for("rep.tab")) << t.history();
    // Shift-Tab goes back from the folders to the files, and Right passes club.tab to reach
    // rep.tab.
    t.keys({"BTab", "Right", "Enter"});
    ASSERT_TRUE(t.wait_for("TABLES\\REP.TAB")) << t.history();
    ASSERT_TRUE(t.wait_for(shown("145.0125  \xB3 -00.6000"))) << t.history();

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.keys({"new.tab", "Enter"});
    // \xC4 is the horizontal line of code page 437. With it the match needs the frame to go on
    // right after the name, so a longer name would not do.
    ASSERT_TRUE(t.wait_for(shown("TABLES\\NEW.TAB\xC4"))) << t.history();
    t.wait_quiet();
    // A new file gets its name in capitals though it was typed in lower case, while the folder
    // Tables keeps its own spelling.
    EXPECT_EQ(dir_.read("Tables/NEW.TAB"), table);

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    // The same lower-case name now has to match NEW.TAB on disk, or a second file would be made
    // with no question asked.
    t.keys({"new.tab", "Enter"});
    ASSERT_TRUE(t.wait_for("File Exists.  Overwrite?")) << t.history();
    t.keys({"y"});
    t.wait_quiet();
    EXPECT_EQ(dir_.read("Tables/NEW.TAB"), table);

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    // From Tables this leads up and into Sub, again in another case. A folder cannot be written as
    // a file, so the save has to fail and leave the folder alone.
    t.keys({"..\\sub", "Enter"});
    ASSERT_TRUE(t.wait_for("Cannot Open File For Output")) << t.history();
    t.keys({"Enter"});
    t.wait_quiet();
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() + "/Sub"));
    // The failed save must not rename the table: the title still has the last name that worked.
    // Alt-X below then ends without a question, as nothing is unsaved.
    EXPECT_NE(t.row(1).find("NEW.TAB"), std::string::npos) << t.row(1);

    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// As a new user would: a long path pasted into the name field arrives
// whole; a paste's line break and Esc neither press Enter nor close the
// prompt.
TEST_F(ChanprogFiles, APathPastedIntoTheFilePromptArrivesWholeAndPressesNoKey)
{
    std::string folder;
    // Counting from 10 to 30 keeps the numbers at two digits, so each part is 9 characters with
    // its slash: 21 * 9 = 189, and 10 for PASTED.TAB make the 199 asserted below.
    for (int i = 0; i < 21; ++i)
        folder += "FOLDER" + std::to_string(10 + i) + "/";
    std::filesystem::create_directories(dir_.path() + "/" + folder);
    std::string path = folder;
    std::replace(path.begin(), path.end(), '/', '\\');
    path += "PASTED.TAB";
    ASSERT_EQ(path.size(), 199u);
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.paste(path);
    t.wait_quiet();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("PASTED.TAB")) << t.history();
    t.wait_quiet();
    // The title match above needs only the end of the path. The file lying in the deepest folder
    // shows that no part was lost on the way.
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/" + folder + "PASTED.TAB")) << t.history();

    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    // The literal is split after \x1b because a hex escape takes in every hex digit that follows,
    // and the e of "esc" is one. The line break and the Esc are dropped and the letters around
    // them join up, which gives LINEBREAKESC.TAB.
    t.paste("line\nbreak\x1b"
            "esc.tab");
    t.wait_quiet();
    // Looked at before Enter is pressed: had the line break or the Esc acted as a key, the prompt
    // would be gone by now.
    EXPECT_TRUE(t.wait_for("SAVE FILE AS")) << "the paste closed the prompt\n" << t.history();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("LINEBREAKESC.TAB")) << t.history();
    t.wait_quiet();
    // A bare name goes to the folder of the table saved before, not to the one the program started
    // in.
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/" + folder + "LINEBREAKESC.TAB")) << t.history();

    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// Mouse reports into the name field type nothing: a click on the channel
// list behind the prompt, the wheel there, and the older X10 form, which
// is not asked for.
TEST_F(ChanprogFiles, ClicksBehindTheFilePromptTypeNothingIntoItsName)
{
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.wait_quiet();
    // In the SGR form these are a press (M) and a release (m) of button 0 at column 3, row 23,
    // then the wheel, button 65, at the same place. The X10 form adds 32 to each value: the space
    // is button 0, '7' (55) is column 23 and '#' (35) is row 3. Read as text, it would leave
    // characters in the name.
    t.bytes("\x1b[<0;3;23M\x1b[<0;3;23m\x1b[<65;3;23M\x1b[M 7#");
    t.wait_quiet();
    // The file has to be called exactly CLICK.TAB, so one character left over from the reports
    // would show up in its name.
    t.keys({"c", "l", "i", "c", "k", ".", "t", "a", "b"});
    t.wait_quiet();
    EXPECT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("CLICK.TAB")) << t.history();
    t.wait_quiet();
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/CLICK.TAB")) << t.history();
    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// CHANPROG_DRIVES gives a folder a drive letter. The drive then stands in the prompt's list, and
// entering it shows the files of that folder.
TEST_F(ChanprogFiles, ASecondDriveIsListedAndEntered)
{
    fake::TempDir usb;
    usb.write("stick.tab", table);
    e2e::Tmux& t = start({CHANPROG_PATH}, {"CHANPROG_DRIVES=D=" + usb.path()});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.keys({"F3"});
    ASSERT_TRUE(t.wait_for("D:")) << t.history();
    // The drive comes after the folders, so End reaches it however many folders there are.
    t.keys({"M-d", "End", "Enter"});
    ASSERT_TRUE(t.wait_for("D:\\*.*")) << t.history();
    ASSERT_TRUE(t.wait_for("stick.tab")) << t.history();
    t.keys({"Escape"});
    // The pause lets Esc be read as a key by itself. Run together with the bytes of the next key,
    // it could be taken for the start of a longer sequence.
    t.wait_quiet();
    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

// Ctrl-H and Ctrl-M as a terminal that tells them from Backspace and Enter
// reports them: tmux with extended-keys on and kitty (CSI 104 ; 5 u),
// xterm's modifyOtherKeys (CSI 27 ; 5 ; 109 ~). tmux's send-keys gives C-h
// as Backspace, so the reports go in as bytes.
TEST_F(ChanprogFiles, CtrlHAndCtrlMChooseTheirDrives)
{
    fake::TempDir h;
    h.write("hill.tab", table);
    fake::TempDir m;
    m.write("mast.tab", table);
    e2e::Tmux& t = start({CHANPROG_PATH}, {"CHANPROG_DRIVES=H=" + h.path() + ",M=" + m.path()});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.keys({"F3"});
    ASSERT_TRUE(t.wait_for("OPEN FILE")) << t.history();
    // 104 is the code of h, and the modifier 5 is 1 plus 4 for Ctrl.
    t.bytes("\x1b[104;5u");
    ASSERT_TRUE(t.wait_for("H:\\*.*")) << t.history();
    ASSERT_TRUE(t.wait_for("hill.tab")) << t.history();
    // Here the modifier comes before the key: 5 is Ctrl again and 109 is m. The old code for
    // Ctrl-M is the same byte as Enter, so reducing the report to that byte would act on the
    // prompt instead of changing the drive.
    t.bytes("\x1b[27;5;109~");
    ASSERT_TRUE(t.wait_for("M:\\*.*")) << t.history();
    ASSERT_TRUE(t.wait_for("mast.tab")) << t.history();
    t.wait_quiet();
    EXPECT_TRUE(t.wait_for("OPEN FILE")) << "Ctrl-M pressed Enter\n" << t.history();
    t.keys({"Escape"});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

// The setting has a colon where the equals sign belongs. The program has to end with status 1 and
// name the faulty part in a plain message, without drawing its screen first.
TEST_F(ChanprogFiles, AMalformedDriveSettingIsRefusedBeforeTheScreenIsTaken)
{
    e2e::Tmux& t = start({CHANPROG_PATH}, {"CHANPROG_DRIVES=D:/media/usb"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 1);
    EXPECT_NE(t.history().find("chanprog: CHANPROG_DRIVES: \"D:/media/usb\" is not LETTER=FOLDER"), std::string::npos)
        << t.history();
}

// "--" ends the options: a table may be named like one.
TEST_F(ChanprogFiles, ATableNamedLikeAnOptionOpensAfterTwoDashes)
{
    // In the title the name is in capitals like any other, so "--HELP" there means the argument
    // was taken as a file.
    dir_.write("--help", table);
    e2e::Tmux& t = start({CHANPROG_PATH, "--", "--help"});
    ASSERT_TRUE(t.wait_for("--HELP")) << t.history();
    ASSERT_TRUE(t.wait_for(shown("145.0125  \xB3 -00.6000"))) << t.history();
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

const std::string row_012 = "  012   \xB3 146.5200  \xB3  00.0000 \xB3 None  \xB3 None ";
// The first lines of the table above without its 003 row. So header + row_012 is what table +
// row_012 has to become once channel 003 is blanked.
const std::string header = "LCD Display: Frequency\r\nProtect: No\r\n\r\n"
                           "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";

// A name typed in a folder the prompt was browsed into is read from and
// written to that folder, and the title says where: never the file of that
// name in the folder the program started in.
TEST_F(ChanprogFiles, OpenAndSaveAsInASubfolderUseTheFolderShown)
{
    std::filesystem::create_directories(dir_.path() + "/Customers/Smith");
    dir_.write("Customers/Smith/smith.txt", table);
    // A second smith.txt, in the starting folder, has 146.5200 where the right one has 145.0125.
    // The frequency on the screen tells which of the two was read.
    dir_.write("smith.txt", header + row_012 + "\r\n");
    e2e::Tmux& t = start({CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();

    t.keys({"F3"});
    ASSERT_TRUE(t.wait_for("Customers\\")) << t.history();
    t.keys({"M-d", "Down", "Enter"});  // ..\, Customers\ .
    ASSERT_TRUE(t.wait_for("Smith\\")) << t.history();
    t.keys({"Down", "Enter"});
    ASSERT_TRUE(t.wait_for("smith.txt")) << t.history();  // Customers has no files
    // Inside the prompt Alt-F goes to the name field; on the main screen the same key opens the
    // File menu.
    t.keys({"M-f", "smith.txt", "Enter"});
    ASSERT_TRUE(t.wait_for("CUSTOMERS\\SMITH\\SMITH.TXT")) << t.history();
    ASSERT_TRUE(t.wait_for(shown("145.0125  \xB3 -00.6000"))) << t.history();
    // Every row is searched, since the wrong file's channel would stand at 012 and not where 003
    // is shown.
    for (const std::string& row : t.screen())
        EXPECT_EQ(row.find("146.5200"), std::string::npos) << row;

    // Save as opens on that folder; one level up, a new name goes there.
    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    ASSERT_TRUE(t.wait_for("smith.txt")) << t.history();
    t.keys({"M-d", "Enter"});  // ..\ .
    ASSERT_TRUE(t.wait_for("Smith\\")) << t.history();
    t.keys({"M-f", "jones.txt", "Enter"});
    ASSERT_TRUE(t.wait_for("CUSTOMERS\\JONES.TXT")) << t.history();
    t.wait_quiet();
    EXPECT_EQ(dir_.read("Customers/JONES.TXT"), table);
    // New names are made in capitals, so this is the name a save into the wrong folder would have
    // left.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/JONES.TXT"));
    EXPECT_EQ(dir_.read("smith.txt"), header + row_012 + "\r\n");

    t.keys({"M-x"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

// Opening a pipe for reading normally waits until someone opens it for writing, and nobody does
// here. The program has to turn it down with the message for a missing file; if it waited, the
// message would never come.
TEST_F(ChanprogFiles, APipeNamedOnTheCommandLineIsNotWaitedFor)
{
    ASSERT_EQ(mkfifo((dir_.path() + "/pipe.txt").c_str(), 0600), 0);
    e2e::Tmux& t = start({CHANPROG_PATH, "pipe.txt"});
    ASSERT_TRUE(t.wait_for("File Not Found or Cannot Open File")) << t.history();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("UNTITLED")) << t.history();
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_exit()) << t.history();
}

// The unsaved table has to go to a recovery file beside the original, under a name not yet in use,
// and the program has to say where. Neither the original nor an earlier recovery file may change.
TEST_F(ChanprogFiles, AHangUpOrSigtermKeepsTheUnsavedTable)
{
    struct Way {
        const char* name;
        int signal;
        bool named;         // a file on the command line, else UNTITLED
        const char* kept;   // the recovery file
        const char* taken;  // a file already there, or null
    };
    // A named table is kept under its name in capitals with .SAVE added, an untitled one as
    // UNTITLED.SAVE. When that name is taken, .1 is added to it.
    const Way ways[] = {
        {"hang-up, named file", SIGHUP, true, "REPEATERS.TXT.SAVE", nullptr},
        {"SIGTERM, untitled", SIGTERM, false, "UNTITLED.SAVE", nullptr},
        {"SIGTERM, name taken", SIGTERM, false, "UNTITLED.SAVE.1", "UNTITLED.SAVE"},
    };
    for (const Way& way : ways) {
        // Each way gets a folder of its own, so that a recovery file from one round cannot take
        // the name the next one expects.
        fake::TempDir dir;
        dir.write("repeaters.txt", table + row_012 + "\r\n");
        if (way.taken)
            dir.write(way.taken, "earlier");
        std::vector<std::string> argv = {CHANPROG_PATH};
        if (way.named)
            argv.push_back("repeaters.txt");
        // Started directly and not through start(), because the program has to run in this round's
        // folder.
        tmux_ = std::make_unique<e2e::Tmux>(argv, dir.path());
        e2e::Tmux& t = *tmux_;
        ASSERT_TRUE(t.wait_for(way.named ? "REPEATERS.TXT" : "UNTITLED")) << t.history();
        std::string expected;
        if (way.named) {
            // Three Downs go from 000 to 003, and DC is the Delete key. Blanking 003 leaves 012 as
            // the one channel in use.
            t.keys({"Down", "Down", "Down", "DC"});
            ASSERT_TRUE(t.wait_for("Blank Channel?")) << t.history();
            t.keys({"y"});
            expected = header + row_012 + "\r\n";
        } else {
            // Twelve Downs reach 012. Only the frequency is typed, so the offset and tones of
            // row_012 are those a new channel starts with.
            t.keys(std::vector<std::string>(12, "Down"));
            t.keys({"Enter"});
            ASSERT_TRUE(t.wait_for("Channel Number: 012")) << t.history();
            t.bytes("146.5200");
            t.wait_quiet();
            t.keys({"Enter"});
            ASSERT_TRUE(t.wait_for(shown(row_012))) << t.history();
            // An untitled table has the settings of a new one, Channel and Yes, so the header
            // constant does not fit here.
            expected = "LCD Display: Channel\r\nProtect: Yes\r\n\r\n"
                       "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n" +
                       row_012 + "\r\n";
        }
        t.wait_quiet();
        // Read once, before the first signal, so that the second goes to the same process even
        // while it is ending.
        const int pid = t.pid();
        kill(pid, way.signal);
        if (way.signal == SIGHUP) {
            // The shell passes the terminal's hang-up on while the program
            // is ending.
            std::this_thread::sleep_for(2ms);
            // A second signal must neither cut the recovery file short nor change the exit status;
            // both are checked below.
            kill(pid, SIGHUP);
        }
        ASSERT_TRUE(t.wait_exit()) << way.name << "\n" << t.history();
        // 128 plus the signal number, as shells report it: 129 for SIGHUP, 143 for SIGTERM.
        EXPECT_EQ(t.exit_status(), 128 + way.signal) << way.name;
        EXPECT_EQ(dir.read(way.kept), expected) << way.name;
        // The blanked channel is missing from the recovery file only; the user's own file still
        // has it.
        EXPECT_EQ(dir.read("repeaters.txt"), table + row_012 + "\r\n") << way.name;
        if (way.taken) {
            EXPECT_EQ(dir.read(way.taken), "earlier") << way.name;
        }
        EXPECT_TRUE(
            t.wait_for("chanprog: the unsaved channel table is kept in " + dir.path() + "/" + way.kept, 5s, true))
            << way.name << "\n"
            << t.history();
    }
}

// A yes to "Not Saved" followed by Esc in the prompt of Open, or Save as
// cancelled, loses nothing: Alt-X still asks, and a hang-up keeps the table.
TEST_F(ChanprogFiles, ACancelledOpenOrSaveAsKeepsTheTableGuarded)
{
    dir_.write("repeaters.txt", table + row_012 + "\r\n");
    e2e::Tmux& t = start({CHANPROG_PATH, "repeaters.txt"});
    ASSERT_TRUE(t.wait_for("REPEATERS.TXT")) << t.history();
    t.keys({"Down", "Down", "Down", "DC"});
    ASSERT_TRUE(t.wait_for("Blank Channel?")) << t.history();
    t.keys({"y"});
    ASSERT_TRUE(t.wait_for(shown("  003   \xB3           \xB3"))) << t.history();

    // ASSERT_TRUE returns from the lambda only, so after a failure in here the test itself goes
    // on. Answering n leaves the program running for the next step.
    const auto still_asks = [&](const char* after) {
        t.keys({"M-x"});
        ASSERT_TRUE(t.wait_for("Channel Table Not Saved.  Are You Sure?")) << after << "\n" << t.history();
        t.keys({"n"});
        t.wait_quiet();
    };
    const std::vector<std::string> f3 = {"F3"}, file_open = {"M-f", "o"};
    // The key and the menu are both tried, since each has to leave the table marked unsaved when
    // the prompt is cancelled after the yes.
    for (const std::vector<std::string>* open : {&f3, &file_open}) {
        const char* name = open->front().c_str();
        t.keys(*open);
        ASSERT_TRUE(t.wait_for("Channel Table Not Saved.  Are You Sure?")) << name << "\n" << t.history();
        t.keys({"y"});
        ASSERT_TRUE(t.wait_for("OPEN FILE")) << name << "\n" << t.history();
        t.keys({"Escape"});
        t.wait_quiet();
        still_asks(name);
    }
    t.keys({"M-f", "a"});
    ASSERT_TRUE(t.wait_for("SAVE FILE AS")) << t.history();
    t.keys({"Escape"});
    t.wait_quiet();
    still_asks("Save as");

    // Channel 003 is still blank on the screen, so the cancelled prompts neither loaded the old
    // file again nor undid the change.
    EXPECT_NE(t.row(6).find(shown("  003   \xB3           \xB3")), std::string::npos) << t.row(6);
    const int pid = t.pid();
    // kill() with 0 would signal the test's own process group, and with -1 every process it may
    // reach, so the number is checked first.
    ASSERT_GT(pid, 0) << "still running\n" << t.history();
    kill(pid, SIGHUP);
    std::this_thread::sleep_for(2ms);
    kill(pid, SIGHUP);
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 128 + SIGHUP);
    EXPECT_EQ(dir_.read("REPEATERS.TXT.SAVE"), header + row_012 + "\r\n");
    EXPECT_EQ(dir_.read("repeaters.txt"), table + row_012 + "\r\n");
}

// With nothing unsaved, a hang-up ends the program with the same status but leaves no recovery
// file.
TEST_F(ChanprogFiles, ASavedTableEndsWithoutAFileAtAHangUp)
{
    dir_.write("repeaters.txt", table);
    e2e::Tmux& t = start({CHANPROG_PATH, "repeaters.txt"});
    ASSERT_TRUE(t.wait_for("REPEATERS.TXT")) << t.history();
    t.wait_quiet();
    kill(t.pid(), SIGHUP);
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 128 + SIGHUP);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(e.path().filename().string().find(".SAVE"), std::string::npos) << e.path();
}

// A hang-up in the middle of a radio write lets the write finish, so that
// the radio holds the whole table, and then keeps the unsaved table.
TEST_F(ChanprogFiles, AHangUpDuringARadioWriteLetsItFinishThenKeepsTheTable)
{
    dir_.write("repeaters.txt", table);
    // The simulated radio has 10 channels, 000 to 009, and keeps its contents in a file, so the
    // check at the end can open the same radio again.
    const std::string port = "sim:" + dir_.path() + "/radio.bin,channels=10";
    e2e::Tmux& t = start({CHANPROG_PATH, "repeaters.txt"}, {"CHANPROG_LPT1=" + port});
    ASSERT_TRUE(t.wait_for("REPEATERS.TXT")) << t.history();
    // Nine Downs reach 009, the radio's last channel. A write cut short would miss just this
    // change, which is also what makes the table unsaved.
    t.keys(std::vector<std::string>(9, "Down"));
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("Channel Number: 009")) << t.history();
    t.bytes("146.5200");
    t.wait_quiet();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for(shown("  009   \xB3 146.5200"))) << t.history();

    t.keys({"M-r", "w"});
    // The signal may only go out once the write is under way; sent earlier, it would end the
    // program with the radio untouched.
    ASSERT_TRUE(t.wait_for("Writing Channel", 20s)) << t.history();
    const int pid = t.pid();
    kill(pid, SIGHUP);
    std::this_thread::sleep_for(2ms);
    kill(pid, SIGHUP);
    // The wait is long because the rest of the write has to finish before the program ends.
    ASSERT_TRUE(t.wait_exit(60s)) << t.history();
    EXPECT_EQ(t.exit_status(), 128 + SIGHUP);
    // One comparison covers both promises: the radio's contents have to match the recovery file,
    // so the write went to its end and the whole table was kept.
    const e2e::Ran verify =
        e2e::spawn({CHANPROG_CLI_PATH, "--port", port, "--delay", "0", "verify", dir_.path() + "/REPEATERS.TXT.SAVE"});
    EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
}

// A file size limit (ulimit -f) makes the save fail as a write: the program
// says so and goes on, and no fresh file is left beside the old one.
TEST_F(ChanprogFiles, AFileSizeLimitFailsTheSaveAndTheProgramGoesOn)
{
    std::string big = header;
    // A row is 48 bytes, so 30 of them make 1440. With one blanked, 29 rows still make 1392, over
    // the limit even if the shell counts in blocks of 1024 bytes and not 512.
    for (int n = 0; n < 30; ++n)
        big += "  0" + std::to_string(n / 10) + std::to_string(n % 10) +
               "   \xB3 146.5200  \xB3  00.0000 \xB3 None  \xB3 None \r\n";
    ASSERT_GT(big.size(), 1024u);
    dir_.write("big.txt", big);
    // The program's path is the shell's $0, and exec puts the program in the shell's place with
    // the limit still set. Reading big.txt is not affected, as the limit holds for writing only.
    e2e::Tmux& t = start({"sh", "-c", "ulimit -f 1 && exec \"$0\" big.txt", CHANPROG_PATH});
    ASSERT_TRUE(t.wait_for("BIG.TXT")) << t.history();
    // Blanking 000 gives the table an unsaved change, which the failed save must not lose or mark
    // as saved.
    t.keys({"DC"});
    ASSERT_TRUE(t.wait_for("Blank Channel?")) << t.history();
    t.keys({"y"});
    t.wait_quiet();
    t.keys({"F2"});
    ASSERT_TRUE(t.wait_for("File Exists.  Overwrite?")) << t.history();
    t.keys({"y"});
    // Writing past the limit also raises SIGXFSZ, which by default ends a process, so this message
    // shows that the program outlived it.
    ASSERT_TRUE(t.wait_for("Error Writing File; Not Saved")) << t.history();
    t.keys({"Enter"});
    t.wait_quiet();
    EXPECT_EQ(dir_.read("big.txt"), big);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared. A
    // half-written file left behind would be an extra name here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"big.txt", "clock.dat"}));
    // The save failed, so the table still counts as unsaved and Alt-X has to ask.
    t.bytes("\x1bx");
    ASSERT_TRUE(t.wait_for("Channel Table Not Saved.  Are You Sure?")) << t.history();
    t.keys({"y"});
    ASSERT_TRUE(t.wait_exit()) << t.history();
    EXPECT_EQ(t.exit_status(), 0);
}

}  // namespace
