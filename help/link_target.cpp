/*
 * Splits a link target in one pass, gathering characters in a token that "^" turns into the file
 * and "%" into the chapter. What remains at the end is the search text if a chapter is already
 * set, otherwise the chapter.
 */
#include "help/link_target.h"

#include <cstdio>
#include <string>

#include "help/help_file.h"
#include "platform/dos/fnsplit.h"

namespace {

std::string completed_path(const std::string& name)
{
    dos::NameParts parts = dos::fnsplit(name);
    const dos::NameParts main_file = dos::fnsplit(help_file);
    // A drive alone is enough to keep both parts as written: C:X.HLP does not get the main file's
    // folder.
    if (parts.drive.empty() && parts.dir.empty()) {
        parts.drive = main_file.drive;
        parts.dir = main_file.dir;
    }
    if (parts.name.empty())
        parts.name = main_file.name;
    if (parts.ext.empty())
        parts.ext = main_file.ext;
    return dos::fnmerge(parts);
}

}  // namespace

void split_hypertext_link(const char* link, char* file, char* chapter, char* search, const char* default_file,
                          const char* default_chapter)
{
    std::snprintf(file, help_path_size, "%s", default_file);
    chapter[0] = search[0] = '\0';
    std::string token;
    for (const char* p = link; *p; ++p) {
        if (*p == '^') {
            std::snprintf(file, help_path_size, "%s", completed_path(token).c_str());
            token.clear();
        } else if (*p == '%') {
            std::snprintf(chapter, help_line_size, "%s", token.empty() ? default_chapter : token.c_str());
            token.clear();
        } else {
            token += *p;
        }
    }
    // For F^A%B the loop has stored F and A, and the B left over goes to search; for plain A
    // chapter is still empty and takes it.
    if (!token.empty())
        std::snprintf(chapter[0] ? search : chapter, help_line_size, "%s", token.c_str());
    if (!chapter[0])
        std::snprintf(chapter, help_line_size, "%s", default_chapter);
}
