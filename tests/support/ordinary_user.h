// Checks that depend on file permissions, which the superuser passes by.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace fake {

// Another user, who owns no file of the test's: nobody.
constexpr uid_t other_user = 65534;
constexpr gid_t other_group = 65534;

// Gives path and everything in it to other_user, so that user can reach it.
void give_to_other_user(const std::string& path);

// Runs check as a user who is not root: at once when the test is not run as
// root, else in a child process that has become other_user. A failure in
// the child fails the test.
void as_ordinary_user(const std::function<void()>& check);

}  // namespace fake
