#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "channel/channel.h"
#include "radio/journal.h"
#include "screens/radio_menu.h"
#include "tests/radio/channel_rows.h"
#include "tests/radio/radio_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::uint16_t enter = 0x1C0D;
// Bytes a 10-channel radio receives before channel 2's in a Write that keeps
// a backup (see tests/cli/journal_test.cpp).
constexpr std::uint64_t before_channel_2 = 128 * 3 + 49 + 96 + 2 * 48;

// The rows of every key wait since the last look, joined.
std::string waits_text(fake::Script& s)
{
    std::string text;
    for (const fake::Snapshot& shot : s.snapshots)
        for (int y = 0; y < 25; ++y)
            text += shot.row(y) + "\n";
    s.snapshots.clear();
    return text;
}

// Read, Write and Power say, in the error panel and before anything else,
// that the last write to the radio did not finish, naming the backup by
// its file name; only while a write's record is left.
TEST(ScreenJournal, TheRadioCommandsShowThePanelOnlyWhileAWriteLeftItsRecord)
{
    fake::Script& s = radio_test::start_pc();
    fake::TempDir data;
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    fake::RadioWriter radio{1, 10};
    new_channel_list();
    for (int i = 0; i < 3; ++i)
        radio_test::set_row(i, radio_test::worked_example(i, i).row);
    const std::string record = record_path(data.path() + "/chanprog/journal", radio.writer().radio_name());

    // Nothing left: Read waits for no key, Power only for its button.
    is_saved = 1;
    screen_read_all();
    EXPECT_EQ(s.snapshots.size(), 0u);
    s.keys.push_back(enter);
    information();
    ASSERT_EQ(s.snapshots.size(), 1u);
    EXPECT_NE(s.snapshots[0].row(9).find("This radio has 10 channels."), std::string::npos) << s.snapshots[0].row(9);
    s.snapshots.clear();

    // A Write that fails at channel 2 leaves its record.
    for (int i = 0; i < 3; ++i)
        radio_test::set_row(i, radio_test::worked_example(i, i).row);
    radio.refuse_received(before_channel_2 + 1);
    radio.refuse_received(before_channel_2 + 2);
    s.keys.push_back(enter);
    screen_write_all(true);
    EXPECT_NE(waits_text(s).find("Write Operation Failed; Channel 2"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(record));
    const std::string backup = std::filesystem::directory_iterator(data.path() + "/chanprog/backups")->path().string();
    const std::string panel = "Last Write Unfinished; Old Contents In Backup " + backup.substr(backup.rfind('/') + 1);

    is_saved = 1;
    s.keys.push_back(enter);
    screen_read_all();
    ASSERT_EQ(s.snapshots.size(), 1u);
    EXPECT_NE(s.snapshots[0].row(10).find(panel), std::string::npos) << s.snapshots[0].row(10);
    EXPECT_NE(s.snapshots[0].row(9).find("ERROR"), std::string::npos) << s.snapshots[0].row(9);
    s.snapshots.clear();
    EXPECT_EQ(std::string(channel_list[1]), radio_test::worked_example(1, 1).row) << "and the Read went on";

    s.keys.insert(s.keys.end(), {enter, enter});
    information();
    ASSERT_EQ(s.snapshots.size(), 2u);
    EXPECT_NE(s.snapshots[0].row(10).find(panel), std::string::npos) << s.snapshots[0].row(10);
    EXPECT_NE(s.snapshots[1].row(9).find("This radio has 10 channels."), std::string::npos);
    s.snapshots.clear();

    // A Write warned first, then done to the end, ends the record.
    s.keys.push_back(enter);
    screen_write_all(true);
    ASSERT_EQ(s.snapshots.size(), 1u);
    EXPECT_NE(s.snapshots[0].row(10).find(panel), std::string::npos);
    s.snapshots.clear();
    EXPECT_FALSE(std::filesystem::exists(record));
    is_saved = 1;
    screen_read_all();
    EXPECT_EQ(s.snapshots.size(), 0u);
}

// The screen refuses to write when its record cannot be kept.
TEST(ScreenJournal, AWriteWhoseRecordCannotBeKeptWritesNothing)
{
    fake::Script& s = radio_test::start_pc({enter});
    fake::TempDir data;
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    std::filesystem::create_directories(data.path() + "/chanprog");
    data.write("chanprog/journal", "a file where the folder would go");
    fake::RadioWriter radio{1, 10};
    const std::vector<std::uint8_t> before = radio.image();
    new_channel_list();
    radio_test::set_row(0, radio_test::worked_example(0, 0).row);
    screen_write_all(true);
    ASSERT_EQ(s.snapshots.size(), 1u);
    EXPECT_NE(s.snapshots[0].row(10).find("Cannot Write The Write Journal "), std::string::npos)
        << s.snapshots[0].row(10);
    EXPECT_EQ(radio.image(), before);
}

}  // namespace
