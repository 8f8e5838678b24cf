#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Process : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* d : {"prog", "a", "b", "cwd"})
            fs::create_directory(root / d);
        fs::current_path(root / "cwd");
    }

    void script(const fs::path& dir, const std::string& body, bool executable = true)
    {
        const fs::path p = root / dir / "tool";
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    std::string dir(const char* d) { return (root / d).string() + "/"; }

    fake::TempDir temp;
    fs::path root = temp.path();
};

TEST_F(Process, SearchesTheProgramDirectoryThenAbsolutePathEntries)
{
    script("cwd", "echo cwd");
    script("b", "echo b");
    const std::string path = ":.:cwd:" + (root / "a").string() + ":" + (root / "b").string();
    EXPECT_EQ(pc::find_program("tool", dir("prog"), path), dir("b") + "tool");
    script("a", "echo a", false);  // not executable: passed over
    EXPECT_EQ(pc::find_program("tool", dir("prog"), path), dir("b") + "tool");
    script("prog", "echo prog");
    EXPECT_EQ(pc::find_program("tool", dir("prog"), path), dir("prog") + "tool");
    EXPECT_EQ(pc::find_program("tool", "", ".:"), "");
}

TEST_F(Process, OutputGoesIntoTheFileCreatedFirst)
{
    script("a", "echo report; echo to-stderr >&2; exit 3");
    ASSERT_EQ(setenv("PATH", (root / "a").c_str(), 1), 0);
    std::ofstream("out.dat") << "an old report that is longer\n";
    EXPECT_EQ(pc::run_redirected("tool", "out.dat"), pc::RunResult::ran);
    std::ifstream in("out.dat");
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "report\n");
}

TEST_F(Process, AProgramNotFoundLeavesTheFileEmpty)
{
    script("cwd", "echo from the current directory");
    ASSERT_EQ(setenv("PATH", ".", 1), 0);
    std::ofstream("out.dat") << "old";
    EXPECT_EQ(pc::run_redirected("tool", "out.dat"), pc::RunResult::not_started);
    EXPECT_EQ(fs::file_size("out.dat"), 0u);
    EXPECT_EQ(pc::run_redirected("tool", "missing/out.dat"), pc::RunResult::no_output);
}

}  // namespace
