// The main window's keys that edit the table as a whole, run on the fake PC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_app.h"
#include "app/table_keys.h"
#include "channel/channel.h"
#include "files/table_file.h"
#include "platform/dos/file.h"
#include "tests/app/shell_fixture.h"
#include "tests/channel/rows.h"
#include "tests/support/fake_pc.h"
#include "tests/support/in_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typing.h"
#include "tests/tui/screen_fixture.h"
#include "tui/dialog.h"
#include "tui/init.h"
#include "tui/keys.h"

namespace {

using channel_test::blank_row;

// A key code holds the scan code in its high byte and the character in its low byte, so 0x1579 is
// the Y key with 'y' (0x79), and 0x316E below is N with 'n' (0x6E).
constexpr std::uint16_t key_y = 0x1579;
constexpr std::uint16_t key_n = 0x316E;
const char unsaved_question[] = "Channel Table Not Saved.  Are You Sure?";
constexpr int first_list_row = 3;
constexpr int text_col = 3;

// The row text of channel n in use. A row that an edit moves is expected under its new number:
// 147.0000 put at 2 is looked for as in_use(3, ...) once an Ins has pushed it down.
std::string in_use(int n, const char* frequency)
{
    return channel_test::row(n, frequency, 1, " 00.0000", 1, 1, 1);
}

// Fills a channel directly in the table, not through a key, so the row belongs to the state the
// run starts from. Call it after start() and before run_app().
void put(int n, const char* frequency)
{
    std::snprintf(channel_list[n], channel_row_length + 1, "%s", in_use(n, frequency).c_str());
}

// Queues the keys and returns the script that run_app() then plays. Its snapshots are indexed by
// key: s.snapshots.at(3) is the screen that waited for the fourth key, so it shows what the first
// three did.
fake::Script& start(std::vector<std::uint16_t> keys)
{
    return shell_test::main_window(std::move(keys));
}

// The snapshots that show text anywhere.
int showing(const fake::Script& s, const std::string& text)
{
    int n = 0;
    for (const fake::Snapshot& shot : s.snapshots)
        for (int y = 0; y < screen_rows; ++y)
            if (shot.row(y).find(text) != std::string::npos) {
                // One hit is enough for a snapshot, so the result counts the keys awaited while
                // the text was up, not its occurrences. A question asked twice and answered each
                // time with one key gives 2.
                ++n;
                break;
            }
    return n;
}

std::string listed(const fake::Snapshot& shot, int line)
{
    return shot.row(first_list_row + line).substr(text_col, channel_row_length);
}

TEST(TableKeys, InsMakesRoomAndCtrlZTakesItBackToTheSavedTable)
{
    fake::Script& s = start({key_down, key_down, key_ins, ctrl_letter_key('Z'), key_alt_x});
    put(0, "145.0000");
    put(1, "146.0000");
    put(2, "147.0000");
    run_app(nullptr, false);
    // After Ins the list shows the blank channel at the selection.
    EXPECT_EQ(listed(s.snapshots.at(3), 2), blank_row(2));
    EXPECT_EQ(listed(s.snapshots.at(3), 3), in_use(3, "147.0000"));
    // Undone, the table is the one it started with and saved: Alt-X asks nothing.
    EXPECT_EQ(std::string(channel_list[2]), in_use(2, "147.0000"));
    EXPECT_EQ(std::string(channel_list[3]), blank_row(3));
    EXPECT_EQ(showing(s, unsaved_question), 0);
    EXPECT_EQ(s.snapshots.size(), 5u);
}

// 199 is the last channel, so an insert would push its row off the end of the table. Enter closes
// the message, and Alt-X then asks nothing as no edit was made.
TEST(TableKeys, InsWhileChannel199IsInUseSaysSoAndChangesNothing)
{
    fake::Script& s = start({key_ins, key_enter, key_alt_x});
    put(0, "145.0000");
    put(199, "146.0000");
    run_app(nullptr, false);
    EXPECT_EQ(showing(s, "Channel 199 Is In Use"), 1);
    EXPECT_EQ(std::string(channel_list[0]), in_use(0, "145.0000"));
    EXPECT_EQ(std::string(channel_list[1]), blank_row(1));
    EXPECT_EQ(is_saved, 1);
}

TEST(TableKeys, PasteOverAChannelInUseAsksFirst)
{
    const unsigned ctrl_v = ctrl_letter_key('V');
    // Copies 000 and goes to 001, where the first paste is refused with N and the second confirmed
    // with Y; the last paste goes to 002.
    fake::Script& s = start({key_ctrl_ins, key_down, ctrl_v, key_n, ctrl_v, key_y, key_down, ctrl_v, key_alt_x, key_y});
    put(0, "145.0000");
    put(1, "146.0000");
    run_app(nullptr, false);
    EXPECT_EQ(showing(s, "Replace Channel 001?"), 2);
    EXPECT_EQ(std::string(channel_list[1]), in_use(1, "145.0000"));
    // The blank channel 002 takes it without a question.
    EXPECT_EQ(std::string(channel_list[2]), in_use(2, "145.0000"));
    EXPECT_EQ(showing(s, "Replace Channel 002?"), 0);
    EXPECT_EQ(showing(s, unsaved_question), 1);
}

// Shift-Ins is Ins to the BIOS: the shift flags it was typed with tell it.
TEST(TableKeys, ShiftInsPastesAndAsksOverAChannelInUse)
{
    fake::Script& s = start({key_ctrl_ins, key_down, key_grey_ins, key_n, key_grey_ins, key_y, key_down, key_grey_ins,
                             key_down, key_grey_ins, key_alt_x, key_y});
    // Entry i holds the flags for key i: the Ins at 2 and 4 come with left Shift, the one at 7
    // with right Shift and the one at 9 with none. A key added above needs its entry here.
    s.shift_flags = {shift_flag_ctrl, 0, shift_flag_left, 0, shift_flag_left, 0, 0, shift_flag_right, 0, 0};
    put(0, "145.0000");
    put(1, "146.0000");
    put(3, "147.0000");
    run_app(nullptr, false);
    EXPECT_EQ(showing(s, "Replace Channel 001?"), 2);
    EXPECT_EQ(std::string(channel_list[1]), in_use(1, "145.0000"));
    EXPECT_EQ(std::string(channel_list[2]), in_use(2, "145.0000"));
    EXPECT_EQ(showing(s, "Replace Channel 002?"), 0);
    // The Ins typed after it without Shift inserts, as ever.
    EXPECT_EQ(std::string(channel_list[3]), blank_row(3));
    EXPECT_EQ(std::string(channel_list[4]), in_use(4, "147.0000"));
    EXPECT_EQ(showing(s, unsaved_question), 1);
}

// Either Shift flag is enough for a paste, even with Ctrl down too; Ctrl or Alt without Shift
// leaves Ins an insert. Both Ins codes go through the eight flag values, which makes 16 runs.
TEST(TableKeys, InsPastesWithEitherShiftFlagAndInsertsWithAnyOther)
{
    struct FlagCase {
        std::uint8_t flags;
        bool pastes;
    };
    const FlagCase cases[] = {{0x00, false},
                              {shift_flag_right, true},
                              {shift_flag_left, true},
                              {shift_flag_left | shift_flag_right, true},
                              {shift_flag_left | shift_flag_ctrl, true},
                              {shift_flag_ctrl, false},
                              {shift_flag_alt, false},
                              {shift_flag_ctrl | shift_flag_alt, false}};
    for (const FlagCase& c : cases) {
        for (unsigned ins : {key_ins, key_grey_ins}) {
            // Home first: the selection stays where the run before left it.
            fake::Script& s = start({key_home, key_ctrl_ins, key_down, key_down, std::uint16_t(ins), key_alt_x, key_y});
            // Key 4, the Ins under test, is the one that gets the flags. The Ctrl-Ins at index 1
            // copies even with flags of 0, as it has a key code of its own.
            s.shift_flags = {0, 0, 0, 0, c.flags};
            put(0, "145.0000");
            // 002 is blank after an insert and after no action alike. This row tells the two
            // apart, since an insert moves it to 004; a paste fills 002 and leaves it at 003.
            put(3, "147.0000");
            run_app(nullptr, false);
            const std::string flags = std::to_string(c.flags) + " " + std::to_string(ins);
            EXPECT_EQ(std::string(channel_list[2]), c.pastes ? in_use(2, "145.0000") : blank_row(2)) << flags;
            EXPECT_EQ(std::string(channel_list[3]), c.pastes ? in_use(3, "147.0000") : blank_row(3)) << flags;
            EXPECT_EQ(std::string(channel_list[4]), c.pastes ? blank_row(4) : in_use(4, "147.0000")) << flags;
        }
    }
}

TEST(TableKeys, CtrlXBlanksAndCtrlVPutsItBackElsewhere)
{
    fake::Script& s = start({ctrl_letter_key('X'), key_end, ctrl_letter_key('V'), key_alt_x, key_y});
    put(0, "145.0000");
    run_app(nullptr, false);
    EXPECT_EQ(std::string(channel_list[0]), blank_row(0));
    EXPECT_EQ(std::string(channel_list[199]), in_use(199, "145.0000"));
    EXPECT_EQ(showing(s, "Replace Channel"), 0);
    EXPECT_EQ(showing(s, unsaved_question), 1);
}

TEST(TableKeys, CtrlDelAsksOfAChannelInUseThenMovesTheRestUp)
{
    // 147.0000 moves up once for each removal: from 003 to 002 when 000 goes on the Y, then to 001
    // when the blank 001 goes.
    fake::Script& s = start({key_ctrl_del, key_n, key_ctrl_del, key_y, key_down, key_ctrl_del, key_alt_x, key_y});
    put(0, "145.0000");
    put(1, "146.0000");
    put(3, "147.0000");
    run_app(nullptr, false);
    // 000 went on yes; then the blank 001 (146.0000 took 000's place) went without a question.
    EXPECT_EQ(showing(s, "Remove Channel?"), 2);
    EXPECT_EQ(std::string(channel_list[0]), in_use(0, "146.0000"));
    EXPECT_EQ(std::string(channel_list[1]), in_use(1, "147.0000"));
    EXPECT_EQ(std::string(channel_list[2]), blank_row(2));
}

TEST(TableKeys, CtrlUpAndCtrlDownCarryTheSelectionAlong)
{
    fake::Keys k;
    k.press({key_ctrl_up, key_ctrl_down});  // 000 to 001
    for (int i = 0; i < 8; ++i)
        k.press({key_ctrl_down});                                      // to 009, the list scrolls by one
    k.press({key_end, key_ctrl_down, key_ctrl_up, key_alt_x, key_y});  // 199 has no channel below; up to 198
    fake::Script& s = start(k.codes);
    put(0, "145.0000");
    put(199, "146.0000");
    run_app(nullptr, false);
    EXPECT_EQ(std::string(channel_list[9]), in_use(9, "145.0000"));
    EXPECT_EQ(std::string(channel_list[0]), blank_row(0));
    EXPECT_EQ(std::string(channel_list[198]), in_use(198, "146.0000"));
    EXPECT_EQ(std::string(channel_list[199]), blank_row(199));
    // Ctrl-Up on 000 moved nothing; after the moves down the bar is on 009, the last line.
    EXPECT_EQ(listed(s.snapshots.at(1), 0), in_use(0, "145.0000"));
    // Keys 0 to 9 are one Ctrl-Up and nine Ctrl-Downs, so snapshot 10, which waited for End, shows
    // the last of these moves done.
    const fake::Snapshot& moved = s.snapshots.at(10);
    EXPECT_EQ(listed(moved, 8), in_use(9, "145.0000"));
    EXPECT_EQ(moved.cursor_row, first_list_row + 8);
    EXPECT_EQ(listed(s.snapshots.at(12), 8), in_use(199, "146.0000"));  // Ctrl-Down on 199 moved nothing
    // channel_select counts from 1, so 199 means channel 198: the selection went up with its row.
    EXPECT_EQ(channel_select, 199);
}

TEST(TableKeys, CtrlFGoesToTheNextChannelHoldingTheFrequency)
{
    const unsigned ctrl_f = ctrl_letter_key('F');
    fake::Keys k;
    k.press({ctrl_f}).type("146.0000").press({key_enter});  // 000 to 020
    k.press({ctrl_f, key_enter});                           // its own frequency: on to 150
    k.press({ctrl_f, key_enter});                           // and round to 020
    k.press({ctrl_f}).type("147.0000").press({key_enter, key_enter});
    // 145.0025 is on neither step: 145002.5 kHz is 29000.5 steps of 5 and 11600.2 of 12.5. The
    // second Enter closes the message and Esc leaves the prompt, with the selection where it was.
    k.press({ctrl_f}).type("145.0025").press({key_enter, key_enter, key_esc});
    k.press({key_alt_x});
    fake::Script& s = start(k.codes);
    put(20, "146.0000");
    put(150, "146.0000");
    run_app(nullptr, false);
    // Snapshot i is the screen that waited for key i.
    const fake::Snapshot& at_020 = s.snapshots.at(10);
    EXPECT_EQ(listed(at_020, 8), in_use(20, "146.0000"));
    EXPECT_EQ(at_020.cursor_row, first_list_row + 8);
    // The prompt opens with the selected channel's frequency already in it, which is why Ctrl-F
    // and Enter alone go on to the next holder.
    EXPECT_NE(s.snapshots.at(11).row(8).find("146.0000"), std::string::npos) << s.snapshots.at(11).row(8);
    const fake::Snapshot& at_150 = s.snapshots.at(12);
    EXPECT_EQ(listed(at_150, 8), in_use(150, "146.0000"));
    EXPECT_EQ(at_150.cursor_row, first_list_row + 8);
    const fake::Snapshot& round = s.snapshots.at(14);
    // Coming round from 150 the list scrolls up, so 020 now lands on the first line instead of the
    // last.
    EXPECT_EQ(listed(round, 0), in_use(20, "146.0000"));
    EXPECT_EQ(round.cursor_row, first_list_row);
    EXPECT_EQ(showing(s, "Frequency Not Found"), 1);
    EXPECT_EQ(showing(s, "Range: 10.0000-999.9950 in 5/12.5KHz Steps"), 1);
    EXPECT_EQ(channel_select, 21);
    EXPECT_EQ(is_saved, 1);
}

TEST(TableKeys, UndoAndRedoFollowEveryEditAndTheSavedState)
{
    const unsigned ctrl_z = ctrl_letter_key('Z');
    const unsigned ctrl_y = ctrl_letter_key('Y');
    // Blank 000 with Del, move 001 up; undo both, redo one; undo it again:
    // back at the start the table is saved.
    fake::Script& s = start(
        {key_del, key_y, key_down, key_ctrl_up, ctrl_z, ctrl_z, ctrl_z, ctrl_y, key_alt_x, key_n, ctrl_z, key_alt_x});
    put(0, "145.0000");
    put(1, "146.0000");
    run_app(nullptr, false);
    EXPECT_EQ(std::string(channel_list[0]), in_use(0, "145.0000"));
    EXPECT_EQ(std::string(channel_list[1]), in_use(1, "146.0000"));
    // The third Ctrl-Z found no step; the redo blanked 000 again, which Alt-X guarded.
    EXPECT_EQ(listed(s.snapshots.at(7), 0), in_use(0, "145.0000"));
    EXPECT_EQ(listed(s.snapshots.at(8), 0), blank_row(0));
    // Asked at the first Alt-X, where the redone edit differs from the saved table, and not at the
    // second, once Ctrl-Z has undone it.
    EXPECT_EQ(showing(s, unsaved_question), 1);
    EXPECT_EQ(is_saved, 1);
}

TEST(TableKeys, TheClipboardOutlivesNewAndNewIsUndone)
{
    // Copy 000, New from the File menu (after yes to the guard), paste into
    // 005; Alt-X asks, no; undo the paste and New: 000 is back, unsaved.
    const unsigned ctrl_z = ctrl_letter_key('Z');
    fake::Script& s = start({key_ctrl_ins, key_alt_f, key_alt_n, key_y, key_down, key_down, key_down, key_down,
                             key_down, ctrl_letter_key('V'), key_alt_x, key_n, ctrl_z, ctrl_z, key_alt_x, key_y});
    put(0, "145.0000");
    // Makes New ask first. It also means that undoing everything leads back to an unsaved table,
    // so the last Alt-X asks again.
    is_saved = 0;
    run_app(nullptr, false);
    EXPECT_EQ(listed(s.snapshots.at(10), 5), in_use(5, "145.0000"));
    EXPECT_EQ(listed(s.snapshots.at(10), 0), blank_row(0));
    EXPECT_EQ(std::string(channel_list[0]), in_use(0, "145.0000"));
    EXPECT_EQ(std::string(channel_list[5]), blank_row(5));
    // Asked once by New, once by the Alt-X answered with N and once by the last Alt-X.
    EXPECT_EQ(showing(s, unsaved_question), 3);
}

TEST(TableKeys, SaveAsFromTheMenuMarksTheStateThatRedoReturnsTo)
{
    fake::TempDir dir;
    fake::InFolder here(dir.path());
    fake::Keys k;
    k.press({ctrl_letter_key('X'), key_alt_f, shell_test::letter('a')}).type("T.TXT").press({key_enter});
    // Ctrl-Z leaves the state just written, though it returns to the one the run started with, and
    // Ctrl-Y comes back to it; so Alt-X has nothing to ask.
    k.press({ctrl_letter_key('Z'), ctrl_letter_key('Y'), key_alt_x});
    fake::Script& s = start(k.codes);
    put(0, "145.0000");
    put(1, "146.0000");
    run_app(nullptr, false);
    EXPECT_EQ(std::string(channel_list[0]), blank_row(0));
    EXPECT_EQ(showing(s, unsaved_question), 0);
    EXPECT_EQ(is_saved, 1);
}

TEST(TableKeys, ALoadedTableStartsWithNoStepsToUndo)
{
    fake::TempDir dir;
    fake::InFolder here(dir.path());
    fake::Script& s = start({ctrl_letter_key('Z'), key_alt_x});
    put(7, "145.0000");
    dos::File* fp = dos::fopen("T.TXT", "wt");
    ASSERT_TRUE(fp);
    ASSERT_TRUE(print_table(fp));
    new_channel_list();
    put(3, "146.0000");  // what the load replaces, saved: no question
    is_saved = 1;
    run_app("T.TXT", false);
    // Had the load been a step, Ctrl-Z would have blanked 007 and brought 146.0000 back to 003.
    EXPECT_EQ(std::string(channel_list[7]), in_use(7, "145.0000"));
    EXPECT_EQ(std::string(channel_list[3]), blank_row(3));
    EXPECT_EQ(showing(s, unsaved_question), 0);
}

}  // namespace
