// Every test of this system runs in a process of its own: the system keeps
// its state in program-wide globals, as its original did, and a test starts
// from the values they have when the program starts. CTest already runs one
// test a process; run by hand, this main starts itself once per selected test.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* child_marker = "CHANPROG_TEST_CHILD";

bool glob_match(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*')
        return glob_match(pattern + 1, name) || (*name && glob_match(pattern, name + 1));
    return *name && (*pattern == '?' || *pattern == *name) && glob_match(pattern + 1, name + 1);
}

bool matches_any(const std::string& patterns, const std::string& name)
{
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(':', start);
        if (end == std::string::npos)
            end = patterns.size();
        if (glob_match(patterns.substr(start, end - start).c_str(), name.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

// The tests --gtest_filter selects ("positive:patterns-negative:patterns").
std::vector<std::string> selected_tests()
{
    const std::string filter = testing::GTEST_FLAG(filter);
    const std::size_t dash = filter.find('-');
    const std::string positive = filter.empty() || dash == 0 ? std::string("*") : filter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
            if (matches_any(positive, name) && !matches_any(negative, name))
                names.push_back(name);
        }
    }
    return names;
}

// Exit status of this program run for the one test, or -1 when it could not start.
int run_alone(const char* self, const std::string& name)
{
    const std::string filter = "--gtest_filter=" + name;
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(filter.c_str()), nullptr};
    pid_t child;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::vector<std::string> names = selected_tests();
    if (std::getenv(child_marker) || names.size() <= 1 || testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    setenv(child_marker, "1", 1);
    std::vector<std::string> failed;
    for (const std::string& name : names)
        if (run_alone(argv[0], name) != 0)
            failed.push_back(name);
    for (const std::string& name : failed)
        std::printf("FAILED: %s\n", name.c_str());
    std::printf("%zu passed, %zu failed\n", names.size() - failed.size(), failed.size());
    return failed.empty() ? 0 : 1;
}
