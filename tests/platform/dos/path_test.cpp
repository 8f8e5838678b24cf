/*
 * Checks how DOS names become host paths and how text files are read and written through the
 * DOS-style calls. The tests put files in a temporary folder, reach them through names from
 * dir.dos, and compare the result with the host path or the raw bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DosPath, NamesResolveWithoutRegardToCase)
{
    fake::TempDir dir;
    std::filesystem::create_directory(dir.path() + "/Tables");
    dir.write("Tables/repeaters.txt", "x");
    struct Case {
        std::string name, host;
    };
    // Parts that exist take their spelling from the disk, so TABLES becomes Tables; a last part
    // that does not exist keeps the spelling given, as NEW.TXT does.
    const Case cases[] = {
        {dir.dos("TABLES\\REPEATERS.TXT"), dir.path() + "/Tables/repeaters.txt"},
        {dir.dos("tables/Repeaters.TXT"), dir.path() + "/Tables/repeaters.txt"},
        {dir.dos("TABLES\\NEW.TXT"), dir.path() + "/Tables/NEW.TXT"},
        {"C:\\", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::host_path(c.name), c.host) << c.name;
}

TEST(DosPath, ExactSpellingWinsOverOtherCases)
{
    fake::TempDir dir;
    dir.write("arv.cfg", "lower");
    dir.write("ARV.CFG", "upper");
    EXPECT_EQ(dos::host_path(dir.dos("ARV.CFG")), dir.path() + "/ARV.CFG");
    EXPECT_EQ(dos::host_path(dir.dos("arv.cfg")), dir.path() + "/arv.cfg");
    // Neither file is spelled this way, so the answer must be settled between two equal matches:
    // the upper-case one is taken.
    EXPECT_EQ(dos::host_path(dir.dos("Arv.Cfg")), dir.path() + "/ARV.CFG");
}

TEST(DosPath, RelativeNamesAreTakenAgainstTheCurrentFolder)
{
    fake::TempDir dir;
    dir.write("CLOCK.DAT", "");
    // The current folder is shared by the whole process, so it is put back before the temporary
    // one goes away.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(dos::host_path("clock.dat"), dir.path() + "/CLOCK.DAT");
    // A drive letter without a backslash after it is still relative to the current folder.
    EXPECT_EQ(dos::host_path("C:clock.dat"), dir.path() + "/CLOCK.DAT");
    std::filesystem::current_path(previous);
}

TEST(DosFile, TextModeWritesCrLfAndReadsBothLineEnds)
{
    fake::TempDir dir;
    dos::File* out = dos::fopen(dir.dos("T.TXT").c_str(), "wt");
    ASSERT_NE(out, nullptr);
    // The count is of characters before translation: 6 for "one 1\n" and 4 for "two\n" make 10,
    // though the file gets 12 bytes.
    EXPECT_EQ(dos::fprintf(out, "one %d\ntwo\n", 1), 10);
    EXPECT_EQ(dos::fclose(out), 0);
    EXPECT_EQ(dir.read("T.TXT"), "one 1\r\ntwo\r\n");

    dir.write("U.TXT", "a\r\nb\nc");
    dos::File* in = dos::fopen(dir.dos("U.TXT").c_str(), "rt");
    ASSERT_NE(in, nullptr);
    char line[80];
    ASSERT_TRUE(dos::fgets(line, sizeof line, in));
    EXPECT_STREQ(line, "a\n");
    ASSERT_TRUE(dos::fgets(line, sizeof line, in));
    EXPECT_STREQ(line, "b\n");
    ASSERT_TRUE(dos::fgets(line, sizeof line, in));
    // The last line has no line end in the file, and none is added.
    EXPECT_STREQ(line, "c");
    EXPECT_EQ(dos::fgets(line, sizeof line, in), nullptr);
    dos::fclose(in);
}

TEST(DosFile, LongLinesComeInPiecesOfTheBufferSize)
{
    fake::TempDir dir;
    dir.write("L.TXT", std::string(100, 'x') + "\r\n");
    dos::File* in = dos::fopen(dir.dos("L.TXT").c_str(), "r");
    char line[80];
    ASSERT_TRUE(dos::fgets(line, sizeof line, in));
    // An 80-byte buffer holds 79 characters and the NUL; the next call returns the other 21 and
    // the line end.
    EXPECT_EQ(std::string(line), std::string(79, 'x'));
    ASSERT_TRUE(dos::fgets(line, sizeof line, in));
    EXPECT_EQ(std::string(line), std::string(21, 'x') + "\n");
    dos::fclose(in);
}

TEST(DosFile, MissingFileCannotBeOpened)
{
    fake::TempDir dir;
    EXPECT_EQ(dos::fopen(dir.dos("NONE.TXT").c_str(), "r"), nullptr);
}

}  // namespace
