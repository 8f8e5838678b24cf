/*
 * Makes permission checks meaningful when the tests run as root, by running them in a forked child
 * that has given up root and reports through its exit status. Files the check must reach are
 * handed over with give_to_other_user first. Without root, ownership stays as it is and the check
 * runs in place.
 */
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include <gtest/gtest.h>

namespace fake {

void give_to_other_user(const std::string& path)
{
    if (geteuid() != 0)
        return;
    // The iterator leaves out path itself, and lchown changes a symbolic link rather than its
    // target.
    ASSERT_EQ(lchown(path.c_str(), other_user, other_group), 0) << path;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path))
        ASSERT_EQ(lchown(e.path().c_str(), other_user, other_group), 0) << e.path();
}

void as_ordinary_user(const std::function<void()>& check)
{
    if (geteuid() != 0) {
        check();
        return;
    }
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups first: once the user is dropped they cannot be.
        if (setgroups(0, nullptr) != 0 || setresgid(other_group, other_group, other_group) != 0 ||
            setresuid(other_user, other_user, other_user) != 0 || geteuid() == 0)
            std::_Exit(2);
        // Nothing may leave this process's check: the test goes on in the parent.
        try {
            check();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "as user " << other_user << ": " << e.what();
        } catch (...) {
            ADD_FAILURE() << "as user " << other_user << ": an exception";
        }
        std::fflush(stdout);
        // _Exit runs no exit handlers and flushes nothing, hence the flush before it.
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    EXPECT_EQ(code, 0) << "as user " << other_user << " (1 a failed check, 2 the user could not be taken)";
}

}  // namespace fake
