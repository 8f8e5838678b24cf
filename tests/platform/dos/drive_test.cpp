/*
 * Checks how drive letters are tied to host folders and what the DOS calls then make of names,
 * current directories and free space. dos::drive_setting parses the setting without installing
 * anything, so its results and error texts are tested directly. The tests of the calls themselves
 * go through use_drives, which puts the setting in the environment and installs it, with a
 * temporary folder standing for D:. Q: serves throughout as a drive that is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos/drive.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/safe_save.h"
#include "platform/dos/testing.h"
#include "tests/support/in_folder.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

void use_drives(const std::string& setting)
{
    // Must come before install_drives, which is given no argument and takes the setting from the
    // environment. The variable stays set afterwards, so a test that needs a drive of its own
    // installs it again.
    setenv("CHANPROG_DRIVES", setting.c_str(), 1);
    dos::install_drives();
}

TEST(DriveSetting, NamesFoldersForLetters)
{
    // The folders are indexed from A: as 0, so D: is 3 and H: is 7. A small letter counts as its
    // capital, a slash at the end is dropped, and the comma at the end adds no entry. C: is there
    // without being named.
    const dos::DriveSetting s = dos::drive_setting("D=/media/usb,h=/home/dealer/,");
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(s.folders[2], "/");
    EXPECT_EQ(s.folders[3], "/media/usb");
    EXPECT_EQ(s.folders[7], "/home/dealer");
    for (int d : {0, 1, 4, 25})
        EXPECT_EQ(s.folders[d], "") << d;

    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        const dos::DriveSetting only_c = dos::drive_setting(unset);
        EXPECT_EQ(only_c.error, "");
        for (int d = 0; d < 26; ++d)
            EXPECT_EQ(only_c.folders[d], d == 2 ? "/" : "") << d;
    }
}

TEST(DriveSetting, RefusesWhatMakesNoSense)
{
    struct Case {
        const char* value;
        const char* error;
    };
    // The message quotes the entry at fault and not the whole setting: of "D=/a,d=/b" it names
    // just "d=/b", which also shows that letters are compared without regard to case.
    const Case cases[] = {
        {"D:/media/usb", "CHANPROG_DRIVES: \"D:/media/usb\" is not LETTER=FOLDER, such as D=/media/usb"},
        {"1=/media/usb", "CHANPROG_DRIVES: \"1=/media/usb\" is not LETTER=FOLDER, such as D=/media/usb"},
        {"D", "CHANPROG_DRIVES: \"D\" is not LETTER=FOLDER, such as D=/media/usb"},
        {"D=media/usb", "CHANPROG_DRIVES: \"D=media/usb\" does not name an absolute folder"},
        {"D=", "CHANPROG_DRIVES: \"D=\" does not name an absolute folder"},
        {"C=/home", "CHANPROG_DRIVES: \"C=/home\" cannot be given: C: is the host root"},
        {"D=/a,d=/b", "CHANPROG_DRIVES: \"d=/b\" names a drive a second time"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::drive_setting(c.value).error, c.error) << c.value;
}

TEST(Drives, AMissingDriveCannotBeMadeCurrent)
{
    fake::TempDir d;
    use_drives("D=" + d.path());
    EXPECT_EQ(dos::getdisk(), dos::drive_c);
    // The return value is 26 although the drive was refused, so a caller learns of the refusal by
    // asking getdisk.
    EXPECT_EQ(dos::setdisk(16), 26);  // Q:
    EXPECT_EQ(dos::getdisk(), dos::drive_c);
    dos::setdisk(3);
    EXPECT_EQ(dos::getdisk(), 3);
    dos::setdisk(dos::drive_c);
    EXPECT_EQ(dos::getdisk(), dos::drive_c);
}

TEST(Drives, CurrentDirectoryOfEachDrive)
{
    fake::TempDir c, d;
    use_drives("D=" + d.path());
    fake::InFolder here(c.path());
    std::string dir = "unchanged";
    ASSERT_EQ(dos::getcurdir(3, dir), 0);  // C:, counted from 1
    // getcurdir gives neither the drive prefix nor a closing backslash, so the first three
    // characters are cut here and the last one below.
    const std::string expected = c.dos("").substr(3);
    EXPECT_EQ(dir, expected.substr(0, expected.size() - 1));
    ASSERT_EQ(dos::getcurdir(0, dir), 0);  // the current drive, C:
    EXPECT_EQ(dir, expected.substr(0, expected.size() - 1));
    ASSERT_EQ(dos::getcurdir(4, dir), 0);  // D: is at its root
    EXPECT_EQ(dir, "");
    dir = "unchanged";
    EXPECT_EQ(dos::getcurdir(17, dir), -1);  // Q:
    EXPECT_EQ(dir, "unchanged");
}

TEST(Drives, NamesOnADriveLieInItsFolder)
{
    fake::TempDir d;
    fs::create_directory(d.path() + "/Tables");
    d.write("Tables/rep.tab", "x");
    use_drives("D=" + d.path());
    struct Case {
        std::string name, host;
    };
    // A part that exists takes the host's spelling and a missing one stays as typed:
    // "d:/tables/new.tab" becomes Tables/new.tab.
    const Case cases[] = {
        {"D:\\TABLES\\REP.TAB", d.path() + "/Tables/rep.tab"},
        {"d:/tables/new.tab", d.path() + "/Tables/new.tab"},
        {"D:REP.TAB", d.path() + "/REP.TAB"},  // D:'s current directory is its root
        {"D:\\", d.path()},
        {"D:\\..\\..\\TABLES\\REP.TAB", d.path() + "/Tables/rep.tab"},  // ".." stops at the drive's root
        {"D:\\TABLES\\.\\..\\TABLES\\REP.TAB", d.path() + "/Tables/rep.tab"},
        {"Q:\\REP.TAB", ""},
        {"C:\\", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::host_path(c.name), c.host) << c.name;
}

TEST(Drives, NothingIsOpenedOrMadeOnAMissingDrive)
{
    fake::TempDir here_dir;
    // An empty current folder would show up a name on Q: that was wrongly made relative to it.
    fake::InFolder here(here_dir.path());
    EXPECT_EQ(dos::fopen("Q:\\X.TAB", "r"), nullptr);
    EXPECT_EQ(dos::fopen("Q:\\X.TAB", "w"), nullptr);
    EXPECT_EQ(dos::fopen_replacement("Q:\\X.TAB", "w"), nullptr);
    EXPECT_EQ(dos::access("Q:\\", 0), -1);
    EXPECT_TRUE(fs::is_empty(here_dir.path()));
}

TEST(Drives, FreeSpaceOfTheDiskThatHoldsAName)
{
    fake::TempDir d;
    dos::dfree f;
    dos::getdfree(d.dos("").c_str(), &f);
    // A df_sclus of 0xFFFF is how the call reports failure.
    EXPECT_NE(f.df_sclus, 0xFFFFu);
    EXPECT_GT(f.df_bsec, 0u);
    EXPECT_LE(f.df_avail, f.df_total);
    dos::getdfree(d.dos("MISSING\\").c_str(), &f);
    EXPECT_EQ(f.df_sclus, 0xFFFFu);

    // 536870912 clusters of one 4096-byte sector make 2199023255552 bytes. The count needs far
    // more than 16 bits and must come back uncut.
    const dos::dfree two_terabytes{536870912, 536870912, 4096, 1};
    dos::fake_dfree(&two_terabytes);
    dos::getdfree("C:\\", &f);
    EXPECT_EQ(f.df_avail, 536870912u);
    dos::fake_dfree(nullptr);
    dos::getdfree(d.dos("MISSING\\").c_str(), &f);
    EXPECT_EQ(f.df_sclus, 0xFFFFu);
}

}  // namespace
