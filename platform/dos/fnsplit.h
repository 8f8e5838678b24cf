// DOS file names taken apart and put together again, as the C runtime's
// fnsplit and fnmerge do.
#pragma once
#include <string>

namespace dos {

struct NameParts {
    std::string drive;  // "C:", or empty
    std::string dir;    // up to and with the last "\" or "/"
    std::string name;   // the base name
    std::string ext;    // from the last "." of the file name, the point included
};

// A trailing "." or ".." is a directory, not a file name.
NameParts fnsplit(const std::string& path);
std::string fnmerge(const NameParts& parts);

}  // namespace dos
