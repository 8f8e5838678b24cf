#include <csignal>

#include "platform/host/stop_signal.h"
#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::block_of;
using cli_test::bytes;
using cli_test::Cli;
using cli_test::example_rows;
using cli_test::table_file;
using radio_test::worked_example;

TEST_F(Cli, ATableTooBigForTheRadioIsRefusedBeforeAnythingIsWritten)
{
    fake::RadioWriter radio{1, 10};
    const std::vector<std::uint8_t> before = radio.image();
    std::vector<std::string> rows = example_rows(3);
    rows.push_back(worked_example(0, 15).row);
    dir.write("t.txt", table_file(rows));
    for (const char* fast : {"--no-backup", "--fast"}) {
        const cli_test::Ran r = run({"write", fast, path("t.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("chanprog-cli: You are attempting to program a channel that exceeds the maximum "
                             "channel capacity of your radio.\n"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("the table holds channel 015, and this radio has 10 channels; nothing was written"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(radio.image(), before);
        EXPECT_TRUE(backup_files().empty());
        EXPECT_EQ(cli_test::data_writes(radio.bus_events()), 0) << radio.bus_events();
    }
}

TEST_F(Cli, AWriteThatFailsAtAByteKeepsTheBackupAndNamesTheChannel)
{
    struct Case {
        const char* how;
        // Bytes the radio receives before channel 5's, after the backup: the
        // block (a device byte and three for each of 16 random reads), its
        // write-back and channels 0 to 4.
        std::uint64_t before_channel_5;
    };
    // Normal: six bytes a byte written, with its read-back. Fast: the page
    // write (two and 16 data), its polls (one an attempt; a 3 to 5 ms cycle
    // takes four to six of them at 1 ms) and the sequential read-back (3).
    const Case cases[] = {{"--no-backup", 49 + 96 + 5 * 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fake::RadioWriter radio{1};
        dir.write("t.txt", table_file(example_rows(8)));
        const std::vector<std::uint8_t> before = radio.image();
        // The backup first: 128 sequential reads of 16 bytes, three bytes received each.
        radio.refuse_received(128 * 3 + c.before_channel_5 + 1);
        radio.refuse_received(128 * 3 + c.before_channel_5 + 2);
        const cli_test::Ran r = run({"write", path("t.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("chanprog-cli: write: Write Operation Failed; Channel 5\n"), std::string::npos) << r.err;
        EXPECT_EQ(block_of(radio, 4), bytes(worked_example(0, 4).block));
        EXPECT_EQ(block_of(radio, 6), std::vector<std::uint8_t>(8, 0)) << "stopped";
        const std::vector<std::string> kept = backup_files();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(file_bytes(kept[0]), before);
        EXPECT_NE(r.err.find("the radio as it was before is kept in " + kept[0] + "; 'chanprog-cli restore " + kept[0] +
                             "' puts it back"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("Resetting Radio"), std::string::npos) << "no restart";
    }
}

TEST_F(Cli, AFastWriteThatFailsNamesTheChannelToo)
{
    fake::RadioWriter radio{1};
    dir.write("t.txt", table_file(example_rows(8)));
    radio.no_radio();
    const cli_test::Ran none = run({"write", "--fast", path("t.txt")});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("write: The Unit is Not Responding"), std::string::npos) << none.err;

    fake::RadioWriter second{1};
    // Off the bus in the middle of channel 2's page: after the backup
    // (128 runs of 21 frames), the block (1 + 4 * 16), its page write (18),
    // polls and read-back; the frames of a channel vary with the polls, so
    // this cuts channel 2 somewhere in its own.
    second.disconnect_after(128 * 21 + 1 + 4 * 16 + 18 + 4 + 19 + 2 * 40 + 5);
    const cli_test::Ran r = run({"write", "--fast", path("t.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("write: Write Operation Failed; Channel "), std::string::npos) << r.err;
    EXPECT_EQ(backup_files().size(), 1u);
}

// Two records fill a page: the fast write stores a channel and the next in
// one write cycle; the normal write keeps one write cycle a byte.
TEST_F(Cli, AFastWriteStoresTwoChannelsAPage)
{
    struct Case {
        const char* option;
        int channels;
        int channel_writes;  // write cycles of the records; the block adds its own
        int block_writes;
    };
    const Case cases[] = {
        {"--fast", 200, 100, 1},
        {"--fast", 10, 5, 1},
        {"--no-backup", 10, 10 * 8, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.channels));
        fake::RadioWriter radio{1, c.channels};
        dir.write("t.txt", table_file(example_rows(c.channels)));
        const cli_test::Ran r = run({"write", c.option, path("t.txt")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(cli_test::data_writes(radio.bus_events()), c.block_writes + c.channel_writes);
        for (int n = 0; n < c.channels; ++n)
            EXPECT_EQ(block_of(radio, n), bytes(worked_example(n % 4, n).block)) << n;
    }
}

TEST_F(Cli, NoFolderForTheBackupMeansNoWrite)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> before = radio.image();
    dir.write("t.txt", table_file(example_rows(3)));
    dir.write("data", "a file where the folder would go");
    const cli_test::Ran r = run({"write", path("t.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("write: Cannot Make The Backup Folder "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was written; --no-backup writes without a backup"), std::string::npos);
    EXPECT_EQ(radio.image(), before);
}

// Without a backup the journal's record still needs the folder.
TEST_F(Cli, AWriteWithoutAFolderForItsBackupOrJournalNamesWhatHomeLacks)
{
    struct Case {
        const char* home;    // null: unset
        const char* option;  // null: none
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, nullptr, "No Folder For Backups: Neither XDG_DATA_HOME Nor HOME Is Set"},
        {"home", nullptr, "No Folder For Backups: HOME Is Not An Absolute Path"},
        {nullptr, "--no-backup", "No Folder For The Write Journal: Neither XDG_DATA_HOME Nor HOME Is Set"},
        {"home", "--no-backup", "No Folder For The Write Journal: HOME Is Not An Absolute Path"},
    };
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> before = radio.image();
    dir.write("t.txt", table_file(example_rows(3)));
    ::unsetenv("XDG_DATA_HOME");
    for (const Case& c : cases) {
        if (c.home)
            ::setenv("HOME", c.home, 1);
        else
            ::unsetenv("HOME");
        const cli_test::Ran r = c.option ? run({"write", c.option, path("t.txt")}) : run({"write", path("t.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::string("write: ") + c.reason), std::string::npos) << r.err;
        EXPECT_EQ(radio.image(), before);
    }
}

TEST_F(Cli, AStopSignalBeforeTheWriteWritesNothing)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> before = radio.image();
    dir.write("t.txt", table_file(example_rows(3)));
    pc::catch_stop_signals();
    std::raise(SIGINT);
    const cli_test::Ran r = run({"write", "--no-backup", path("t.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("stopped before anything was written"), std::string::npos) << r.err;
    EXPECT_EQ(radio.image(), before);
}

}  // namespace
