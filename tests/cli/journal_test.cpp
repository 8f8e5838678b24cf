// The write journal through chanprog-cli: the record a write keeps while it
// runs, and what the commands after it say when one is left.
#include <filesystem>
#include <optional>

#include "radio/journal.h"
#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::Cli;
using cli_test::example_rows;
using cli_test::table_file;

// Bytes a 10-channel radio receives before channel 2's during a write that
// keeps a backup: the backup (128 sequential reads, three bytes each), the
// block (a device byte and three for each of 16 random reads), its
// write-back (six bytes a byte) and channels 0 and 1.
constexpr std::uint64_t before_channel_2 = 128 * 3 + 49 + 96 + 2 * 48;

// The part of the warning that does not vary with the radio, time or file. Tests search the error
// output for it to tell whether a command warned at all.
constexpr const char* unfinished = "did not finish";

// Adds the journal to the command line fixture: where a radio's record lies, what it says, and a
// way to make a write fail at a known place. Tests tear a radio with torn_write and then look at
// the record and at what later commands print.
struct Journal : Cli {
    std::string folder = dir.path() + "/data/chanprog/journal";

    // The file follows from the radio's name, so two radios have separate records in the same
    // folder.
    std::string record_file(fake::RadioWriter& radio) const { return record_path(folder, radio.writer().radio_name()); }
    // Gives nothing when the file is absent, which is how tests check that a completed write
    // removed it. The path is made relative to the test folder before dir.read gets it.
    std::optional<WriteRecord> record(fake::RadioWriter& radio) const
    {
        if (!std::filesystem::exists(record_file(radio)))
            return std::nullopt;
        return parse_record(dir.read(std::filesystem::path(record_file(radio)).lexically_relative(dir.path())));
    }
    // A write of three channels that fails at channel 2, both tries.
    cli_test::Ran torn_write(fake::RadioWriter& radio, std::initializer_list<std::string> options = {})
    {
        dir.write("t.txt", table_file(example_rows(3)));
        // The byte count at which to fail assumes a backup. Without one the radio never receives
        // the 128 * 3 = 384 bytes of those reads, so they are taken off: 384 + 49 + 96 + 96 = 625
        // becomes 241.
        const std::uint64_t skipped =
            std::find(options.begin(), options.end(), "--no-backup") != options.end() ? 128 * 3 : 0;
        // The first byte meant for channel 2 is refused, number 626 with a backup or 242 without.
        // The one after it is refused as well so that the second try fails too; with a single
        // refusal the retry could succeed and the write would not be torn.
        radio.refuse_received(before_channel_2 - skipped + 1);
        radio.refuse_received(before_channel_2 - skipped + 2);
        std::vector<std::string> all = {"chanprog-cli", "--delay", "0", "write"};
        all.insert(all.end(), options.begin(), options.end());
        all.push_back(path("t.txt"));
        return run_exactly(all);
    }
};

TEST_F(Journal, TheRecordIsKeptBeforeTheFirstByteIsWritten)
{
    // Covers write and restore, with and without a backup and with --fast, since each has to keep
    // the record before it changes anything.
    const std::vector<std::vector<std::string>> commands = {
        {"write", path("t.txt")},
        {"write", "--fast", path("t.txt")},
        {"write", "--no-backup", path("t.txt")},
        {"restore", path("image.bin")},
        {"restore", "--fast", "--no-backup", path("image.bin")},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        // A new radio for each command, so that the bus events counted below belong to this
        // command alone.
        fake::RadioWriter radio{1, 10};
        dir.write("t.txt", table_file(example_rows(3)));
        // The image to restore is the radio's own contents, which makes it fit the radio. The
        // restore still has to write, as the check on writes_seen demands.
        const std::vector<std::uint8_t> image = radio.image();
        dir.write("image.bin", std::string(image.begin(), image.end()));
        int writes_seen = 0;
        bool recorded_at_first_write = false;
        // The record has to be looked at while the command runs, because a successful one removes
        // it before returning. At each stop the hook asks whether data has been written yet, and
        // the first time it has, it notes whether the record exists. Setting writes_seen keeps
        // later stops, when the answer would prove less, from overwriting it.
        radio.at_stop = [&] {
            if (writes_seen == 0 && cli_test::data_writes(radio.bus_events()) > 0) {
                writes_seen = 1;
                recorded_at_first_write = std::filesystem::exists(record_file(radio));
            }
        };
        std::vector<std::string> all = {"chanprog-cli", "--delay", "0"};
        all.insert(all.end(), command.begin(), command.end());
        const cli_test::Ran r = run_exactly(all);
        ASSERT_EQ(r.status, 0) << r.err;
        // Without this the test could pass or fail for the wrong reason: had the hook never seen a
        // write, recorded_at_first_write would say nothing about the order.
        EXPECT_EQ(writes_seen, 1);
        EXPECT_TRUE(recorded_at_first_write);
        EXPECT_FALSE(std::filesystem::exists(record_file(radio))) << "read back complete: the record goes";
        EXPECT_EQ(r.err.find(unfinished), std::string::npos) << r.err;
    }
}

TEST_F(Journal, AWriteThatFailsLeavesItsRecordAndTheNextCommandNamesTheBackup)
{
    fake::RadioWriter radio{1, 10};
    const cli_test::Ran failed = torn_write(radio);
    ASSERT_EQ(failed.status, 1);
    ASSERT_NE(failed.err.find("Write Operation Failed; Channel 2"), std::string::npos) << failed.err;
    // Exactly one backup is expected, from the failed write itself. Its name is what the record
    // must hold and what the warnings below must offer for the restore.
    const std::vector<std::string> kept = backup_files();
    ASSERT_EQ(kept.size(), 1u);
    const std::optional<WriteRecord> left = record(radio);
    // An assertion and not an expectation, since the lines below dereference the record.
    ASSERT_TRUE(left);
    EXPECT_EQ(left->port, "LPT1");
    EXPECT_EQ(left->radio, radio.writer().radio_name());
    EXPECT_EQ(left->table, path("t.txt"));
    EXPECT_EQ(left->backup, kept[0]);
    EXPECT_EQ(left->time.size(), 15u) << left->time;

    // Every command on that radio says so first, and still does its work.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"info"}, {"backup", "-o", path("b.bin")}, {"read", "-o", path("r.txt")}, {"selftest"}}) {
        // None of these commands completes a write, so the record must outlive all four and the
        // warning must appear each time. It goes to the error output, and the status stays 0
        // because an old torn write is no failure of the command at hand.
        SCOPED_TRACE(command[0]);
        std::vector<std::string> all = {"chanprog-cli", "--delay", "0"};
        all.insert(all.end(), command.begin(), command.end());
        const cli_test::Ran r = run_exactly(all);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("chanprog-cli: the last write to this radio (" + radio.writer().radio_name() +
                             ") did not finish: it began " + left->time + ", writing " + path("t.txt") +
                             "; a channel may hold neither its old nor its new contents\n"
                             "chanprog-cli: its old contents are in " +
                             kept[0] + "; 'chanprog-cli restore " + kept[0] +
                             "' puts them back, or write the table again\n"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(record(radio)) << "only a write read back complete ends it";
    }

    // A restore that completes mends the radio, and the next command says nothing.
    const cli_test::Ran restored = run({"restore", "--no-backup", kept[0]});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_NE(restored.err.find(unfinished), std::string::npos) << "warned first";
    EXPECT_FALSE(record(radio));
    const cli_test::Ran after = run({"info"});
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.err.find(unfinished), std::string::npos) << after.err;
}

TEST_F(Journal, AWriteOverATornRadioKeepsNamingTheBackupFromBeforeTheTear)
{
    fake::RadioWriter radio{1, 10};
    ASSERT_EQ(torn_write(radio).status, 1);
    const std::vector<std::string> first = backup_files();
    ASSERT_EQ(first.size(), 1u);
    // Kept in memory before the second write, to prove later that the file named by the record
    // still holds the contents from before the first tear.
    const std::vector<std::uint8_t> old_contents = file_bytes(first[0]);
    ASSERT_EQ(torn_write(radio).status, 1);
    ASSERT_EQ(backup_files().size(), 2u) << "the second write backs up the torn radio";
    ASSERT_TRUE(record(radio));
    // The second write made a backup of its own, but of a radio that was already torn. Naming that
    // one would lose the way back to good contents, so the new record carries over the backup
    // named by the old one.
    EXPECT_EQ(record(radio)->backup, first[0]);
    EXPECT_EQ(file_bytes(record(radio)->backup), old_contents);

    // A complete write ends it.
    dir.write("t.txt", table_file(example_rows(3)));
    // The warning still names the first backup after two failed writes, because it is printed
    // before this write starts. The write then completes and removes the record.
    const cli_test::Ran r = run({"write", path("t.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("its old contents are in " + first[0]), std::string::npos) << r.err;
    EXPECT_FALSE(record(radio));
}

TEST_F(Journal, AWriteWithoutABackupKeepsARecordThatSaysSo)
{
    fake::RadioWriter radio{1, 10};
    // With no backup there is no file to name, but the record is kept all the same. The warning
    // then advises writing the table again and offers no restore.
    ASSERT_EQ(torn_write(radio, {"--no-backup"}).status, 1);
    EXPECT_TRUE(backup_files().empty());
    ASSERT_TRUE(record(radio));
    EXPECT_EQ(record(radio)->backup, "");
    const cli_test::Ran r = run({"info"});
    EXPECT_NE(r.err.find("chanprog-cli: no backup of its old contents was kept; write the table again to mend it\n"),
              std::string::npos)
        << r.err;
}

TEST_F(Journal, ARecordForOneRadioSaysNothingAboutAnother)
{
    fake::RadioWriter radio{1, 10};
    ASSERT_EQ(torn_write(radio).status, 1);
    // A second radio on another port, while the first one's record is still in the folder. The
    // command on LPT2 must look up the record by the radio it talks to and not warn about whatever
    // record it finds.
    fake::RadioWriter other{2, 10};
    const cli_test::Ran r = run({"--port", "LPT2", "info"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find(unfinished), std::string::npos) << r.err;
    // A command on the other radio must not clear this record either.
    EXPECT_TRUE(record(radio));
}

TEST_F(Journal, NoJournalMeansNoWrite)
{
    fake::RadioWriter radio{1, 10};
    const std::vector<std::uint8_t> before = radio.image();
    dir.write("t.txt", table_file(example_rows(3)));
    // The parent folder is made first so that a plain file can take the name of the journal
    // folder. No record can then be created below it, whatever rights the test runs with.
    std::filesystem::create_directories(dir.path() + "/data/chanprog");
    dir.write("data/chanprog/journal", "a file where the folder would go");
    const cli_test::Ran r = run({"write", "--fast", path("t.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("write: Cannot Write The Write Journal "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was written: a write cut short without its journal would leave the radio torn "
                         "unseen"),
              std::string::npos)
        << r.err;
    // Two checks, because an unchanged image alone would not rule out a write that stored the same
    // bytes again. The count of data writes on the bus shows that none was attempted.
    EXPECT_EQ(radio.image(), before);
    EXPECT_EQ(cli_test::data_writes(radio.bus_events()), 0) << radio.bus_events();
}

}  // namespace
