/*
 * Tests undo and redo over whole-table snapshots. The caller copies the table and is_saved before
 * a command, runs it, and then gives both to follow_command, which compares them with the present
 * state and the kind of command to record a step, mark a save or start afresh. undo_change and
 * redo_change put rows back into channel_list and set is_saved according to whether the state
 * reached is the saved one.
 */
#include "channel/history.h"

#include <string>

#include "tests/channel/table_fixture.h"

namespace {

using channel_test::blank_row;
using table_test::frequency_of;
using table_test::in_use;

class History : public table_test::Table {
protected:
    // A command that changes channel number as the editor does.
    void edit(int number, const char* frequency)
    {
        // The copy and the flag must be taken before the change, as follow_command can see only
        // the state after it.
        const TableRows before = table_copy();
        const std::int16_t saved = is_saved;
        table_test::put(number, frequency);
        is_saved = 0;
        follow_command(h, before, saved, TableUse::edits);
    }
    // A command that writes the table to its file.
    void save()
    {
        const TableRows before = table_copy();
        const std::int16_t saved = is_saved;
        // The table stays the same; the flag at 1 after the command is what tells a completed save
        // from one that wrote nothing.
        is_saved = 1;
        follow_command(h, before, saved, TableUse::saves);
    }
    std::string row(int number) const { return channel_list[number]; }

    TableHistory h;
};

TEST_F(History, UndoPutsBackEachChangeAndRedoDoesItAgain)
{
    edit(0, "145.0000");
    edit(0, "146.0000");
    edit(1, "147.0000");
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(row(1), blank_row(1));
    EXPECT_EQ(row(0), in_use(0, "146.0000"));
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(row(0), in_use(0, "145.0000"));
    ASSERT_TRUE(redo_change(h));
    EXPECT_EQ(row(0), in_use(0, "146.0000"));
    ASSERT_TRUE(redo_change(h));
    EXPECT_EQ(row(1), in_use(1, "147.0000"));
    EXPECT_FALSE(redo_change(h));
    EXPECT_EQ(row(1), in_use(1, "147.0000"));
}

TEST_F(History, UndoPastTheStartChangesNothing)
{
    EXPECT_FALSE(undo_change(h));
    edit(5, "145.0000");
    ASSERT_TRUE(undo_change(h));
    EXPECT_FALSE(undo_change(h));
    EXPECT_EQ(row(5), blank_row(5));
    EXPECT_EQ(is_blank_channel_list(), 1);
}

TEST_F(History, ANewChangeAfterUndoClearsTheStepsUndone)
{
    edit(0, "145.0000");
    edit(0, "146.0000");
    ASSERT_TRUE(undo_change(h));
    edit(1, "147.0000");
    EXPECT_FALSE(redo_change(h));
    EXPECT_EQ(row(0), in_use(0, "145.0000"));
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(row(1), blank_row(1));
    EXPECT_EQ(row(0), in_use(0, "145.0000"));
}

// The states are blank, 145.0000 (saved) and 146.0000. Passing the middle one in either direction
// sets is_saved to 1, and leaving it on either side clears it.
TEST_F(History, UndoingBackToTheSavedStateMakesTheTableSaved)
{
    edit(0, "145.0000");
    save();
    edit(0, "146.0000");
    EXPECT_EQ(is_saved, 0);
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(is_saved, 1);
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(is_saved, 0);
    ASSERT_TRUE(redo_change(h));
    EXPECT_EQ(is_saved, 1);
    ASSERT_TRUE(redo_change(h));
    EXPECT_EQ(is_saved, 0);
}

TEST_F(History, TheStartOfAFreshHistoryIsTheLoadedState)
{
    edit(3, "145.0000");
    EXPECT_EQ(is_saved, 0);
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(History, TheSavedStateIsLostWithTheStepsANewChangeClears)
{
    edit(0, "145.0000");
    edit(0, "146.0000");
    save();
    ASSERT_TRUE(undo_change(h));
    edit(0, "147.0000");
    ASSERT_TRUE(undo_change(h));  // back to 145.0000
    EXPECT_EQ(is_saved, 0);
    ASSERT_TRUE(redo_change(h));
    EXPECT_EQ(is_saved, 0);
}

TEST_F(History, AnEditThatChangesNoValueIsAStepThatUndoMakesSavedAgain)
{
    const TableRows before = table_copy();
    is_saved = 0;  // OK in the editor without a change
    // The rows are equal, but is_saved went from 1 to 0, and that alone makes a step.
    follow_command(h, before, 1, TableUse::edits);
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(History, ACommandThatChangesNothingIsNoStep)
{
    edit(0, "145.0000");
    // Here neither the rows nor the flag differ, so the one undo below goes straight to the edit
    // before.
    follow_command(h, table_copy(), 0, TableUse::edits);
    ASSERT_TRUE(undo_change(h));
    EXPECT_FALSE(undo_change(h));
}

TEST_F(History, KeepsTheLastHundredSteps)
{
    // Makes one edit more than the history holds, so the first step drops out and the undos end at
    // 100.0000, the state after the first edit, and not at the blank row.
    for (int n = 0; n <= int(history_steps); ++n)
        edit(0, frequency_of(n).c_str());
    for (std::size_t n = 0; n < history_steps; ++n)
        ASSERT_TRUE(undo_change(h)) << n;
    EXPECT_FALSE(undo_change(h));
    EXPECT_EQ(row(0), in_use(0, frequency_of(0).c_str()));
    // The loaded state went out of reach with the oldest step.
    EXPECT_EQ(is_saved, 0);
}

// The rows and flag after the load become the new starting point, which counts as saved; the steps
// from before it are gone.
TEST_F(History, ALoadStartsAFreshHistory)
{
    edit(0, "145.0000");
    const TableRows before = table_copy();
    table_test::put(1, "146.0000");
    is_saved = 1;
    follow_command(h, before, 0, TableUse::loads);
    EXPECT_FALSE(undo_change(h));
    edit(1, "147.0000");
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(row(1), in_use(1, "146.0000"));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(History, ACancelledOpenKeepsTheHistory)
{
    edit(0, "145.0000");
    // An unchanged table and flag tell a cancelled open from a load, so the earlier edit can still
    // be undone.
    follow_command(h, table_copy(), 0, TableUse::loads);
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(row(0), blank_row(0));
}

TEST_F(History, NewIsAStepBackToTheTableBefore)
{
    edit(0, "145.0000");
    save();
    const TableRows before = table_copy();
    new_channel_list();
    // The flag is 1 both before and after, so the changed rows alone make this a step, and undoing
    // it returns to the state that was saved.
    follow_command(h, before, 1, TableUse::edits);
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(row(0), in_use(0, "145.0000"));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(History, ASaveThatWritesNothingMarksNoState)
{
    edit(0, "145.0000");
    follow_command(h, table_copy(), 0, TableUse::saves);  // is_saved stayed 0
    edit(0, "146.0000");
    // Returns to the state at which the save was tried; it would read as saved if the attempt
    // alone had marked it.
    ASSERT_TRUE(undo_change(h));
    EXPECT_EQ(is_saved, 0);
}

}  // namespace
