/*
 * Drives the tool's commands through whole sessions against a simulated writer and radio, and
 * compares the radio's memory, the files, the messages and the exit status after them. A test
 * gives the radio its bytes by poke or by a write command, then checks what a later command
 * reports or stores. Later steps lean on what earlier ones left in the radio and in the fixture's
 * folder, so their order matters. Copies of the memory taken between the steps are the reference
 * for what may and may not change.
 */
#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::block_of;
using cli_test::bytes;
using cli_test::Cli;
using cli_test::example_rows;
using cli_test::table_file;
using radio_test::worked_example;

// The worked example blocks at channels 0 to count - 1, empty blocks after.
void expect_examples(const fake::RadioWriter& radio, int count)
{
    // ASSERT_EQ returns from this helper at the first wrong block, but the calling test goes on.
    // Four worked examples take turns, so channel 6 holds example 2.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(block_of(radio, i),
                  i < count ? bytes(worked_example(i % 4, i).block) : std::vector<std::uint8_t>(8, 0))
            << i;
}

TEST_F(Cli, WriteVerifyChangeVerifyBackupRestoreVerify)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> blank = radio.image();
    dir.write("t.txt", table_file(example_rows(30), "Frequency", "Yes"));

    const cli_test::Ran info = run({"info"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Channels:          200 (capacity code 01h 99h)\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("LCD Display:       Frequency (byte 00h)\n"), std::string::npos);
    EXPECT_NE(info.out.find("Protect:           No (byte 00h)\n"), std::string::npos);
    EXPECT_NE(info.out.find("Information block: A5 00 00 00 00 00 01 99 00 00 00 00 00 00 00 00\n"), std::string::npos);

    const cli_test::Ran write = run({"write", path("t.txt")});
    ASSERT_EQ(write.status, 0) << write.err;
    expect_examples(radio, 30);
    // Address 1 holds the protect byte, 5Ah for Yes, and address 2 the display byte, 00h for
    // Frequency; the check byte at address 0 stays out of the comparison.
    EXPECT_EQ(radio.bytes(1, 2), (std::vector<std::uint8_t>{0x5A, 0x00})) << "protect Yes, display frequencies";
    const std::vector<std::string> kept = backup_files();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(file_bytes(kept[0]), blank) << "the radio as it was before";
    EXPECT_NE(write.err.find("backup of the radio as it was: " + kept[0] + "\n"), std::string::npos) << write.err;
    EXPECT_NE(write.err.find("write: 200/200 channels, 100%"), std::string::npos) << write.err;
    EXPECT_NE(write.err.find("write: Resetting Radio ...\n"), std::string::npos);
    EXPECT_NE(write.err.find("wrote 200 channels (30 in use) and the two settings of " + path("t.txt")),
              std::string::npos)
        << write.err;

    const cli_test::Ran same = run({"verify", path("t.txt")});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");

    std::vector<std::string> changed = example_rows(30);
    // Row 12 held example 0, as 12 % 4 is 0, and it is the one row that differs now. The space
    // after \xB3 also ends the escape: a hex digit right behind it would be taken into it.
    changed[12] = "  012   \xB3 145.0250  \xB3  00.0000 \xB3 None  \xB3 None ";
    dir.write("t.txt", table_file(changed, "Frequency", "Yes"));
    const cli_test::Ran differs = run({"verify", path("t.txt")});
    EXPECT_EQ(differs.status, 1);
    EXPECT_EQ(differs.out, "012: radio 145.1125 -00.6000 Tone 88.5, table 145.0250 00.0000 None\n");

    // The file goes where -o says and not into the backup folder, so it does not count among the
    // backup files below.
    const cli_test::Ran backup = run({"backup", "-o", path("saved.bin")});
    ASSERT_EQ(backup.status, 0) << backup.err;
    const std::vector<std::uint8_t> written = radio.image();
    EXPECT_EQ(file_bytes(path("saved.bin")), written);

    // Spoils channel 3 so that the restore has something to put back; without this a restore that
    // wrote nothing would pass.
    radio.poke(calc_addr(3), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const cli_test::Ran restore = run({"restore", path("saved.bin")});
    ASSERT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(radio.image(), written);
    EXPECT_EQ(backup_files().size(), 2u) << "a backup before the restore too";

    dir.write("t.txt", table_file(example_rows(30), "Frequency", "Yes"));
    EXPECT_EQ(run({"verify", path("t.txt")}).status, 0);
}

TEST_F(Cli, AChirpListGoesToTheRadioInOneCommand)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> blank = radio.image();
    dir.write("t.txt", table_file(example_rows(3), "Channel", "Yes"));
    ASSERT_EQ(run({"convert", path("t.txt"), path("club.csv")}).status, 0);
    dir.write("club.csv", dir.read("club.csv") +
                              "5,Tower,118.300000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,5.0W,,,,,\r\n");
    const std::string skipped =
        "chanprog-cli: " + path("club.csv") + ": line 5: Location 5 skipped: Mode AM Not Supported\n";

    // The strict run comes first, while the radio is still blank and no backup exists, so that an
    // unchanged image and an empty backup folder prove it stopped early.
    const cli_test::Ran strict = run({"write", "--strict", path("club.csv")});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, skipped + "chanprog-cli: 1 row skipped and --strict given; the radio was not written\n");
    EXPECT_EQ(radio.image(), blank);
    EXPECT_TRUE(backup_files().empty());

    const cli_test::Ran write = run({"write", path("club.csv")});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(write.err.rfind(skipped, 0), 0u) << write.err;
    EXPECT_NE(write.err.find("wrote 200 channels (3 in use) and the start settings, as " + path("club.csv") +
                             " carries none"),
              std::string::npos)
        << write.err;
    expect_examples(radio, 3);

    // Settings are not compared: the file has none.
    radio.poke(1, {std::uint8_t(radio.bytes(1, 1)[0] == 0x5A ? 0x00 : 0x5A)});
    const cli_test::Ran verify = run({"verify", path("club.csv")});
    EXPECT_EQ(verify.status, 0) << verify.err;
    EXPECT_EQ(verify.out, "");
    EXPECT_EQ(verify.err.rfind(skipped, 0), 0u) << verify.err;
    EXPECT_NE(verify.err.find("the radio holds " + path("club.csv") + ": 200 channels agree; it carries no settings"),
              std::string::npos)
        << verify.err;
    const cli_test::Ran verify_strict = run({"verify", "--strict", path("club.csv")});
    EXPECT_EQ(verify_strict.status, 1);
    EXPECT_EQ(verify_strict.err, skipped + "chanprog-cli: 1 row skipped and --strict given; the radio was not read\n");

    // Copied after the poke above, so the flipped protect byte is part of what the refused write
    // must leave alone.
    const std::vector<std::uint8_t> written = radio.image();
    dir.write("none.csv", "Location,Name,Frequency\r\n# none yet\r\n");
    const cli_test::Ran none = run({"write", path("none.csv")});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "chanprog-cli: no channel of " + path("none.csv") + " fits this radio; the radio was not written\n");
    EXPECT_EQ(radio.image(), written);
}

TEST_F(Cli, FastWriteAndFastRestoreGiveTheSameBytesAsTheNormalOnes)
{
    dir.write("t.txt", table_file(example_rows(30), "Channel", "No"));
    std::vector<std::uint8_t> normal;
    {
        fake::RadioWriter radio{1};
        ASSERT_EQ(run({"write", "--no-backup", path("t.txt")}).status, 0);
        normal = radio.image();
    }
    fake::RadioWriter radio{1};
    // Drops the waits recorded by the normal write, so the count of 10s below belongs to the fast
    // one.
    script.sleeps.clear();
    const cli_test::Ran fast = run({"write", "--fast", "--no-backup", path("t.txt")});
    ASSERT_EQ(fast.status, 0) << fast.err;
    EXPECT_EQ(radio.image(), normal);
    // 200 channels of 8 bytes are 1600 bytes, 100 pages of 16, and the information block is one
    // page more.
    EXPECT_EQ(cli_test::data_writes(radio.bus_events()), 1 + 100) << "the block, and the channels two a page";
    EXPECT_EQ(std::count(script.sleeps.begin(), script.sleeps.end(), 10u), 0) << "no fixed wait for a byte";
    EXPECT_NE(fast.err.find("no backup kept (--no-backup)"), std::string::npos);

    // A restore over a radio with different bytes puts every one of them back, fast as normal.
    std::string image(normal.begin(), normal.end());
    dir.write("image.bin", image);
    // The second pass gives --no-backup twice, which leaves a restore at normal speed.
    for (const char* how : {"--fast", "--no-backup"}) {
        SCOPED_TRACE(how);
        // The spoiled bytes sit at both ends of the range after the information block: 010h is the
        // first address behind its 16 bytes, and 7FDh to 7FFh are the last three of 2048.
        radio.poke(0x010, {0x11, 0x22, 0x33});
        radio.poke(0x7FD, {0x44, 0x55, 0x66});
        ASSERT_EQ(run({"restore", how, "--no-backup", path("image.bin")}).status, 0);
        EXPECT_EQ(radio.image(), normal);
    }
}

TEST_F(Cli, ReadWritesTheTableAsChanprogSavesIt)
{
    fake::RadioWriter radio{1, 50};
    for (int i = 0; i < 4; ++i) {
        const auto& b = worked_example(i, 40 + i).block;
        radio.poke(calc_addr(40 + i), {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]});
    }
    // 5Ah at address 1 is Protect Yes and 96h at address 2 is the display setting Channel, the two
    // settings the table below must carry.
    radio.poke(1, {0x5A, 0x96});
    const cli_test::Ran r = run({"read", "-o", path("out.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(worked_example(i, 40 + i).row);
    EXPECT_EQ(dir.read("out.txt"), table_file(rows, "Channel", "Yes"));
    EXPECT_NE(r.err.find("read: 5/50 channels, 10%"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("read 50 channels into " + path("out.txt")), std::string::npos) << r.err;
}

TEST_F(Cli, AFailedReadWritesNoFile)
{
    fake::RadioWriter radio{1};
    radio.poke(calc_addr(3), {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x4A});  // below 10 MHz, shift 3
    dir.write("out.txt", "keep");
    const cli_test::Ran r = run({"read", "-o", path("out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("chanprog-cli: read: Invalid Data; Channel 3\n"), std::string::npos) << r.err;
    EXPECT_EQ(dir.read("out.txt"), "keep");
}

TEST_F(Cli, ATableThatCannotBeWrittenSaysSoAsF2Does)
{
    fake::RadioWriter radio{1};
    const cli_test::Ran r = run({"read", "-o", path("no/such/folder/out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("chanprog-cli: " + path("no/such/folder/out.txt") + ": Cannot Open File For Output\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("channels into"), std::string::npos);
}

TEST_F(Cli, VerifyNamesSettingsAndChannelsBeyondTheRadio)
{
    fake::RadioWriter radio{1, 10};
    std::vector<std::string> rows = example_rows(2);
    // Channel 15 lies beyond this radio's channels 0 to 9, so it is reported as absent, while the
    // empty channels 0 and 1 are blank.
    rows.push_back(worked_example(1, 15).row);
    dir.write("t.txt", table_file(rows, "Channel", "Yes"));
    const cli_test::Ran r = run({"verify", path("t.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "000: radio blank, table 145.1125 -00.6000 Tone 88.5\n"
                     "001: radio blank, table 446.0000 00.0000 None\n"
                     "015: radio absent, table 446.0000 00.0000 None\n"
                     "LCD Display: radio Frequency, table Channel\n"
                     "Protect: radio No, table Yes\n");
    EXPECT_NE(r.err.find("5 differences between the radio and " + path("t.txt")), std::string::npos) << r.err;
}

TEST_F(Cli, VerifyAndBackupSayTheRadiosCapacityAndItsCode)
{
    struct Case {
        int made;  // the capacity of the simulated radio
        std::uint8_t size1, size2;
        int channels;
        const char* code;
    };
    // The two code bytes spell the highest channel number in their hex digits: 01h 99h is 199, so
    // 200 channels, and 00h 49h is 49, so 50. The last case shows that the code decides, and not
    // the size the radio was made with.
    const Case cases[] = {
        {10, 0x00, 0x09, 10, "00h 09h"},
        {50, 0x00, 0x49, 50, "00h 49h"},
        {200, 0x01, 0x99, 200, "01h 99h"},
        {200, 0x12, 0x34, 10, "12h 34h"},  // unknown: a 10-channel radio
    };
    std::vector<std::string> rows;
    // Channels 3, 5, 7 and 9 fit the smallest radio here, so one table serves every case.
    for (int i = 0; i < 4; ++i)
        rows.push_back(worked_example(i, 2 * i + 3).row);
    dir.write("t.txt", table_file(rows, "Frequency", "No"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fake::boot();
        fake::RadioWriter radio{1, c.made};
        // Starting at address 3, the six bytes put the code at addresses 6 and 7. The settings at
        // 1 and 2 stay No and Frequency, as the table has them.
        radio.poke(3, {0x33, 0x44, 0x55, c.size1, c.size2, 0x88});  // the code's neighbours unlike it
        for (int i = 0; i < 4; ++i) {
            const auto& b = worked_example(i, 2 * i + 3).block;
            radio.poke(calc_addr(2 * i + 3), {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]});
        }
        const cli_test::Ran verify = run({"verify", path("t.txt")});
        EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
        EXPECT_NE(verify.err.find("chanprog-cli: the radio holds " + path("t.txt") + ": " + std::to_string(c.channels) +
                                  " channels and both settings agree\n"),
                  std::string::npos)
            << verify.err;
        const cli_test::Ran backup = run({"backup", "-o", path("b.bin")});
        EXPECT_EQ(backup.status, 0) << backup.err;
        EXPECT_NE(backup.err.find("chanprog-cli: " + path("b.bin") +
                                  ": the radio's 2048 bytes, check byte A5h, capacity code " + c.code + "\n"),
                  std::string::npos)
            << backup.err;
    }
}

TEST_F(Cli, ABadTableIsReportedWithItsLineAndTheRadioIsNotTouched)
{
    fake::RadioWriter radio{1};
    std::vector<std::string> rows = example_rows(3);
    rows[2].replace(10, 8, "145.0010");
    dir.write("t.txt", table_file(rows));
    for (const char* command : {"write", "verify"}) {
        const cli_test::Ran r = run({command, path("t.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("chanprog-cli: " + path("t.txt") + ": Bad Frequency; Line 7\n"), std::string::npos)
            << r.err;
    }
    const cli_test::Ran missing = run({"write", path("none.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(path("none.txt") + ": File Not Found or Cannot Open File"), std::string::npos);
    // Empty after three runs: the table is read and checked before the first traffic on the bus.
    EXPECT_EQ(radio.bus_events(), "");
    EXPECT_TRUE(backup_files().empty());
}

}  // namespace
