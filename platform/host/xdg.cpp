/*
 * Works out the program's per-user folders from the environment and creates them. user_folder only
 * builds a path, and make_user_folder is what touches the disk.
 */
#include "platform/host/xdg.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace pc {

namespace {

bool absolute(const char* path)
{
    return path && path[0] == '/';
}

bool is_folder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string user_folder(const char* variable, const char* fallback)
{
    const char* base = std::getenv(variable);
    if (absolute(base))
        return std::string(base) + "/chanprog";
    const char* home = std::getenv("HOME");
    if (absolute(home))
        return std::string(home) + "/" + fallback + "/chanprog";
    return {};
}

std::string home_fault()
{
    const char* home = std::getenv("HOME");
    return home && !absolute(home) ? "HOME Is Not An Absolute Path" : "";
}

bool make_user_folder(const std::string& folder)
{
    // The search starts at 1 to skip the root's slash; for /a/b/c it makes /a, then /a/b.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        if (::mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            break;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // EEXIST also comes when a plain file has that name, so the kind is checked last.
    return is_folder(folder);
}

}  // namespace pc
