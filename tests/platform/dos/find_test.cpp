/*
 * Checks DOS-style file searching against real files in temporary folders, and wildcard matching
 * against a plain table of names. Most tests build a DOS pattern, run a whole findfirst and
 * findnext search through one helper, and compare the names, attributes or error code that come
 * back. The fixture lays out the same small tree for each of its tests, so results can be checked
 * by exact order and position. The drive root test makes its own folder and maps it to a drive
 * letter instead.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/file.h"
#include "platform/dos/find.h"
#include "tests/support/file_time.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned all = dos::attribute_read_only | dos::attribute_hidden | dos::attribute_system |
                         dos::attribute_directory | dos::attribute_archive;

// findfirst's code goes to error when the caller passes a pointer. A failed search gives an empty
// list, so only the code tells one failure from another.
std::vector<dos::found_file> find_all(const std::string& pattern, unsigned attributes, int* error = nullptr)
{
    std::vector<dos::found_file> found;
    dos::ffblk block;
    const int e = dos::findfirst(pattern.c_str(), &block, attributes);
    if (error)
        *error = e;
    if (e)
        return found;
    // findfirst has already put the first match in block, so it is stored before findnext
    // overwrites it.
    do
        found.push_back(block.file);
    while (dos::findnext(&block) == 0);
    return found;
}

std::vector<std::string> names(const std::vector<dos::found_file>& found)
{
    std::vector<std::string> n;
    for (const dos::found_file& f : found)
        n.push_back(f.name);
    return n;
}

TEST(DosWildcards, MatchAsDosMatchedThem)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "README", true},          {"*.*", "ch.tab", true},         {"*.*", "archive.tar.gz", true},
        {"CH*.*", "channels.txt", true},  {"CH*.*", "CH", true},           {"CH*.*", "ach.tab", false},
        {"C??.*", "CAB.X", true},         {"C??.*", "C.X", true},          {"C??.*", "cabs.x", false},
        {"C?B.*", "C.X", false},          {"*.TAB", "x.tab", true},        {"*.TAB", "x.tabs", false},
        {"*.TAB", "TAB", false},          {"*.TAB", "old.copy.tab", true}, {"*.TAB", "my table.Tab", true},
        {"CH.TAB", "ch.tab", true},       {"CH.TAB", "ch.tab2", false},    {"CH", "ch", true},
        {"CH", "ch.tab", false},          {"*", "readme", true},           {"*", "read.me", false},
        {"LONGNAME.*", "longname", true}, {"*.T?B", "a.TAB", true},        {"*.T?B", "a.TB", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::matches_pattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

class DosSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("b.TAB", "12345");
        dir.write("A.tab", "");
        dir.write("ro.txt", "x");
        // With no write permission left, the file is reported as read-only.
        chmod((dir.path() + "/ro.txt").c_str(), 0444);
        dir.write(".hidden", "");
        fs::create_directory(dir.path() + "/Sub");
    }
    fake::TempDir dir;
};

TEST_F(DosSearch, FilesInAFixedOrderWithoutRegardToCase)
{
    // Mask 0 leaves out hidden files and folders, yet still returns the read-only ro.txt.
    EXPECT_EQ(names(find_all(dir.dos("*.*"), 0)), (std::vector<std::string>{"A.tab", "b.TAB", "ro.txt"}));
    // Sub comes last because case is ignored; in byte order its capital S would put it ahead of
    // b.TAB.
    EXPECT_EQ(names(find_all(dir.dos("*.*"), all)),
              (std::vector<std::string>{".", "..", ".hidden", "A.tab", "b.TAB", "ro.txt", "Sub"}));
    EXPECT_EQ(names(find_all(dir.dos("*.tab"), 0)), (std::vector<std::string>{"A.tab", "b.TAB"}));
    EXPECT_EQ(names(find_all(dir.dos("SUB"), dos::attribute_directory)), (std::vector<std::string>{"Sub"}));
}

TEST_F(DosSearch, AttributesSizeAndLocalTime)
{
    ASSERT_TRUE(fake::set_local_time(dir.path() + "/b.TAB", 1998, 5, 12, 14, 5));
    // Starts at a value other than 0, so the check for success can't pass unless the search stored
    // its code.
    int error = -1;
    const std::vector<dos::found_file> found = find_all(dir.dos("*.*"), all, &error);
    ASSERT_EQ(error, 0);
    // Stops the test here if the count differs, since the fixed indexes below rely on the seven
    // sorted entries: 2 is .hidden, 3 A.tab, 4 b.TAB, 5 ro.txt and 6 Sub.
    ASSERT_EQ(found.size(), 7u);
    EXPECT_EQ(found[0].attributes, dos::attribute_directory);  // .
    EXPECT_EQ(found[2].attributes, dos::attribute_archive | dos::attribute_hidden);
    EXPECT_EQ(found[3].attributes, dos::attribute_archive);
    const dos::found_file& b = found[4];
    EXPECT_EQ(b.attributes, dos::attribute_archive);
    EXPECT_EQ(b.size, 5);
    EXPECT_EQ(b.time.year, 1998);
    EXPECT_EQ(b.time.month, 5);
    EXPECT_EQ(b.time.day, 12);
    EXPECT_EQ(b.time.hour, 14);
    EXPECT_EQ(b.time.minute, 5);
    EXPECT_EQ(found[5].attributes, dos::attribute_archive | dos::attribute_read_only);
    EXPECT_EQ(found[6].attributes, dos::attribute_directory);
    EXPECT_EQ(found[6].size, 0);
}

TEST_F(DosSearch, ErrorsSayWhatIsMissing)
{
    int error = 0;
    find_all(dir.dos("NOWHERE\\*.*"), all, &error);
    EXPECT_EQ(error, dos::error_path_not_found);
    find_all(dir.dos("A.TAB\\*.*"), all, &error);  // a file is no folder
    EXPECT_EQ(error, dos::error_path_not_found);
    find_all("Q:\\*.*", all, &error);
    EXPECT_EQ(error, dos::error_path_not_found);
    // The folder exists but nothing in it matches, which gives a different code from a missing
    // folder.
    find_all(dir.dos("*.XYZ"), all, &error);
    EXPECT_EQ(error, dos::error_file_not_found);

    dos::ffblk block;
    ASSERT_EQ(dos::findfirst(dir.dos("A.TAB").c_str(), &block, 0), 0);
    EXPECT_EQ(block.file.name, "A.tab");
    EXPECT_EQ(dos::findnext(&block), dos::error_no_more_files);
    // Asking again after the end must repeat the same code.
    EXPECT_EQ(dos::findnext(&block), dos::error_no_more_files);
}

TEST_F(DosSearch, ALinkToNothingIsSkipped)
{
    // The link's own name fits "*.TAB", so only its missing target can keep it out of the result.
    fs::create_symlink(dir.path() + "/gone", dir.path() + "/link.tab");
    EXPECT_EQ(names(find_all(dir.dos("*.TAB"), 0)), (std::vector<std::string>{"A.tab", "b.TAB"}));
}

TEST_F(DosSearch, AFolderThatCannotBeReadIsDenied)
{
    // The ordinary user must be able to create Locked in here. The search runs as that user
    // because root would read the folder despite mode 0.
    fake::give_to_other_user(dir.path());
    fake::as_ordinary_user([&] {
        fs::create_directory(dir.path() + "/Locked");
        chmod((dir.path() + "/Locked").c_str(), 0);
        int error = 0;
        find_all(dir.dos("LOCKED\\*.*"), all, &error);
        // Access is restored before the check, so the folder is not left locked whatever the
        // result.
        chmod((dir.path() + "/Locked").c_str(), 0755);
        EXPECT_EQ(error, dos::error_access_denied);
    });
}

TEST(DosSearchRoot, ADriveRootHasNoDotEntries)
{
    fake::TempDir d;
    fs::create_directory(d.path() + "/Sub");
    // The mapping has to be in the environment before install_drives is called.
    setenv("CHANPROG_DRIVES", ("D=" + d.path()).c_str(), 1);
    dos::install_drives();
    EXPECT_EQ(names(find_all("D:\\*.*", all)), (std::vector<std::string>{"Sub"}));
    EXPECT_EQ(names(find_all("D:\\SUB\\*.*", all)), (std::vector<std::string>{".", ".."}));
    // What C: holds depends on the machine, so only the absence of dot entries is checked.
    for (const std::string& n : names(find_all("C:\\*.*", all)))
        EXPECT_TRUE(n != "." && n != "..") << n;
}

}  // namespace
