// Open and Save As through the file prompt.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "channel/option_settings.h"
#include "files/file.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/testing.h"
#include "screens/file_commands.h"
#include "tests/files/file_fixture.h"
#include "tests/support/deep_folder.h"
#include "tests/support/in_folder.h"
#include "tests/support/typing.h"
#include "tui/draw.h"
#include "tui/keys.h"

namespace fs = std::filesystem;

namespace {

using namespace files_test;

const std::string overwrite = "File Exists.  Overwrite?";
const std::string field_hints = " F1 Help  Tab Next Field  Shift-Tab Previous Field";

// Adds to the file fixture a hint line to be restored and helpers for scripting the prompt and
// finding it among the recorded screens.
class FilePrompt : public FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        put_text(24, 0, " F1 Help  F2 Save", 0x70, 0);
        // The prompt puts its own hints on this row; the copy shows whether the former ones come
        // back afterwards.
        hints = fake::row(24);
    }
    // Appends to the script, so keys still unread from an earlier call would be used first. Keys
    // for the prompt and for the panels after it go into one sequence.
    void type(const fake::Keys& k) { script->keys.insert(script->keys.end(), k.codes.begin(), k.codes.end()); }
    // The first key wait with the prompt of that title on screen.
    const fake::Snapshot* prompt(const std::string& title) const
    {
        // The title stands on row 2 of the prompt. The result points into script->snapshots, so
        // the tests read it before they run another command.
        for (const fake::Snapshot& s : script->snapshots)
            if (s.row(2).find(title) != std::string::npos)
                return &s;
        // Null tells that the prompt never waited for a key, which one test expects and others
        // rule out.
        return nullptr;
    }
    // Fills channel 12 and sets the options that go into the header, so that a save gives exactly
    // header_channel_no followed by row_012.
    void unsaved_channel_12()
    {
        std::snprintf(channel_list[12], channel_row_length + 1, "%s", row_012.c_str());
        is_saved = 0;
        lcd_display = 1;
        write_protect = 2;  // the header of header_channel_no
    }
    std::string hints;
};

TEST_F(FilePrompt, OpenWalksIntoAFolderAndLoadsTheChosenTable)
{
    fs::create_directory(dir.path() + "/Tables");
    // The two files fill different channels, so the table itself tells which was loaded. The club
    // file comes first in the list, hence the Right key in the script.
    dir.write("Tables/club.tab", header_channel_no + row_000 + "\r\n");
    dir.write("Tables/rep.tab", header_channel_no + row_012 + "\r\n");
    fake::InFolder here(dir.path());
    // Into the directory list, down to Tables\, in; back to the files, right to rep.tab.
    type(fake::Keys().press({key_alt_d, key_down, key_enter, key_shift_tab, key_right, key_enter}));
    // A null name brings up the prompt; a name given here would be opened directly.
    open_file(nullptr);
    const fake::Snapshot* p = prompt("OPEN FILE");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->row(24).substr(0, field_hints.size()), field_hints);
    // The name field, from column 14 of row 3, starts out with the current file name.
    EXPECT_EQ(p->row(3).substr(14, 8), "UNTITLED");
    const std::string chosen = fake::upper(dir.dos("TABLES\\REP.TAB"));
    EXPECT_EQ(filename, chosen);
    // Picking a file out of a list leaves the pattern as it was.
    EXPECT_STREQ(filespec, "*.*");
    EXPECT_EQ(channel_list[12], row_012);
    EXPECT_EQ(channel_list[0], blank_row(0));
    EXPECT_NE(fake::row(1).find("REP.TAB"), std::string::npos);
    EXPECT_EQ(fake::row(24), hints);
    ASSERT_EQ(filename_history.count, 1);
    // The history keeps the file's spelling on disk, rep.tab, under an upper-cased folder, while
    // filename above is upper-cased throughout.
    EXPECT_EQ(filename_history.list[0], fake::upper(dir.dos("TABLES\\")) + "rep.tab");
}

TEST_F(FilePrompt, ThePatternInForceIsKeptForTheNextPrompt)
{
    dir.write("a.txt", "");
    dir.write("b.tab", header_channel_no + row_000 + "\r\n");
    fake::InFolder here(dir.path());
    // Tab leaves the field with the pattern in force, so the list holds b.tab alone and Enter
    // takes it.
    type(fake::Keys().type("*.tab").press({key_tab, key_enter}));
    open_file(nullptr);
    EXPECT_STREQ(filespec, "*.TAB");
    EXPECT_EQ(channel_list[0], row_000);

    type(fake::Keys().press({key_esc}));
    open_file(nullptr);
    // The next prompt starts from the loaded file and lists with its pattern.
    const fake::Snapshot& next = script->snapshots.back();
    // List columns are 15 cells apart, at 10 and 25, and names are padded to 12. With b.tab first
    // and the second place empty, a.txt has been filtered out.
    EXPECT_EQ(next.row(6).substr(10, 12), "b.tab       ");
    EXPECT_EQ(next.row(6).substr(25, 12), std::string(12, ' '));
    // The bold colour marks the file the prompt has chosen, here the one loaded before.
    EXPECT_EQ(next.attr(6, 10), color_data.checkbox_bold_color);
}

TEST_F(FilePrompt, OpenCancelledChangesNothing)
{
    dir.write("a.tab", header_channel_no + row_000 + "\r\n");
    fake::InFolder here(dir.path());
    // The row is set without clearing is_saved, so no question comes up to use the keys meant for
    // the prompt.
    std::snprintf(channel_list[12], channel_row_length + 1, "%s", row_012.c_str());
    type(fake::Keys().press({key_tab, key_esc}));
    open_file(nullptr);
    EXPECT_EQ(channel_list[12], row_012);
    EXPECT_STREQ(filename, "UNTITLED");
    // A cancelled prompt adds nothing to the history.
    EXPECT_EQ(filename_history.count, 0);
    EXPECT_EQ(fake::row(24), hints);
}

TEST_F(FilePrompt, OpenOnAnUnsavedTableAsksBeforeThePromptOpens)
{
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    keys({no});
    open_file(nullptr);
    ASSERT_EQ(panels(), 1u);
    EXPECT_TRUE(shows(panel(0), "Channel Table Not Saved.  Are You Sure?"));
    EXPECT_EQ(prompt("OPEN FILE"), nullptr);
    EXPECT_EQ(channel_list[12], row_012);

    keys({yes, esc});
    open_file(nullptr);
    // The total is one for the refusal, one for the question asked again and one for the prompt's
    // wait for Esc.
    ASSERT_EQ(panels(), 3u);
    EXPECT_TRUE(shows(panel(1), "Channel Table Not Saved.  Are You Sure?"));
    EXPECT_NE(prompt("OPEN FILE"), nullptr);
    // Agreeing to lose the changes does not clear the table by itself; with the prompt cancelled
    // the row and its unsaved mark remain.
    EXPECT_EQ(channel_list[12], row_012);
    EXPECT_EQ(is_saved, 0);
}

TEST_F(FilePrompt, SaveAsANewNameTypedInLowerCaseWritesItUpperCased)
{
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    type(fake::Keys().type("new.tab").press({key_enter}));
    saveas_file();
    const fake::Snapshot* p = prompt("SAVE FILE AS");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->row(24).substr(0, field_hints.size()), field_hints);
    // Seven characters and Enter make eight key waits.
    EXPECT_EQ(panels(), 8u);  // the prompt's keys only: nothing asked
    EXPECT_EQ(filename, fake::upper(dir.dos("NEW.TAB")));
    EXPECT_EQ(dir.read("NEW.TAB"), header_channel_no + row_012 + "\r\n");
    // Needs a host file system that tells case apart; there the typed spelling must not exist
    // beside NEW.TAB.
    EXPECT_FALSE(fs::exists(dir.path() + "/new.tab"));
    EXPECT_NE(fake::row(1).find(fake::upper(dir.dos("NEW.TAB"))), std::string::npos);
    EXPECT_EQ(is_saved, 1);
    EXPECT_EQ(fake::row(24), hints);
}

TEST_F(FilePrompt, SaveAsOntoAnExistingFileAsksFirst)
{
    dir.write("old.tab", "old");
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    // All answers are queued at once: the name and Enter go to the prompt, the last key to the
    // overwrite question.
    type(fake::Keys().type("old.tab").press({key_enter, no}));
    saveas_file();
    EXPECT_TRUE(shows(script->snapshots.back(), overwrite));
    EXPECT_EQ(dir.read("old.tab"), "old");
    // A refused save leaves the current name alone, so a later save does not go to old.tab.
    EXPECT_STREQ(filename, "UNTITLED");
    EXPECT_EQ(is_saved, 0);

    type(fake::Keys().type("old.tab").press({key_enter, yes}));
    saveas_file();
    // The file on disk keeps its own lower-case spelling, though filename says OLD.TAB.
    EXPECT_EQ(dir.read("old.tab"), header_channel_no + row_012 + "\r\n");
    EXPECT_EQ(filename, fake::upper(dir.dos("OLD.TAB")));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(FilePrompt, SaveAsOntoADirectoryCannotOpenItAndLosesNothing)
{
    fs::create_directory(dir.path() + "/Sub");
    dir.write("Sub/keep.tab", "keep");
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    // The name typed as sub is matched to the folder Sub; Esc then closes the error panel.
    type(fake::Keys().type("sub").press({key_enter, esc}));
    saveas_file();
    const fake::Snapshot& last = script->snapshots.back();
    EXPECT_TRUE(shows(last, "Cannot Open File For Output"));
    // All recorded screens are searched, because a question asked and answered earlier would not
    // be on the last one.
    for (const fake::Snapshot& s : script->snapshots)
        EXPECT_FALSE(shows(s, overwrite));
    EXPECT_TRUE(fs::is_directory(dir.path() + "/Sub"));
    EXPECT_EQ(dir.read("Sub/keep.tab"), "keep");
    EXPECT_STREQ(filename, "UNTITLED");
    EXPECT_EQ(is_saved, 0);
}

TEST_F(FilePrompt, SaveAsToANameThatCannotBeHadKeepsTheOldName)
{
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    // The failure comes from the drive, which cannot be reached here, and not from the file name.
    type(fake::Keys().type("q:\\x.tab").press({key_enter, esc}));
    saveas_file();
    EXPECT_TRUE(shows(script->snapshots.back(), "Cannot Open File For Output"));
    EXPECT_STREQ(filename, "UNTITLED");
    // An empty folder shows that the name did not end up as some file in the current folder
    // instead.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The new file is written beside the old one and replaces it only when
// complete: a save that fails keeps the old file whole.
TEST_F(FilePrompt, AFailedSaveAsOverAnExistingFileKeepsItWhole)
{
    // Differs from what the save would write, so a partial or finished overwrite would both show.
    dir.write("old.tab", "old table");
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    type(fake::Keys().type("old.tab").press({key_enter, yes, esc}));
    // Makes a host write fail as on a full disk. It is armed right before the save, after the test
    // has prepared its own files.
    dos::fail_host_call(dos::HostCall::write, 1, ENOSPC);
    saveas_file();
    EXPECT_TRUE(shows(script->snapshots.back(), "Error Writing File; Not Saved"));
    EXPECT_EQ(dir.read("old.tab"), "old table");
    // The table still counts as unsaved, so the next command that would drop it asks first.
    EXPECT_EQ(is_saved, 0);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);  // no fresh file left behind
}

TEST_F(FilePrompt, SaveAsCancelledWritesNothing)
{
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    // The name is complete when Esc comes, so a file in the folder would mean that the prompt had
    // acted on it anyway.
    type(fake::Keys().type("new.tab").press({key_esc}));
    saveas_file();
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_STREQ(filename, "UNTITLED");
    EXPECT_EQ(is_saved, 0);
    EXPECT_EQ(fake::row(24), hints);
}

// The list shows the host's spellings, DUP.TXT, Dup.txt, dup.txt in that
// order: the one chosen is loaded, and F2 writes it and no other.
TEST_F(FilePrompt, OpenTakesTheSpellingChosenAndF2WritesItBack)
{
    const std::string spellings[] = {"DUP.TXT", "Dup.txt", "dup.txt"};
    // Each file fills another channel, 1 for DUP.TXT, 2 for Dup.txt and 3 for dup.txt, so the
    // loaded row identifies the file.
    for (int i = 0; i < 3; ++i)
        dir.write(spellings[i], loose_table(i + 1));
    fake::InFolder here(dir.path());
    // Tab enters the list on DUP.TXT and Right moves on to Dup.txt, the second spelling.
    type(fake::Keys().press({key_tab, key_right, key_enter}));
    open_file(nullptr);
    // Upper-cased, all three spellings give this same name, so filename alone cannot tell which
    // file is in use.
    EXPECT_EQ(filename, fake::upper(dir.dos("DUP.TXT")));
    EXPECT_NE(fake::row(1).find("DUP.TXT"), std::string::npos);
    EXPECT_EQ(channel_list[2], row(2, "145.0000", 1, " 00.0000", 1, 1, 1));
    EXPECT_EQ(channel_list[1], blank_row(1));

    keys({yes});
    save_file();
    EXPECT_TRUE(shows(script->snapshots.back(), overwrite));
    // The files were written in a loose form and a save writes the canonical one, so the form
    // shows which file was rewritten: the second, and not its neighbours.
    EXPECT_EQ(dir.read("DUP.TXT"), loose_table(1));
    EXPECT_EQ(dir.read("Dup.txt"), canonical_table(2));
    EXPECT_EQ(dir.read("dup.txt"), loose_table(3));
}

// A name typed is looked up as typed first; F2 then goes on writing there.
TEST_F(FilePrompt, SaveAsTypedInOneOfSeveralSpellingsWritesThatFile)
{
    dir.write("dup.txt", "lower");
    dir.write("DUP.TXT", "upper");
    fake::InFolder here(dir.path());
    unsaved_channel_12();
    type(fake::Keys().type("dup.txt").press({key_enter, yes}));
    saveas_file();
    // The name shown is exactly that of the other file, yet the typed spelling is the one written,
    // now and on the next save.
    EXPECT_EQ(filename, fake::upper(dir.dos("DUP.TXT")));
    EXPECT_EQ(dir.read("dup.txt"), header_channel_no + row_012 + "\r\n");
    EXPECT_EQ(dir.read("DUP.TXT"), "upper");

    // A second row makes the next save differ from the first, so the check below cannot pass on
    // what was already there.
    std::snprintf(channel_list[0], channel_row_length + 1, "%s", row_000.c_str());
    keys({yes});
    save_file();
    // Rows are written in channel order, 0 before 12, whatever the order they were filled in.
    EXPECT_EQ(dir.read("dup.txt"), header_channel_no + row_000 + "\r\n" + row_012 + "\r\n");
    EXPECT_EQ(dir.read("DUP.TXT"), "upper");
}

// Host paths are as long as the host allows: a file of a 271-byte path is
// opened as typed, listed when the prompt comes back to it, and saved.
TEST_F(FilePrompt, AFileOfALongPathIsTypedListedAndSaved)
{
    // The folder path has 262 characters and "/Deep.tab" adds 9, which gives the 271 asserted
    // below.
    const std::string folder = fake::deep_folder(dir.path(), 262);
    const std::string file = folder + "/Deep.tab";
    ASSERT_EQ(file.size(), 271u);
    // The unnamed stream closes at the end of the statement, so the content is on disk before the
    // file is opened.
    std::ofstream(file, std::ios::binary) << loose_table(7);
    fake::InFolder here(dir.path());
    type(fake::Keys().type(dos::dos_name(file)).press({key_enter}));
    open_file(nullptr);
    EXPECT_EQ(filename, fake::upper(dos::dos_name(file)));
    EXPECT_EQ(channel_list[7], row(7, "145.0000", 1, " 00.0000", 1, 1, 1));

    // The prompt opens on that folder with the file chosen.
    new_channel_list();
    // The table was blanked just above, so a filled channel 7 afterwards must come from this
    // second load.
    type(fake::Keys().press({key_tab, key_enter}));
    open_file(nullptr);
    EXPECT_EQ(channel_list[7], row(7, "145.0000", 1, " 00.0000", 1, 1, 1));
    ASSERT_GE(filename_history.count, 2);
    EXPECT_EQ(filename_history.list[0], fake::upper(dos::dos_name(folder + "/")) + "Deep.tab");

    keys({yes});
    save_file();
    // Binary mode keeps the line ends as written, so the comparison covers them as well.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), canonical_table(7));

    // A new file there is made upper-cased, as DOS names its files.
    type(fake::Keys().type(dos::dos_name(folder + "/new.tab")).press({key_enter}));
    saveas_file();
    // The new file's own name is upper-cased, while the existing folders above it keep their
    // spelling.
    EXPECT_TRUE(fs::exists(folder + "/NEW.TAB"));
    EXPECT_EQ(filename, fake::upper(dos::dos_name(folder + "/NEW.TAB")));
}

}  // namespace
