/*
 * Turns a typed name into a full directory and a search pattern, or into a full file name, by DOS
 * rules. Both entry points split the name, apply its drive and directory to a copy of the current
 * path, and reduce "." and ".." in that copy. The caller's strings are written after the last
 * check, so a refused name leaves them as they were.
 */
#include <algorithm>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/file.h"
#include "platform/dos/find.h"
#include "platform/dos/fnsplit.h"
#include "platform/dos/letter_case.h"
#include "tui/stdpanel/error.h"
#include "tui/stdpanel/filehelp.h"

namespace {

constexpr unsigned all_attributes = dos::attribute_read_only | dos::attribute_hidden | dos::attribute_system |
                                    dos::attribute_directory | dos::attribute_archive;

// A name taken apart in the DOS manner, its directory with "\" separators
// and ending in "\" when one is given ("..\" for a trailing "..").
dos::NameParts split_name(const char* name)
{
    dos::NameParts p = dos::fnsplit(name);
    std::replace(p.dir.begin(), p.dir.end(), '/', '\\');
    if (!p.dir.empty() && p.dir.back() != '\\')
        p.dir += '\\';
    return p;
}

// A search for folder followed by "*.*" fails for lack of the path.
bool is_missing(const std::string& folder)
{
    dos::ffblk block;
    // The folder must end in "\" for the pattern to join on. An existing folder with nothing in it
    // is not missing, since only the path error counts.
    return dos::findfirst((folder + "*.*").c_str(), &block, all_attributes) == dos::error_path_not_found;
}

enum class folder { applied, no_drive, above_root };

// W with a name's drive and directory applied, as DOS takes them: a drive
// gives its current directory, a directory beginning with "\" starts at
// the drive's root.
folder apply_folder(const dos::NameParts& p, std::string& w)
{
    if (!p.drive.empty()) {
        // Setting bit 0x20 folds the letter to lower case, so "C:" and "c:" both ask for drive 3.
        const char letter = char(p.drive[0] | 0x20);
        std::string current;
        if (letter < 'a' || letter > 'z' || dos::getcurdir(letter - 'a' + 1, current) != 0)
            return folder::no_drive;
        w = p.drive + "\\" + current;
        if (w.back() != '\\')
            w += '\\';
    }
    // A rooted directory keeps the first two characters of w, so w has to begin with a drive:
    // "C:\WORK\" with "\DATA\" gives "C:\DATA\", with "..\" it gives "C:\WORK\..\", later reduced
    // to "C:\".
    if (!p.dir.empty())
        w = p.dir[0] == '\\' ? w.substr(0, 2) + p.dir : w + p.dir;
    return normalize_path(w) ? folder::applied : folder::above_root;
}

}  // namespace

int normalize_path(std::string& path)
{
    std::size_t root = 0;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\')
        root = 3;
    else if (!path.empty() && path[0] == '\\')
        root = 1;
    std::vector<std::string> kept;
    std::size_t pos = root;
    while (pos < path.size()) {
        std::size_t end = path.find('\\', pos);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(pos, end - pos);
        // A ".." with nothing left to drop would climb above the root; returning here leaves path
        // untouched. "C:\A\..\B" keeps A, drops it, keeps B and ends as "C:\B\".
        if (component == "..") {
            if (kept.empty())
                return 0;
            kept.pop_back();
        } else if (!component.empty() && component != ".") {
            kept.push_back(component);
        }
        pos = end + 1;
    }
    path.erase(root);
    for (const std::string& c : kept)
        path += c + "\\";
    return 1;
}

int modify_path(std::string& path, std::string& spec, const char* name)
{
    const dos::NameParts p = split_name(name);
    std::string w = path;
    const folder f = apply_folder(p, w);
    if (f == folder::no_drive)
        return 0;
    if (f == folder::above_root) {
        error_panel("Invalid Path Specification");
        return 0;
    }

    std::string pattern;
    if (!p.name.empty() && !p.ext.empty()) {
        pattern = p.name + p.ext;
    } else if (!p.name.empty()) {
        // A bare name is tried as a directory first: an existing SRC is entered and listed with
        // "*.*".
        if (!is_missing(w + p.name + "\\")) {
            w += p.name + "\\";
            pattern = "*.*";
        } else {
            // A name of 8 characters has no room for a star: "README" gives "README*.*", but
            // "FILENAME" gives "FILENAME.*".
            pattern = p.name + (p.name.size() < 8 && !has_wildcards(p.name) ? "*" : "") + ".*";
        }
    } else if (!p.ext.empty()) {
        pattern = "*" + p.ext;
    } else {
        pattern = "*.*";
    }
    // Host names may be long; what the panel and its caller cannot hold is refused.
    if (w.size() >= std::size_t(file_name_size) || pattern.size() >= std::size_t(file_spec_size)) {
        error_panel("Invalid Path Specification");
        return 0;
    }
    if (is_missing(w)) {
        error_panel("Invalid Directory Specified");
        return 0;
    }
    dos::strupr(w.data());
    dos::strupr(pattern.data());
    path = w;
    spec = pattern;
    return 1;
}

// Unlike modify_path, this does not search the disk, so the name may be of a file that does not
// exist yet. A drive that cannot be resolved returns the name as typed, with success.
int full_name(const std::string& path, const char* name, std::string& full)
{
    const dos::NameParts p = split_name(name);
    std::string w = path;
    const folder f = apply_folder(p, w);
    if (f == folder::no_drive) {
        full = name;
        return 1;
    }
    w += p.name + p.ext;
    if (f == folder::above_root || w.size() >= std::size_t(file_name_size)) {
        error_panel("Invalid Path Specification");
        return 0;
    }
    full = w;
    return 1;
}

bool has_wildcards(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}
