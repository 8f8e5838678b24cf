/*
 * Checks how a simulated radio's 2048-byte EEPROM image is made, opened, refused, saved and found
 * on disk, using real files in temporary folders. open_image returns an empty string on success
 * and otherwise a message naming the file; a refusal must leave the caller's memory and the file
 * as they were. An opened image is held until close_image, and save_image works only in between.
 * The last tests go through a printer port claim, which has to pass the same problems on to the
 * user.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/parport/parport.h"
#include "platform/sim/radio_image.h"
#include "platform/sim/writer.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using pc::sim::Image;
using pc::sim::ImageFile;

TEST(SimImage, BlankRadioCarriesOnlyTheInformationBlock)
{
    struct Case {
        int channels;
        std::uint8_t size1, size2;
    };
    // The two size bytes hold the highest channel number, the count less one, as decimal digits:
    // 200 gives 199, stored as 01h 99h, and 50 gives 49, stored as 00h 49h.
    const Case cases[] = {{200, 0x01, 0x99}, {50, 0x00, 0x49}, {10, 0x00, 0x09}};
    for (const Case& c : cases) {
        Image m = pc::sim::blank_radio(c.channels);
        EXPECT_EQ(m[0], 0xA5);
        EXPECT_EQ(m[1], 0x00) << "write protection off";
        EXPECT_EQ(m[2], 0x00) << "display shows frequencies";
        EXPECT_EQ(m[6], c.size1);
        EXPECT_EQ(m[7], c.size2);
        Image rest = m;
        // Clears the three bytes that may be nonzero, so one comparison with an all-zero image
        // covers the other 2045.
        rest[0] = rest[6] = rest[7] = 0;
        EXPECT_EQ(rest, Image{}) << "a " << c.channels << "-channel radio has other bytes set";
    }
}

TEST(SimImage, MissingImageIsMadeAsABlankRadio)
{
    fake::TempDir dir;
    ImageFile f{dir.path() + "/radio.bin"};
    Image m{};
    ASSERT_EQ(pc::sim::open_image(f, 50, m), "");
    EXPECT_EQ(m, pc::sim::blank_radio(50));
    std::string file = dir.read("radio.bin");
    // Read while the image is still open: the file must be complete once open_image returns, not
    // only after the close.
    EXPECT_EQ(file, std::string(m.begin(), m.end()));
    pc::sim::close_image(f);
}

TEST(SimImage, BadImagesAreRefusedAndLeftAsTheyAre)
{
    Image good = pc::sim::blank_radio(200);
    std::string valid(good.begin(), good.end());
    std::string wrong_check = valid;
    // The length stays right, so only the check byte can cause the refusal.
    wrong_check[0] = '\x3F';
    struct Case {
        std::string content, message;
    };
    // Lengths on both sides of 2048. An empty file is refused too, and not filled with a blank
    // radio as a missing one is.
    const Case cases[] = {
        {valid.substr(0, 1000), " Has 1000 Bytes, Not 2048"}, {"", " Has 0 Bytes, Not 2048"},
        {valid + valid, " Has 4096 Bytes, Not 2048"},         {valid + "x", " Has 2049 Bytes, Not 2048"},
        {wrong_check, " Is Corrupt (Byte 0 3Fh, Not A5h)"},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        dir.write("r.bin", c.content);
        ImageFile f{dir.path() + "/r.bin"};
        Image m{};
        // A marker that none of the contents has at this address, so loading the file before
        // checking it would show.
        m[5] = 0x77;
        EXPECT_EQ(pc::sim::open_image(f, 200, m), pc::path_message("Radio Image ", f.path, c.message));
        EXPECT_EQ(f.fd, -1);
        EXPECT_EQ(m[5], 0x77) << "memory untouched";
        EXPECT_EQ(dir.read("r.bin"), c.content);
    }
}

TEST(SimImage, UnusableFilesAreReportedByName)
{
    fake::TempDir dir;
    std::filesystem::create_directory(dir.path() + "/folder");
    struct Case {
        std::string path, message;
    };
    // Three ways to fail: a folder cannot be opened for writing, a file cannot be created in a
    // folder that does not exist, and a device opens but is no regular file.
    const Case cases[] = {
        {dir.path() + "/folder",
         pc::path_message("Cannot Open Radio Image ", dir.path() + "/folder", " (Is a directory)")},
        {dir.path() + "/none/r.bin",
         pc::path_message("Cannot Create Radio Image ", dir.path() + "/none/r.bin", " (No such file or directory)")},
        {"/dev/null", pc::path_message("Radio Image ", "/dev/null", " Is Not A File")},
    };
    for (const Case& c : cases) {
        ImageFile f{c.path};
        Image m{};
        EXPECT_EQ(pc::sim::open_image(f, 200, m), c.message);
    }
}

TEST(SimImage, AnImageNoOneMayWriteIsRefusedEvenForRoot)
{
    fake::TempDir dir;
    const Image good = pc::sim::blank_radio(200);
    const std::string content(good.begin(), good.end());
    // Root may open a file whatever its mode, so a failing open is not enough here: the refusal
    // has to come from the permission bits themselves. The second mode takes away reading as well.
    for (const auto mode :
         {std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read,
          std::filesystem::perms::none}) {
        dir.write("r.bin", content);
        std::filesystem::permissions(dir.path() + "/r.bin", mode);
        ImageFile f{dir.path() + "/r.bin"};
        Image m{};
        EXPECT_EQ(pc::sim::open_image(f, 200, m), pc::path_message("Radio Image ", f.path, " Is Not Writable"))
            << unsigned(mode);
        EXPECT_EQ(f.fd, -1);
        // Gives the access back, without which an ordinary user could not read the file here or
        // write it in the next round.
        std::filesystem::permissions(dir.path() + "/r.bin", std::filesystem::perms::owner_all);
        EXPECT_EQ(dir.read("r.bin"), content);
    }
}

TEST(SimImage, OneImageServesOneRadioAtATime)
{
    fake::TempDir dir;
    // Both handles belong to one process, so the hold must work between two opens and not just
    // between two programs.
    ImageFile first{dir.path() + "/r.bin"}, second{dir.path() + "/r.bin"};
    Image m{};
    ASSERT_EQ(pc::sim::open_image(first, 200, m), "");
    EXPECT_EQ(pc::sim::open_image(second, 200, m), pc::path_message("Radio Image ", second.path, " Is In Use"));
    pc::sim::close_image(first);
    EXPECT_EQ(pc::sim::open_image(second, 200, m), "");
    pc::sim::close_image(second);
}

TEST(SimImage, SavedBytesLandAtTheirAddress)
{
    fake::TempDir dir;
    ImageFile f{dir.path() + "/r.bin"};
    Image m{};
    ASSERT_EQ(pc::sim::open_image(f, 10, m), "");
    const std::uint8_t page[4] = {1, 2, 3, 4};
    // 7FCh is 2044, so four bytes end exactly at 2048: the last place they fit without making the
    // file longer.
    ASSERT_TRUE(pc::sim::save_image(f, 0x7FC, page, 4));
    pc::sim::close_image(f);
    EXPECT_FALSE(pc::sim::save_image(f, 0, page, 4)) << "closed";
    std::string file = dir.read("r.bin");
    ASSERT_EQ(file.size(), 2048u);
    EXPECT_EQ(file.substr(0x7FC), std::string("\x01\x02\x03\x04"));
    // The low size byte of a 10-channel radio, still there because saving touches only the bytes
    // it is given.
    EXPECT_EQ(file[7], '\x09');
}

TEST(SimImage, DefaultImageLivesInTheUsersDataFolder)
{
    fake::TempDir dir;
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(pc::sim::default_image_path(), dir.path() + "/chanprog/radio-eeprom.bin");
    // Asking for the path also makes the folder, so the image can be created there right away.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/chanprog"));
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    ::setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(pc::sim::default_image_path(), dir.path() + "/.local/share/chanprog/radio-eeprom.bin");
}

// Without HOME at all the image stays in the current folder, as before.
TEST(SimImage, AHomeThatIsNotAnAbsolutePathIsNamedAndNothingIsMade)
{
    fake::boot();
    fake::TempDir dir;
    const fs::path previous = fs::current_path();
    // The current folder is the empty temporary one, so a file or folder made from a relative path
    // would show up in the is_empty check below.
    fs::current_path(dir.path());
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(pc::sim::default_image_path(), "radio-eeprom.bin");
    ::setenv("HOME", "home", 1);
    // An empty path stands for a HOME that cannot be used, unlike a missing HOME. The claim below
    // turns it into a message with the port's setting in front.
    EXPECT_EQ(pc::sim::default_image_path(), "");
    pc::install_printer_ports(1, "sim:");
    EXPECT_EQ(pc::claim_printer_port(1), "CHANPROG_LPT1: sim: HOME Is Not An Absolute Path");
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // Goes back before `dir` is destroyed, so the process is not left in a folder that is being
    // removed.
    fs::current_path(previous);
}

TEST(SimImage, WriterClaimShowsTheImageProblem)
{
    fake::boot();
    fake::TempDir dir;
    dir.write("r.bin", "short");
    pc::sim::WriterOptions options;
    options.image_path = dir.path() + "/r.bin";
    // Installing reports nothing; the five-byte file comes to light when the port is claimed, with
    // open_image's own wording.
    pc::install_printer_port(3, pc::standard_printer_base(3), std::make_unique<pc::sim::Writer>(options));
    EXPECT_EQ(pc::claim_printer_port(3),
              pc::path_message("Radio Image ", options.image_path, " Has 5 Bytes, Not 2048"));
    EXPECT_EQ(dir.read("r.bin"), "short");
}

}  // namespace
