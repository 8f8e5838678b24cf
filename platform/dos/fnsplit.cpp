/*
 * Cuts a path from the front, drive, then folder, then name and extension, dropping no character,
 * so that fnmerge gets the same path back by joining the parts.
 */
#include "platform/dos/fnsplit.h"

namespace dos {

NameParts fnsplit(const std::string& path)
{
    NameParts parts;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const std::size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos) {
        parts.dir = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    if (rest == "." || rest == "..") {
        parts.dir += rest;
        return parts;
    }
    const std::size_t point = rest.rfind('.');
    // With no point, substr up to npos takes all of rest; "A.B.C" gives "A.B" and ".C".
    parts.name = rest.substr(0, point);
    if (point != std::string::npos)
        parts.ext = rest.substr(point);
    return parts;
}

std::string fnmerge(const NameParts& parts)
{
    return parts.drive + parts.dir + parts.name + parts.ext;
}

}  // namespace dos
