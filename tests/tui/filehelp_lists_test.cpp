/*
 * Checks the lists behind the file prompt: file lines with the names beside them, subdirectories
 * followed by drives, and free disk space. Temporary folders on the host are listed through DOS
 * paths. FileList and DirList load in their constructor and free in their destructor, so a test
 * need only make one and compare. Drives and faked disk figures must be set before the call that
 * reads them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/testing.h"
#include "tests/support/file_time.h"
#include "tests/support/temp_dir.h"
#include "tests/tui/widget_fixture.h"
#include "tui/stdpanel/filehelp.h"

namespace fs = std::filesystem;

namespace {

struct FileList {
    char** lines = nullptr;
    char** names = nullptr;
    int count = -1;
    // Starts at -1, like count, so that a value the loader failed to set cannot pass for a 0 or an
    // empty list.
    int result = -1;

    explicit FileList(const std::string& pattern) { result = load_file_list(pattern.c_str(), &lines, &names, &count); }
    ~FileList()
    {
        free_list(lines, count);
        free_list(names, count);
    }
    std::vector<std::string> all_lines() const { return {lines, lines + count}; }
    std::vector<std::string> all_names() const { return {names, names + count}; }
};

struct DirList {
    char** entries = nullptr;
    int count = -1;
    bool drives[26];
    int result = -1;

    explicit DirList(const std::string& path)
    {
        // All set beforehand, so the later check shows that load_dir_list also clears the letters
        // that have no drive.
        for (bool& d : drives)
            d = true;
        result = load_dir_list(path.c_str(), &entries, &count, drives);
    }
    ~DirList() { free_list(entries, count); }
    std::vector<std::string> all() const { return {entries, entries + count}; }
};

TEST(FileListing, LinesOfNameSizeDateTwelveHourTimeAndAttributes)
{
    tui_test::start();
    fake::TempDir dir;
    struct Case {
        std::string name;
        std::size_t size;
        int year, month, day, hour, minute;
        std::string line;
    };
    // The name is padded to 12, then come a blank, the size right-aligned in 9, two blanks, the
    // date as month-day-year and the time. Hour 14 becomes 02p, 12 stays 12p, and half past
    // midnight is written 00:30a, not 12:30a. The names must stay in listing order, since case i
    // is compared with entry i.
    const Case cases[] = {
        {"CH.TAB", 1234, 1998, 5, 12, 14, 5, "CH.TAB            1234  05-12-98 02:05p A"},
        {"D.TAB", 0, 2003, 1, 2, 12, 30, "D.TAB                0  01-02-03 12:30p A"},
        {"E.TAB", 7, 2010, 12, 31, 0, 30, "E.TAB                7  12-31-10 00:30a A"},
        {"F.TAB", 7, 2010, 6, 30, 11, 59, "F.TAB                7  06-30-10 11:59a A"},
        {"G.TAB", 7, 2010, 6, 30, 23, 59, "G.TAB                7  06-30-10 11:59p A"},
    };
    for (const Case& c : cases) {
        dir.write(c.name, std::string(c.size, 'x'));
        ASSERT_TRUE(fake::set_local_time(dir.path() + "/" + c.name, c.year, c.month, c.day, c.hour, c.minute));
    }
    FileList l(dir.dos("*.*"));
    ASSERT_EQ(l.result, 1);
    ASSERT_EQ(l.count, int(std::size(cases)));
    for (int i = 0; i < l.count; ++i) {
        EXPECT_EQ(l.lines[i], cases[i].line);
        EXPECT_EQ(l.names[i], cases[i].name);
    }
}

TEST(FileListing, ReadOnlyAndHiddenFilesButNoDirectories)
{
    tui_test::start();
    fake::TempDir dir;
    dir.write("ro.tab", "");
    chmod((dir.path() + "/ro.tab").c_str(), 0444);
    dir.write(".hidden", "");
    fs::create_directory(dir.path() + "/Sub");
    FileList l(dir.dos("*.*"));
    ASSERT_EQ(l.count, 2);
    EXPECT_EQ(l.all_names(), (std::vector<std::string>{".hidden", "ro.tab"}));
    // Name and size take 12 + 1 + 9 cells, then 2 blanks, 8 for the date, a blank, 6 for the time
    // and a blank put the attributes at column 40. The H comes from the leading dot, the R from
    // mode 0444.
    EXPECT_EQ(std::string(l.lines[0]).substr(40), "HA");
    EXPECT_EQ(std::string(l.lines[1]).substr(40), "RA");
}

TEST(FileListing, AHostNameIsCutInItsLineAndKeptWholeBesideIt)
{
    tui_test::start();
    fake::TempDir dir;
    const std::string long_name = "Repeaters of the north coast 2024.tab";
    dir.write(long_name, "x");
    FileList l(dir.dos("*.TAB"));
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(std::string(l.lines[0]).substr(0, 22), "Repeaters of         1");
    EXPECT_EQ(l.names[0], long_name);

    // A size of ten digits still leaves a line of at most 45 characters.
    const std::string big = dir.path() + "/BIG.DAT";
    dir.write("BIG.DAT", "");
    fs::resize_file(big, 12345678901ull);
    FileList b(dir.dos("BIG.DAT"));
    ASSERT_EQ(b.count, 1);
    EXPECT_LE(std::string(b.lines[0]).size(), 45u);
    // The name padded to 12, one blank and eleven digits make 24: a size wider than its column
    // pushes the rest of the line right instead of being cut.
    EXPECT_EQ(std::string(b.lines[0]).substr(0, 24), "BIG.DAT      12345678901");
}

TEST(FileListing, AMissingDirectoryIsZeroAndAnEmptyOneHasNoArrays)
{
    tui_test::start();
    fake::TempDir dir;
    FileList missing(dir.dos("NOWHERE\\*.*"));
    EXPECT_EQ(missing.result, 0);
    EXPECT_EQ(missing.count, 0);
    FileList empty(dir.dos("*.TAB"));
    EXPECT_EQ(empty.result, 1);
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.lines, nullptr);
    EXPECT_EQ(empty.names, nullptr);
}

TEST(DirectoryListing, SubdirectoriesThenTheDrives)
{
    tui_test::start();
    fake::TempDir dir, d;
    // The variable has to be set before install_drives. Z points to a folder that does not exist
    // and is still listed as a drive.
    setenv("CHANPROG_DRIVES", ("D=" + d.path() + ",Z=/nowhere/at/all").c_str(), 1);
    dos::install_drives();
    fs::create_directory(dir.path() + "/tables");
    fs::create_directory(dir.path() + "/My Long Folder Name");
    dir.write("file.tab", "");
    DirList l(dir.dos(""));
    EXPECT_EQ(l.result, 1);
    EXPECT_EQ(l.all(), (std::vector<std::string>{"..\\", "My Long Folder Name\\", "tables\\", "C:", "D:", "Z:"}));
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(l.drives[i], i == 2 || i == 3 || i == 25) << i;
    EXPECT_EQ(dos::getdisk(), dos::drive_c);

    DirList root("D:\\");
    EXPECT_EQ(root.all(), (std::vector<std::string>{"C:", "D:", "Z:"}));
    // A missing directory gives result 0, yet the list is not empty: the drives are still in it.
    DirList missing(dir.dos("NOWHERE\\"));
    EXPECT_EQ(missing.result, 0);
    EXPECT_EQ(missing.all(), (std::vector<std::string>{"C:", "D:", "Z:"}));
}

TEST(DiskFree, SixtyFourBitsOfBytesAndZeroWhenUnknown)
{
    // 536870912 free clusters of one 4096-byte sector are 2^29 * 2^12 = 2^41 bytes, far beyond 32
    // bits, so the product must be formed in 64.
    const dos::dfree two_terabytes{536870912, 536870912, 4096, 1};
    dos::fake_dfree(&two_terabytes);
    EXPECT_EQ(disk_free("C:\\"), 2199023255552ull);
    const dos::dfree unknown{0, 0, 0, 0xFFFF};
    dos::fake_dfree(&unknown);
    EXPECT_EQ(disk_free("C:\\"), 0u);
    dos::fake_dfree(nullptr);
    fake::TempDir dir;
    EXPECT_GT(disk_free(dir.dos("").c_str()), 0u);
    EXPECT_EQ(disk_free(dir.dos("NOWHERE\\").c_str()), 0u);
}

}  // namespace
