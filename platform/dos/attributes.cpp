/*
 * Derives DOS attribute bits from a host file's stat data, its path and what the process may do
 * with it.
 */
#include "platform/dos/attributes.h"

#include <unistd.h>

#include "platform/dos/file.h"

namespace dos {

namespace {

// Host files whose names begin with "." are hidden from listings.
bool is_hidden_name(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // "/home/.cfg/" has lost its last slash by now and gives ".cfg", which is hidden; "." and ".."
    // are not.
    const std::string last = path.substr(path.rfind('/') + 1);
    return last.size() > 1 && last[0] == '.' && last != "..";
}

}  // namespace

bool is_read_only(const std::string& path, const struct stat& st)
{
    // The mode bits are tested as well because access() lets root write a file that has no write
    // bit.
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

unsigned host_attributes(const std::string& path, const struct stat& st)
{
    unsigned a = S_ISDIR(st.st_mode) ? attribute_directory : attribute_archive;
    if (is_read_only(path, st))
        a |= attribute_read_only;
    if (is_hidden_name(path))
        a |= attribute_hidden;
    return a;
}

}  // namespace dos
