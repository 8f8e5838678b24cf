/*
 * Runs restore, backup and write against a simulated radio and checks the exit status, the message
 * and what is left in the radio and on disk. Most tests take the radio's image, change a byte or
 * store it as a file, run the command and compare the images afterwards. Faults are set on the
 * radio before the run and refer to positions in its traffic, so a change in the number or order
 * of bytes exchanged moves where they strike.
 */
#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::Cli;

TEST_F(Cli, RestoreRefusesAnythingButARadioImageBeforeTouchingTheRadio)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> before = radio.image();
    std::string image(before.begin(), before.end());
    image[0x30] = '\x84';
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    };
    // One byte too few, one too many and none at all test the length; check.bin has the right
    // length, 1 + 2047 bytes, so only its first byte can be the reason for refusing it.
    const Case cases[] = {
        {"short.bin", image.substr(0, 2047), "short.bin: not a radio image: it holds 2047 bytes, not 2048"},
        {"long.bin", image + "x", "long.bin: not a radio image: it is longer than 2048 bytes"},
        {"empty.bin", "", "empty.bin: not a radio image: it holds 0 bytes, not 2048"},
        {"check.bin", "\x5A" + image.substr(1), "check.bin: not a radio image: its check byte is 5Ah, not A5h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name, c.content);
        const cli_test::Ran r = run({"restore", path(c.name)});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("; nothing was written\n"), std::string::npos) << r.err;
    }
    const cli_test::Ran missing = run({"restore", path("none.bin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.bin: File Not Found or Cannot Open File"), std::string::npos) << missing.err;
    // An empty bus log shows that the files were refused before any traffic. Comparing images
    // alone would also pass if the radio had been read first.
    EXPECT_EQ(radio.bus_events(), "");
    EXPECT_EQ(radio.image(), before);
    EXPECT_TRUE(backup_files().empty());
}

TEST_F(Cli, RestoreNeedsNoReadableInformationBlock)
{
    fake::RadioWriter radio{1};
    std::vector<std::uint8_t> good = radio.image();
    good[0x38] = 0x84;
    dir.write("good.bin", std::string(good.begin(), good.end()));
    // Both reads of the block see a wrong check byte: to every other command the radio is not there.
    radio.corrupt_sent(1);
    // A read of the block is 16 bytes with the check byte first, so the second read's check byte
    // is the 17th byte sent.
    radio.corrupt_sent(17);
    const cli_test::Ran info = run({"info"});
    EXPECT_EQ(info.status, 1);
    EXPECT_NE(info.err.find("info: The Unit is Not Responding"), std::string::npos) << info.err;
    const cli_test::Ran r = run({"restore", "--fast", "--no-backup", path("good.bin")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(radio.image(), good);
    // 2048 bytes in pages of 16 make the 128 pages.
    EXPECT_NE(r.err.find("restore: 128/128 pages, 100%"), std::string::npos) << r.err;
}

// --fast stores a page a write cycle, with no fixed wait; without it a byte.
TEST_F(Cli, RestoreWritesAPageOrAByteAWriteCycle)
{
    struct Case {
        const char* how;
        int writes;
        long byte_waits;
    };
    const Case cases[] = {{"--fast", 2048 / 16, 0}, {"--no-backup", 2048, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new radio for each case starts the bus log afresh, so the writes counted belong to one
        // run. The sleeps are kept by the fixture instead and have to be cleared by hand.
        fake::RadioWriter radio{1};
        std::vector<std::uint8_t> image = radio.image();
        // This is the last byte of the image, so a restore that stops short of the final page
        // fails the comparison.
        image[0x7FF] = 0x42;
        dir.write("image.bin", std::string(image.begin(), image.end()));
        script.sleeps.clear();
        ASSERT_EQ(run({"restore", c.how, "--no-backup", path("image.bin")}).status, 0);
        EXPECT_EQ(radio.image(), image);
        EXPECT_EQ(cli_test::data_writes(radio.bus_events()), c.writes);
        EXPECT_EQ(std::count(script.sleeps.begin(), script.sleeps.end(), 10u), c.byte_waits);
    }
}

TEST_F(Cli, RestoreWithoutARadioSaysSo)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> image = radio.image();
    // The file is a valid image, so the failure can only come from the radio.
    dir.write("good.bin", std::string(image.begin(), image.end()));
    radio.no_radio();
    for (const char* backup : {"--no-backup", "--fast"}) {
        const cli_test::Ran r = run({"restore", backup, path("good.bin")});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("restore: The Unit is Not Responding\n"), std::string::npos) << r.err;
    }
}

TEST_F(Cli, ABackupOfARadioThatDoesNotAnswerIsNotWritten)
{
    fake::RadioWriter radio{1};
    radio.no_radio();
    const cli_test::Ran r = run({"backup", "-o", path("b.bin")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("backup: The Unit is Not Responding\n"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("b.bin")));
    // The output path is a folder here and the radio is still absent, so just the status is
    // checked, not which of the two is reported.
    const cli_test::Ran folder = run({"backup", "-o", dir.path()});
    EXPECT_EQ(folder.status, 1);
}

TEST_F(Cli, AReadOfTheBackupThatFailsIsTriedOnceMore)
{
    // Run 40 of the 128 sequential reads: three bytes received before the
    // data of each, the read device byte last; the retry's comes three
    // bytes later.
    struct Case {
        const char* command;
        std::vector<std::uint64_t> refused;
        int status;
    };
    // Forty reads before it take 3 * 40 = 120 bytes, so byte 123 is the last one ahead of the
    // data. Refusing 126 as well makes the retry fail, and then the command gives up.
    const Case cases[] = {
        {"backup", {3 * 40 + 3}, 0},
        {"backup", {3 * 40 + 3, 3 * 40 + 6}, 1},
        {"write", {3 * 40 + 3}, 0},
        {"write", {3 * 40 + 3, 3 * 40 + 6}, 1},
    };
    dir.write("t.txt", cli_test::table_file(cli_test::example_rows(3)));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.refused.size() == 1 ? ", one failure" : ", two in a row"));
        // Removes what the case before left behind, or an old backup could pass for a new one.
        std::filesystem::remove_all(backups);
        std::filesystem::remove(path("b.bin"));
        fake::RadioWriter radio{1, 50};
        radio.poke(0x7F0, {0x12, 0x34});
        // Taken after the poke and before the run, because a successful write changes the radio
        // and the backup must show it as it was.
        const std::vector<std::uint8_t> before = radio.image();
        for (const std::uint64_t n : c.refused)
            radio.refuse_received(n);
        const bool backup = std::string(c.command) == "backup";
        const cli_test::Ran r = backup ? run({"backup", "-o", path("b.bin")}) : run({"write", path("t.txt")});
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::vector<std::string> kept = backup_files();
        if (c.status == 0) {
            // backup writes only the file it was told to, while write keeps one backup of its own
            // in the folder. The ASSERT also guards kept[0] below.
            ASSERT_EQ(backup ? 0u : 1u, kept.size());
            EXPECT_EQ(file_bytes(backup ? path("b.bin") : kept[0]), before);
        } else {
            EXPECT_NE(r.err.find(std::string(c.command) + ": The Unit is Not Responding\n"), std::string::npos)
                << r.err;
            EXPECT_TRUE(kept.empty());
            EXPECT_FALSE(std::filesystem::exists(path("b.bin")));
            // For write this is the point of the backup: if it cannot be made, the radio must stay
            // unchanged.
            EXPECT_EQ(radio.image(), before);
        }
    }
}

}  // namespace
