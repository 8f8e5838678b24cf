/*
 * Checks the journal record of a write: its text form, the file name it gets, and the radio name
 * that file name is made from. record_text and parse_record must undo each other, and the same
 * radio must lead to the same path each time, or a later command could not find the record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sim/writer.h"
#include "radio/journal.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(JournalRecord, ItsTextGivesBackEveryField)
{
    // The second record has an empty backup, which must come back as an empty field and not spoil
    // the record.
    for (const WriteRecord& r :
         {WriteRecord{"LPT2", "sim:/a/radio.bin", "/b/t.txt", "/c/20261231-235959.bin", "20261231-235959"},
          WriteRecord{"LPT1", "/dev/parport0", "t.txt", "", "20270101-000000"}}) {
        const std::string text = record_text(r);
        // rfind with position 0 matches only at the start, so this is a prefix test: heading, port
        // and radio, in that order.
        EXPECT_EQ(text.rfind("chanprog write journal\nport: " + r.port + "\nradio: " + r.radio + "\n", 0), 0u) << text;
        const std::optional<WriteRecord> back = parse_record(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->port, r.port);
        EXPECT_EQ(back->radio, r.radio);
        EXPECT_EQ(back->table, r.table);
        EXPECT_EQ(back->backup, r.backup);
        EXPECT_EQ(back->time, r.time);
    }
}

// Each CR or LF in a value becomes a question mark, so CR LF gives two. Left as they are, they
// would start a backup line and a time line that the parser takes for real fields.
TEST(JournalRecord, ALineBreakInANameMakesNoFieldOfItsOwn)
{
    const std::optional<WriteRecord> back =
        parse_record(record_text({"LPT1", "sim:/a/r.bin", "t\nbackup: /x.bin\r\ntime: 1", "", "20270101-000000"}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->table, "t?backup: /x.bin??time: 1");
    EXPECT_EQ(back->backup, "");
    EXPECT_EQ(back->time, "20270101-000000");
}

// As the bytes on the disk: the DOS text mode ends each line in CR LF.
TEST(JournalRecord, LinesEndingInCrLfReadTheSame)
{
    // The radio and table lines are left out too: a record is accepted without them.
    const std::optional<WriteRecord> back =
        parse_record("chanprog write journal\r\nport: LPT3\r\nbackup: /b/1.bin\r\ntime: 20270101-000000\r\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->port, "LPT3");
    EXPECT_EQ(back->backup, "/b/1.bin");
    EXPECT_EQ(back->time, "20270101-000000");
}

TEST(JournalRecord, TextWithoutTheHeadingIsNoRecord)
{
    EXPECT_FALSE(parse_record(""));
    EXPECT_FALSE(parse_record("port: LPT1\nradio: sim:/a\n"));
    // One letter short of the heading. The heading alone, below, is enough for a record.
    EXPECT_FALSE(parse_record("chanprog write journa\nport: LPT1\n"));
    EXPECT_TRUE(parse_record("chanprog write journal\n"));
}

TEST(JournalRecord, EachRadioHasAFileOfItsOwn)
{
    EXPECT_EQ(record_path("/j", "sim:/a/radio.bin"), record_path("/j", "sim:/a/radio.bin"));
    EXPECT_NE(record_path("/j", "sim:/a/radio.bin"), record_path("/j", "sim:/a/radio2.bin"));
    EXPECT_NE(record_path("/j", "sim:/a/radio.bin"), record_path("/j", "/dev/parport0"));
    EXPECT_EQ(record_path("/j", "/dev/parport0").rfind("/j/radio-", 0), 0u);
}

// Asks a writer for its name without putting it on a port.
std::string radio_named(const std::string& image)
{
    pc::sim::WriterOptions options;
    options.image_path = image;
    return pc::sim::Writer(options).radio_name();
}

// The same image however it is spelled, so that any command on that radio finds the record.
TEST(JournalRecord, ASimulatedRadioIsNamedByItsImageWhereverItIsReachedFrom)
{
    fake::TempDir dir;
    // The temporary folder may itself lie behind a symbolic link, so the expected name is built
    // from its resolved path.
    const std::string real = std::filesystem::weakly_canonical(dir.path()).string();
    std::filesystem::create_directory(dir.path() + "/sub");
    std::filesystem::create_directory_symlink(dir.path() + "/sub", dir.path() + "/link");
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string name = radio_named("sub/radio.bin");
    EXPECT_EQ(name, "sim:" + real + "/sub/radio.bin");
    EXPECT_EQ(radio_named("./sub/../sub/radio.bin"), name);
    EXPECT_EQ(radio_named(dir.path() + "/link/radio.bin"), name);
    EXPECT_NE(radio_named("sub/other.bin"), name);
    // The working directory belongs to the whole process, so it is put back for later tests. The
    // checks above are EXPECT and not ASSERT, which would return early and skip this.
    std::filesystem::current_path(was);
}

}  // namespace
