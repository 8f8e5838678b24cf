/*
 * Answers a DOS directory search from a single pass over the host folder. findfirst cuts the
 * pattern into folder and file part, filters and sorts the entries and keeps them in the caller's
 * block; findnext hands them out from the back, and findfirst takes its own first result through
 * it. The folder is closed before findfirst returns, so a search can be dropped halfway, and later
 * changes to the folder don't show in it.
 */
#include "platform/dos/find.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/dos/attributes.h"
#include "platform/dos/critical.h"
#include "platform/dos/drive.h"
#include "platform/dos/file.h"
#include "platform/dos/letter_case.h"
#include "platform/dos/path.h"

namespace dos {

namespace {

// Read-only and archive are left out, so those bits alone keep no entry from being found.
constexpr unsigned restricting = attribute_hidden | attribute_system | attribute_directory;

bool same_letter(char a, char b)
{
    return toupper(a) == toupper(b);
}

// One part, name or extension: "?" takes one character, or none once the
// part has ended, as DOS pads a part with blanks.
bool matches_part(const char* pattern, const char* name)
{
    for (; *pattern; ++pattern) {
        if (*pattern == '*') {
            // Tries the rest of the pattern on each tail of the name, the empty one included, so
            // "*" also accepts an empty part. "*B" on "AB" fails at "AB" and succeeds at "B".
            for (const char* rest = name;; ++rest) {
                if (matches_part(pattern + 1, rest))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (*pattern == '?') {
            if (*name)
                ++name;
        } else if (*name && same_letter(*pattern, *name)) {
            ++name;
        } else {
            return false;
        }
    }
    // Name characters left over mean no match: "CH" refuses "CHX".
    return !*name;
}

struct parts {
    std::string name;
    std::string extension;
};

parts split_at_point(const std::string& text)
{
    const std::size_t point = text.rfind('.');
    // Without a point the extension is empty, which the second "*" of "*.*" accepts; "A.B.C" gives
    // "A.B" and "C".
    if (point == std::string::npos || text == "." || text == "..")
        return {text, ""};
    return {text.substr(0, point), text.substr(point + 1)};
}

// "." and ".." first, then the names without regard to case.
bool comes_before(const found_file& a, const found_file& b)
{
    const auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a.name) != rank(b.name))
        return rank(a.name) < rank(b.name);
    const int folded = strcasecmp(a.name.c_str(), b.name.c_str());
    // A host folder can hold both "a" and "A"; the exact comparison settles their order.
    return folded != 0 ? folded < 0 : a.name < b.name;
}

file_time local_time(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

// A folder that the host cannot read for a reason DOS met as a disk error
// goes to the critical-error handler, and is tried again on Retry.
DIR* open_folder(const std::string& folder, int& error)
{
    for (;;) {
        if (DIR* d = opendir(folder.c_str()))
            return d;
        // Saved first, as the calls below may overwrite errno.
        const int host_errno = errno;
        const int code = critical_code(host_errno);
        if (code < 0 || critical_error(code, allow_retry | allow_fail) != answer_retry) {
            error = host_errno == EACCES || host_errno == EPERM ? error_access_denied : error_path_not_found;
            return nullptr;
        }
    }
}

bool is_drive_root(const std::string& folder, int drive)
{
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    return f == drive_folder(drive);
}

}  // namespace

bool matches_pattern(const std::string& pattern, const std::string& name)
{
    const parts p = split_at_point(pattern);
    const parts n = split_at_point(name);
    return matches_part(p.name.c_str(), n.name.c_str()) && matches_part(p.extension.c_str(), n.extension.c_str());
}

int findfirst(const char* pattern, ffblk* block, unsigned attributes)
{
    // A block may be used again: after an early error return, findnext must not hand out an older
    // search's entries.
    block->rest.clear();
    const std::string dos_pattern = pattern;
    std::size_t cut = dos_pattern.find_last_of("\\/");
    // Without a slash, "C:*.TAB" is cut at the colon: folder "C:", pattern "*.TAB".
    if (cut == std::string::npos)
        cut = dos_pattern.size() >= 2 && dos_pattern[1] == ':' ? 1 : std::string::npos;
    const std::string folder_name = cut == std::string::npos ? "" : dos_pattern.substr(0, cut + 1);
    const std::string file_pattern = dos_pattern.substr(cut == std::string::npos ? 0 : cut + 1);

    const std::string folder = host_path(folder_name);
    if (folder.empty())
        return error_path_not_found;
    int error = 0;
    DIR* d = open_folder(folder, error);
    if (!d)
        return error;
    const bool root = is_drive_root(folder, name_drive(folder_name));
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if ((root && (name == "." || name == "..")) || !matches_pattern(file_pattern, name))
            continue;
        const std::string path = prefix + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;  // a link to nothing: there is no file to open
        const unsigned a = host_attributes(path, st);
        // One restricting bit that the caller did not name is enough to drop the entry: a hidden
        // folder (12h) searched with 10h leaves 02h and is skipped.
        if (a & restricting & ~attributes)
            continue;
        const std::int64_t size = S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size);
        block->rest.push_back({name, a, size, local_time(st.st_mtime)});
    }
    closedir(d);
    // The arguments are swapped to sort last first, so that findnext can take the next entry
    // cheaply off the end.
    std::sort(block->rest.begin(), block->rest.end(),
              [](const found_file& a, const found_file& b) { return comes_before(b, a); });
    return findnext(block) == 0 ? 0 : error_file_not_found;
}

int findnext(ffblk* block)
{
    if (block->rest.empty())
        return error_no_more_files;
    block->file = std::move(block->rest.back());
    block->rest.pop_back();
    return 0;
}

}  // namespace dos
