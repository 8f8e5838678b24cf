/*
 * Checks how an EEPROM image is kept in a file under a name no other entry has, and how the image
 * is read from a radio that refuses some bytes. The name tests work on real files in a temporary
 * folder: they put entries in the way, keep an image and look at the path, the error and what the
 * folder then holds. The read test opens a connection to a fake radio, tells it which received
 * bytes to refuse and compares the image read with the radio's own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "radio/backup.h"
#include "tests/radio/radio_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string stamp = "20261224-042623";

// Sorted because a directory iterator gives its entries in no set order. Folders and links are
// listed too.
std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each value occurs once in a block of 256 bytes, and the next block is shifted by one (byte 0 is
// 0, byte 256 is 1), so bytes lost, moved or repeated show up in a comparison.
std::vector<std::uint8_t> numbered_image()
{
    std::vector<std::uint8_t> image(eeprom_bytes);
    for (int i = 0; i < eeprom_bytes; ++i)
        image[std::size_t(i)] = std::uint8_t(i * 7 + (i >> 8));
    return image;
}

TEST(BackupNames, ANewImageTakesTheFirstNameNoFileHasAndLeavesTheOthersAlone)
{
    struct Case {
        const char* what;
        // Endings to put after the stamp, or a whole name if it starts with 2026.
        std::vector<std::string> taken;  // files with "old" in them
        std::string chosen;
    };
    const Case cases[] = {
        {"an empty folder", {}, ".bin"},
        {"the plain name taken", {".bin"}, "-2.bin"},
        {"two taken", {".bin", "-2.bin"}, "-3.bin"},
        {"a gap before a taken name", {"-2.bin"}, ".bin"},
        {"a gap between taken names", {".bin", "-3.bin"}, "-2.bin"},
        {"another second's name", {"20261224-042622.bin"}, ".bin"},
    };
    radio_test::start_pc();
    const std::vector<std::uint8_t> image = numbered_image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::TempDir dir;
        std::vector<std::string> expected;
        for (const std::string& t : c.taken) {
            const std::string name = t.starts_with("2026") ? t : stamp + t;
            dir.write(name, "old");
            expected.push_back(name);
        }
        std::string error;
        const std::string path = keep_new_image(dir.path(), stamp, image.data(), error);
        EXPECT_EQ(path, dir.path() + "/" + stamp + c.chosen) << error;
        EXPECT_EQ(error, "");
        const std::string kept = dir.read(stamp + c.chosen);
        EXPECT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.end()), image);
        for (const std::string& name : expected)
            EXPECT_EQ(dir.read(name), "old") << name;
        expected.push_back(stamp + c.chosen);
        // Needed even for names added in order: '-' sorts before '.', so the "-2.bin" name comes
        // ahead of the plain one.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries(dir.path()), expected) << "nothing else left in the folder";
    }
}

TEST(BackupNames, ANameThatIsALinkOrAFolderIsTakenAndNeverFollowed)
{
    radio_test::start_pc();
    const std::vector<std::uint8_t> image = numbered_image();
    fake::TempDir dir;
    // The link's target does not exist, so a check that follows links would take the name as free,
    // and a write through it would create the target.
    ASSERT_EQ(symlink((dir.path() + "/elsewhere").c_str(), (dir.path() + "/" + stamp + ".bin").c_str()), 0);
    std::filesystem::create_directory(dir.path() + "/" + stamp + "-2.bin");
    std::string error;
    EXPECT_EQ(keep_new_image(dir.path(), stamp, image.data(), error), dir.path() + "/" + stamp + "-3.bin") << error;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/elsewhere"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/" + stamp + "-2.bin"));
}

TEST(BackupNames, AFolderThatCannotHoldTheImageStopsAtTheFirstName)
{
    radio_test::start_pc();
    const std::vector<std::uint8_t> image = numbered_image();
    fake::TempDir dir;
    // A path below a plain file cannot be opened under any name, so trying further numbers would
    // be no use; the error must name the first.
    dir.write("file", "not a folder");
    std::string error;
    EXPECT_EQ(keep_new_image(dir.path() + "/file", stamp, image.data(), error), "");
    EXPECT_TRUE(error.starts_with("Cannot Write The Backup ")) << error;
    EXPECT_TRUE(error.ends_with("/file/" + stamp + ".bin")) << error;
}

TEST(BackupNames, AThousandNamesAreTriedAndNoMore)
{
    radio_test::start_pc();
    const std::vector<std::uint8_t> image = numbered_image();
    fake::TempDir dir;
    dir.write(stamp + ".bin", "old");
    // With the plain name this takes 999 names, as the numbers start at 2. Only -1000 is left for
    // the first call, and the second must fail, naming the last one tried.
    for (int n = 2; n < 1000; ++n)
        dir.write(stamp + "-" + std::to_string(n) + ".bin", "old");
    std::string error;
    EXPECT_EQ(keep_new_image(dir.path(), stamp, image.data(), error), dir.path() + "/" + stamp + "-1000.bin");
    EXPECT_EQ(keep_new_image(dir.path(), stamp, image.data(), error), "");
    EXPECT_TRUE(error.starts_with("Cannot Write The Backup ")) << error;
    EXPECT_TRUE(error.ends_with("/" + stamp + "-1000.bin")) << error;
    EXPECT_EQ(entries(dir.path()).size(), 1000u);
}

TEST(BackupRead, EachRunIsTriedOnceMore)
{
    // A run is a sequential read: the write device byte and the word
    // address, then the read device byte, three bytes received; a refused
    // byte ends the attempt there.
    struct Case {
        const char* what;
        // Places in the count of bytes the radio receives, starting at 1. With no failure before
        // it, run k (from 0) has bytes 3k+1 to 3k+3.
        std::vector<std::uint64_t> refused;
        int result;
    };
    // A refused byte still counts, and the retry starts the run afresh. Run 64 refused at its word
    // address, byte 194, sends its device byte as 195 and the address again as 196. Run 10 refused
    // at byte 33 takes 34 to 36 for its retry, which moves run 11 on by three, its last byte to
    // 39.
    const Case cases[] = {
        {"the first run's device byte", {1}, 1},
        {"a middle run's word address", {3 * 64 + 2}, 1},
        {"the last run's read device byte", {3 * 127 + 3}, 1},
        {"one failure in each of two runs", {3 * 10 + 3, 3 * 11 + 3 + 3}, 1},
        {"the first run twice", {1, 2}, 0},
        {"a middle run twice", {3 * 64 + 2, 3 * 64 + 2 + 2}, 0},
        {"the last run twice", {3 * 127 + 3, 3 * 127 + 6}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        radio_test::start_pc();
        fake::RadioWriter radio{1};
        radio.poke(0x7F0, {0x12, 0x34, 0x56});
        radio_test::open_connection(radio);
        for (const std::uint64_t n : c.refused)
            radio.refuse_received(n);
        std::vector<std::uint8_t> image(eeprom_bytes);
        EXPECT_EQ(read_eeprom(image.data()), c.result);
        // After a failed read nothing is asked of the buffer's contents.
        if (c.result) {
            EXPECT_EQ(image, radio.image());
        }
        // Closed while the fake radio still exists, as each case makes its own.
        close_port();
    }
}

}  // namespace
