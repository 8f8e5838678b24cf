// The user's own folders under the XDG base directories.
#pragma once
#include <string>

namespace pc {

// chanprog's folder in one base directory: $variable/chanprog when the
// variable holds an absolute path (anything else is to be ignored), else
// $HOME/fallback/chanprog. Empty when HOME is not an absolute path either.
std::string user_folder(const char* variable, const char* fallback);

// "HOME Is Not An Absolute Path" when HOME is set to anything else, which
// user_folder cannot build on; empty when HOME is absolute or not set.
std::string home_fault();

// Makes folder and any missing parents, private to the user (0700), as the
// base directories are to be made. True when folder is a folder afterwards.
bool make_user_folder(const std::string& folder);

}  // namespace pc
