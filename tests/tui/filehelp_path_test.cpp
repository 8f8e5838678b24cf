#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fake_pc.h"
#include "tests/support/in_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/tui/widget_fixture.h"
#include "tui/keys.h"
#include "tui/stdpanel/filehelp.h"

namespace fs = std::filesystem;

namespace {

// One ".." more than path has directories.
std::string above_the_root(const std::string& path)
{
    std::string name = "..\\";
    for (std::size_t i = 3; i < path.size(); ++i)
        if (path[i] == '\\')
            name += "..\\";
    return name;
}

bool shows(const fake::Snapshot& s, const std::string& text)
{
    for (int y = 0; y < 25; ++y)
        if (s.row(y).find(text) != std::string::npos)
            return true;
    return false;
}

TEST(NormalizePath, RemovesDotsAndRefusesToClimbAboveTheRoot)
{
    struct Case {
        std::string in;
        int result;
        std::string out;
    };
    const Case cases[] = {
        {"C:\\DATA\\..\\TOOLS\\.\\", 1, "C:\\TOOLS\\"},
        {"C:\\", 1, "C:\\"},
        {"C:\\A\\B\\..\\..\\", 1, "C:\\"},
        {"\\A\\B\\..\\", 1, "\\A\\"},
        {"C:\\A\\\\B\\", 1, "C:\\A\\B\\"},
        {"C:\\..\\", 0, "C:\\..\\"},
        {"C:\\A\\..\\..\\B\\", 0, "C:\\A\\..\\..\\B\\"},
        {"\\..\\", 0, "\\..\\"},
    };
    for (const Case& c : cases) {
        std::string path = c.in;
        EXPECT_EQ(normalize_path(path), c.result) << c.in;
        EXPECT_EQ(path, c.out) << c.in;
    }
}

class ModifyPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(dir.path() + "/Data");
        fs::create_directory(dir.path() + "/My Tables");
        dir.write("Data/ch.tab", "");
        // In capitals, because that is how modify_path returns a path.
        base = fake::upper(dir.dos(""));
    }
    fake::TempDir dir;
    std::string base;  // such as C:\TMP\CHANPROG-TEST-X\ .
};

TEST_F(ModifyPath, TakesNamesPathsPatternsDirectoriesAndDrives)
{
    // Makes the folder C:'s current directory, which the case "C:" below depends on.
    fake::InFolder here(dir.path());
    const std::string parent = base.substr(0, base.rfind('\\', base.size() - 2) + 1);
    struct Case {
        std::string name, path, spec;
    };
    // A name that is no directory becomes a pattern. The short "ch" is widened to CH*.*, but the
    // eight letters of LONGNAME and names with a wildcard just get .* added. An existing directory
    // is entered instead, with *.* as the pattern.
    const Case cases[] = {
        {"CH.TAB", base, "CH.TAB"},
        {"*.tab", base, "*.TAB"},
        {"ch", base, "CH*.*"},
        {"LONGNAME", base, "LONGNAME.*"},
        {"C??", base, "C??.*"},
        {"CH*", base, "CH*.*"},
        {".TAB", base, "*.TAB"},
        {"data", base + "DATA\\", "*.*"},
        {"data\\", base + "DATA\\", "*.*"},
        {"data/ch.tab", base + "DATA\\", "CH.TAB"},
        {"DATA\\*.TAB", base + "DATA\\", "*.TAB"},
        {"My Tables", base + "MY TABLES\\", "*.*"},
        {"..\\", parent, "*.*"},
        {"..", parent, "*.*"},
        {"DATA\\..\\DATA\\.", base + "DATA\\", "*.*"},
        {"\\", "C:\\", "*.*"},
        {fake::lower(base), base, "*.*"},
        {"C:", base, "*.*"},  // C:'s current directory
        {"", base, "*.*"},
    };
    for (const Case& c : cases) {
        std::string path = base;
        // A value that no case expects, so a pattern of *.* must have been set by the call.
        std::string spec = "X.Y";
        EXPECT_EQ(modify_path(path, spec, c.name.c_str()), 1) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
        EXPECT_EQ(spec, c.spec) << c.name;
    }
}

TEST_F(ModifyPath, FailsWithItsMessageAndChangesNothing)
{
    struct Case {
        std::string name;
        const char* message;  // null: none
    };
    const Case cases[] = {
        {above_the_root(base), "Invalid Path Specification"},
        {"\\..\\", "Invalid Path Specification"},
        {"NOWHERE\\", "Invalid Directory Specified"},
        {"NOWHERE\\*.TAB", "Invalid Directory Specified"},
        {"DATA\\CH.TAB\\", "Invalid Directory Specified"},
        {std::string(300, 'A'), "Invalid Path Specification"},
        {"DATA\\" + std::string(256, 'B') + ".TAB", "Invalid Path Specification"},
        {"Q:", nullptr},
        {"Q:\\DATA\\", nullptr},
        {"1:", nullptr},
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_esc});
        std::string path = base;
        std::string spec = "X.Y";
        EXPECT_EQ(modify_path(path, spec, c.name.c_str()), 0) << c.name;
        EXPECT_EQ(path, base) << c.name;
        EXPECT_EQ(spec, "X.Y") << c.name;
        if (!c.message) {
            EXPECT_EQ(s.snapshots.size(), 0u) << c.name;
            continue;
        }
        ASSERT_EQ(s.snapshots.size(), 1u) << c.name;
        EXPECT_TRUE(shows(s.snapshots[0], c.message)) << c.name;
    }
}

// What the caller's name buffer cannot hold, or what climbs above the root,
// is refused with its message; one byte less is a name.
TEST_F(ModifyPath, AFullNameFitsTheNameBufferAndStaysBelowTheRoot)
{
    const std::size_t room = std::size_t(file_name_size) - 1 - base.size();
    struct Case {
        std::string name;
        int result;
        std::string full;
    };
    const Case cases[] = {
        {std::string(room, 'a'), 1, base + std::string(room, 'a')},
        {std::string(room + 1, 'a'), 0, ""},
        {above_the_root(base) + "x.tab", 0, ""},
        {above_the_root(base).substr(3) + "x.tab", 1, "C:\\x.tab"},
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_esc});
        std::string full;
        EXPECT_EQ(full_name(base, c.name.c_str(), full), c.result) << c.name.size();
        EXPECT_EQ(full, c.full) << c.name.size();
        ASSERT_EQ(s.snapshots.size(), c.result ? 0u : 1u) << c.name.size();
        if (!c.result) {
            EXPECT_TRUE(shows(s.snapshots[0], "Invalid Path Specification")) << c.name.size();
        }
    }
}

}  // namespace
