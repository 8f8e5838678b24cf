/*
 * Checks how a program is found and how its output is captured in a file. The fixture writes small
 * shell scripts called tool into folders of a temporary root, points PATH at them and works from
 * cwd/, so relative names such as out.dat land there. run_redirected gives back a result and an
 * open file; the tests read that file, then look at what stands under the name and at what else is
 * left in the folder. PATH, the umask and the current folder are process-wide state.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/file.h"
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

    // Replaces the permissions outright rather than adding to them, so executable = false really
    // takes away the right to run. The stream is a temporary and closes at the end of its
    // statement, so the script is complete before it can be started.
    void script(const fs::path& dir, const std::string& body, bool executable = true)
    {
        const fs::path p = root / dir / "tool";
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    std::string dir(const char* d) { return (root / d).string() + "/"; }
    void tool_on_path(const std::string& body)
    {
        script("a", body);
        // The system folders stay on PATH because the scripts call cp, mv, touch and sleep.
        ASSERT_EQ(setenv("PATH", ((root / "a").string() + ":/usr/bin:/bin").c_str(), 1), 0);
    }

    fake::TempDir temp;
    fs::path root = temp.path();
};

std::string contents(const fs::path& p)
{
    std::ifstream in(p);
    // A file that cannot be opened reads as an empty string, with no error of its own.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Everything the file open for reading holds, and it closed.
std::string read_all(dos::File* f)
{
    std::string s;
    char buffer[256];
    for (std::size_t n; (n = dos::fread(buffer, 1, sizeof buffer, f)) > 0;)
        s.append(buffer, n);
    dos::fclose(f);
    return s;
}

// The names in the current folder, hidden ones included.
std::vector<std::string> entries()
{
    std::vector<std::string> v;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        v.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to compare with a
    // fixed list.
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(Process, SearchesTheProgramDirectoryThenAbsolutePathEntries)
{
    script("cwd", "echo cwd");
    script("b", "echo b");
    // The empty, "." and "cwd" entries are not absolute and must be skipped although cwd/tool
    // could run; a/ has no tool yet, so the answer comes from b/.
    const std::string path = ":.:cwd:" + (root / "a").string() + ":" + (root / "b").string();
    EXPECT_EQ(pc::find_program("tool", dir("prog"), path), dir("b") + "tool");
    script("a", "echo a", false);  // not executable: passed over
    EXPECT_EQ(pc::find_program("tool", dir("prog"), path), dir("b") + "tool");
    script("prog", "echo prog");
    EXPECT_EQ(pc::find_program("tool", dir("prog"), path), dir("prog") + "tool");
    // No program directory and no absolute entry leave nowhere to look, and the answer is an empty
    // string.
    EXPECT_EQ(pc::find_program("tool", "", ".:"), "");
}

TEST_F(Process, TheOutputTakesTheNameOnlyWhenTheProgramHasEnded)
{
    // While the tool runs, out.dat still holds the old report.
    tool_on_path("echo report; cp out.dat seen.dat; echo to-stderr >&2; exit 3");
    std::ofstream("out.dat") << "an old report that is longer\n";
    // A fixed umask makes the expected mode certain: 0666 without the bits of 022 is 0644.
    const mode_t mask = umask(022);
    const pc::Redirected r = pc::run_redirected("tool", "out.dat", 5000);
    umask(mask);
    // An exit status of 3 still counts as having run.
    ASSERT_EQ(r.result, pc::RunResult::ran);
    EXPECT_EQ(read_all(r.output), "report\n");
    EXPECT_EQ(contents("out.dat"), "report\n");
    EXPECT_EQ(contents("seen.dat"), "an old report that is longer\n");
    EXPECT_EQ(fs::status("out.dat").permissions(), fs::perms(0644));
    // The listing includes hidden names, so a leftover temporary file would show up here.
    EXPECT_EQ(entries(), (std::vector<std::string>{"out.dat", "seen.dat"}));
}

TEST_F(Process, WhatThisRunWroteIsReadWhateverTakesTheNameMeanwhile)
{
    // Another start's program ends first and puts its report in place.
    tool_on_path("echo mine; echo theirs > other.dat; mv other.dat out.dat");
    const pc::Redirected r = pc::run_redirected("tool", "out.dat", 5000);
    ASSERT_EQ(r.result, pc::RunResult::ran);
    // The report comes through the open file, not by opening out.dat again, which could give the
    // other program's text.
    EXPECT_EQ(read_all(r.output), "mine\n");
}

TEST_F(Process, StartsInOneFolderAtOnceEachReadTheirOwnReport)
{
    tool_on_path("sleep 0.05; echo \"$VALUE\"");
    // The sleep makes the twelve runs overlap, and each child's own VALUE tells its report from
    // the others.
    constexpr int starts = 12;
    pid_t children[starts];
    for (int i = 0; i < starts; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            setenv("VALUE", std::to_string(i).c_str(), 1);
            const pc::Redirected r = pc::run_redirected("tool", "out.dat", 5000);
            // _exit ends the child without running the destructors and exit handlers copied from
            // the parent, which would otherwise remove the shared temporary folder. The output is
            // tested for null first, since read_all needs an open file.
            _exit(r.output && read_all(r.output) == std::to_string(i) + "\n" ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"out.dat"});
}

TEST_F(Process, AProgramNotFoundLeavesTheFileEmpty)
{
    script("cwd", "echo from the current directory");
    ASSERT_EQ(setenv("PATH", ".", 1), 0);
    std::ofstream("out.dat") << "old";
    // The tool in the current folder must not be picked up through a PATH of ".". The old text is
    // gone all the same: the file ends up empty and the output is open but has nothing in it.
    const pc::Redirected r = pc::run_redirected("tool", "out.dat", 5000);
    EXPECT_EQ(r.result, pc::RunResult::not_started);
    EXPECT_EQ(read_all(r.output), "");
    EXPECT_EQ(fs::file_size("out.dat"), 0u);
    // Here the folder for the output does not exist, so there is no file to open and the result is
    // a different one.
    const pc::Redirected elsewhere = pc::run_redirected("tool", "missing/out.dat", 5000);
    EXPECT_EQ(elsewhere.result, pc::RunResult::no_output);
    EXPECT_EQ(elsewhere.output, nullptr);
}

TEST_F(Process, NothingButARegularFileIsReplacedAndTheProgramDoesNotRun)
{
    tool_on_path("touch ran; echo report");
    std::ofstream(root / "b" / "target") << "not to be touched\n";
    fs::create_symlink(root / "b" / "target", "link.dat");
    fs::create_symlink(root / "b" / "nothing", "dangling.dat");
    ASSERT_EQ(mkfifo("fifo.dat", 0600), 0);
    fs::create_directory("folder.dat");
    for (const char* name : {"link.dat", "dangling.dat", "fifo.dat", "folder.dat"}) {
        // symlink_status looks at the link itself, so a link replaced by a regular file would be
        // noticed.
        const fs::file_type before = fs::symlink_status(name).type();
        const pc::Redirected r = pc::run_redirected("tool", name, 5000);
        EXPECT_EQ(r.result, pc::RunResult::no_output) << name;
        EXPECT_EQ(r.output, nullptr) << name;
        EXPECT_EQ(fs::symlink_status(name).type(), before) << name;
    }
    // The tool's first act is to create this file, so its absence shows that the tool was not
    // started.
    EXPECT_FALSE(fs::exists("ran"));
    EXPECT_FALSE(fs::exists(root / "b" / "nothing"));
    EXPECT_EQ(contents(root / "b" / "target"), "not to be touched\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"dangling.dat", "fifo.dat", "folder.dat", "link.dat"}));
}

TEST_F(Process, AProgramThatDoesNotEndIsEndedAtItsTimeAndItsOutputDropped)
{
    // The shell writes its own process number, and exec lets sleep take over that same process, so
    // the number names what has to be ended after 200 ms.
    tool_on_path("echo $$ > pid; echo partial; exec sleep 30");
    std::ofstream("out.dat") << "old\n";
    const pc::Redirected r = pc::run_redirected("tool", "out.dat", 200);
    EXPECT_EQ(r.result, pc::RunResult::timed_out);
    EXPECT_EQ(r.output, nullptr);
    EXPECT_EQ(contents("out.dat"), "old\n");
    const pid_t pid = std::stoi(contents("pid"));
    // Signal 0 only asks whether the process exists. One that had ended but was not yet waited for
    // would still answer, so a failure shows both.
    EXPECT_NE(kill(pid, 0), 0);  // ended and reaped
    EXPECT_EQ(entries(), (std::vector<std::string>{"out.dat", "pid"}));
}

}  // namespace
