/*
 * Runs the Radio menu's Write on a fake radio and checks the backup of its old contents: that it
 * is exact, that it changes nothing on screen, and that it is missing when the write is refused or
 * backups are off. write_with() prepares the radio and the table, runs one write and returns what
 * is to be compared. Its results are copies, so two runs can be held side by side after their data
 * folders are gone. XDG_DATA_HOME has to be set before the write, as the backups go below it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "platform/pc/machine.h"
#include "screens/radio_menu.h"
#include "tests/radio/channel_rows.h"
#include "tests/radio/radio_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// What one write did: the screens presented, the radio's memory on either side of it and the
// content of each backup file.
struct WriteRun {
    std::vector<std::vector<std::uint8_t>> screens;
    std::vector<std::uint8_t> image_before, image_after;
    std::vector<std::vector<std::uint8_t>> backups;
};

// The Radio menu's Write of four channels, with or without backups, on a radio that is not blank.
WriteRun write_with(int keep_backups, int beyond = -1)
{
    // A value of beyond from 0 up adds a row at that channel; -1 adds none. A channel past the
    // radio's 50 makes the write be refused.
    WriteRun run;
    fake::Script& s = radio_test::start_pc();
    // Set before the write, so that its passing screens are kept too and not just those that wait
    // for a key.
    s.record_presents = true;
    fake::TempDir data;
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    fake::RadioWriter radio{1, 50};
    // Gives the memory some content of its own, so that a backup of a blank radio could not pass
    // as the right one.
    radio.poke(0x400, {0x12, 0x34});
    new_channel_list();
    for (int i = 0; i < 4; ++i)
        radio_test::set_row(i, radio_test::worked_example(i, i).row);
    if (beyond >= 0) {
        radio_test::set_row(beyond, radio_test::worked_example(0, beyond).row);
        s.keys = {0x1C0D};  // the capacity warning waits for a key
    }
    // Taken after the poke and right before the write, so it is what the backup must equal.
    run.image_before = radio.image();
    screen_write_all(keep_backups);
    run.image_after = radio.image();
    for (const fake::Snapshot& p : s.presents)
        run.screens.push_back(p.cells);
    const std::string folder = data.path() + "/chanprog/backups";
    // The folder is missing when no backup was kept, and a directory_iterator on a missing folder
    // would throw.
    if (std::filesystem::exists(folder))
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string text = data.read("chanprog/backups/" + e.path().filename().string());
            run.backups.emplace_back(text.begin(), text.end());
        }
    return run;
}

TEST(ScreenBackup, WriteKeepsTheRadioAsItWasAndShowsExactlyWhatItShowsWithout)
{
    const WriteRun without = write_with(0);
    const WriteRun with = write_with(1);
    EXPECT_TRUE(without.backups.empty());
    ASSERT_EQ(with.backups.size(), 1u);
    EXPECT_EQ(with.backups[0], with.image_before);
    EXPECT_EQ(with.image_after, without.image_after);
    // Equal counts are required first, as the loop uses one index for both lists.
    ASSERT_EQ(with.screens.size(), without.screens.size());
    for (std::size_t i = 0; i < with.screens.size(); ++i)
        ASSERT_EQ(with.screens[i], without.screens[i]) << "screen " << i;
}

TEST(ScreenBackup, ARefusedWriteKeepsNoBackup)
{
    // Channel 120 does not exist on a radio of 50 channels.
    const WriteRun refused = write_with(1, 120);
    EXPECT_TRUE(refused.backups.empty());
    EXPECT_EQ(refused.image_after, refused.image_before);
}

// A write stopped by a key says, when a backup was kept, that the radio's
// old contents are in it, by the name it has in the backup folder.
TEST(ScreenBackup, AStoppedWriteNamesItsBackup)
{
    for (const int keep_backups : {1, 0}) {  // the second keeps none of the first's
        fake::Script& s = radio_test::start_pc({0x1C0D, 0x1C0D});
        fake::TempDir data;
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        fake::RadioWriter radio{1, 10};
        new_channel_list();
        // This key waits in the machine's own queue, where the running write finds it and stops
        // after channel 0. The scripted keys answer the panels that follow.
        pc::machine().key_queue.push_back(0x1E61);
        screen_write_all(keep_backups);

        ASSERT_FALSE(s.snapshots.empty());
        EXPECT_NE(s.snapshots[0].row(10).find("Write Stopped; Channels 000 To 000 Written"), std::string::npos)
            << s.snapshots[0].row(10);
        const std::string folder = data.path() + "/chanprog/backups";
        if (!keep_backups) {
            // Without a backup the stop message stands alone; with one, a second panel names the
            // file.
            EXPECT_EQ(s.snapshots.size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(folder));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(folder));
        const std::string file = std::filesystem::directory_iterator(folder)->path().filename().string();
        ASSERT_EQ(s.snapshots.size(), 2u);
        EXPECT_NE(s.snapshots[1].row(10).find("The Radio's Old Contents Are In The Backup " + file), std::string::npos)
            << s.snapshots[1].row(10);
    }
}

}  // namespace
