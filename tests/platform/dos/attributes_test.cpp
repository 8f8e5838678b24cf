/*
 * Checks that dos::host_attributes marks a host name beginning with a point as hidden, but not "."
 * and "..".
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/dos/attributes.h"
#include "platform/dos/file.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(DosAttributes, ANameThatBeginsWithAPointIsHiddenButNotTheFolderNames)
{
    fake::TempDir dir;
    for (const char* name : {".a", "a", "..a", "a."})
        dir.write(name, "");
    fs::create_directory(dir.path() + "/.d");
    struct Case {
        std::string path;  // in the test's folder
        bool hidden;
    };
    // The last part of the path decides. "/.d/" still names .d and is hidden, while "/.d/." ends
    // in a folder name and is not, though a hidden folder stands before it.
    const Case cases[] = {
        {"/.a", true},  {"/a", false}, {"/..a", true}, {"/a.", false},   {"/.d", true},
        {"/.d/", true}, {"/.", false}, {"/..", false}, {"/.d/.", false}, {"/.d/..", false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path() + c.path;
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0) << c.path;
        EXPECT_EQ((dos::host_attributes(path, st) & dos::attribute_hidden) != 0, c.hidden) << c.path;
    }
}

}  // namespace
