/*
 * Translates between DOS names and host paths. host_path splits off the drive, puts the drive's
 * current folder before a relative name, then walks the components from left to right, matching
 * each against the entries of the folder resolved so far. The way back is plain text replacement,
 * so truename gets the host's spelling by going through host_path first. Folder listings come from
 * the host, or from a planted map that all lookups share.
 */
#include "platform/dos/path.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/letter_case.h"
#include "platform/dos/testing.h"

namespace dos {

namespace {

// Not owned: the map must outlive its use here.
const FakeFolders* fake_folders_in_use = nullptr;

// Calls each with every name in folder; false when it cannot be read.
template <class Each>
bool each_entry(const std::string& folder, Each each)
{
    if (fake_folders_in_use) {
        const auto found = fake_folders_in_use->find(folder);
        if (found == fake_folders_in_use->end())
            return false;
        for (const std::string& name : found->second)
            each(std::string_view(name));
        return true;
    }
    DIR* d = opendir(folder.c_str());
    if (!d)
        return false;
    while (const dirent* e = readdir(d))
        each(e->d_name);
    closedir(d);
    return true;
}

bool same_letters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return toupper(x) == toupper(y); });
}

// Appends "/" and the entry of folder path that matches name, or name
// itself: the spelling given when there is such an entry, else one in
// another case.
void append_entry(std::string& path, std::string_view name)
{
    static const std::string root = "/";
    std::string folded;
    bool exact = false;
    // An empty path stands for the root, which opendir would not accept as "".
    const bool listed = each_entry(path.empty() ? root : path, [&](std::string_view entry) {
        if (entry == name)
            exact = true;
        // Several other spellings: a fixed one, not the directory order.
        else if (same_letters(entry, name) && (folded.empty() || entry < folded))
            folded = entry;
    });
    path += '/';
    // With entries "Readme" and "README", the name "readme" becomes "README", the lower in byte
    // order. An unreadable folder leaves the name as given.
    path += listed && !exact && !folded.empty() ? std::string_view(folded) : name;
}

bool has_drive_letter(const std::string& name)
{
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

int name_drive(const std::string& dos_name)
{
    // Setting bit 20h folds the letter to lower case: "C:" and "c:" both give 2.
    return has_drive_letter(dos_name) ? (dos_name[0] | 0x20) - 'a' : getdisk();
}

std::string host_path(const std::string& dos_name)
{
    std::string name = dos_name;
    std::replace(name.begin(), name.end(), '\\', '/');
    const int drive = name_drive(name);
    if (has_drive_letter(name))
        name.erase(0, 2);
    const std::string folder = drive_folder(drive);
    if (folder.empty())
        return "";
    // Names below the drive's folder are resolved; ".." never climbs above it.
    std::string path = folder == "/" ? "" : folder;
    // With the folder "/srv/d" the floor is 6: ".." cuts "/srv/d/x" back to "/srv/d", and a
    // further ".." changes nothing.
    const std::size_t floor = path.size();
    if (name.empty() || name[0] != '/') {
        const std::string current = drive_current_folder(drive);
        // Cuts the drive's folder off the current one, as path already holds it: "/srv/d/sub"
        // gives "/sub". The min keeps substr from throwing when current is shorter than floor.
        name = current.substr(std::min(floor, current.size())) + "/" + name;
    }

    const std::string_view all = name;
    std::size_t pos = 0;
    // The last component sets pos to size + 1, which ends the loop.
    while (pos <= all.size()) {
        std::size_t end = all.find('/', pos);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view component = all.substr(pos, end - pos);
        if (component == "..") {
            if (path.size() > floor)
                path.erase(path.rfind('/'));
        } else if (!component.empty() && component != ".") {
            append_entry(path, component);
        }
        pos = end + 1;
    }
    // Component splitting drops a trailing separator, so it is put back here; the root gets its
    // "/" below.
    if (name.size() > 1 && name.back() == '/' && !path.empty())
        path += "/";
    return path.empty() ? "/" : path;
}

std::string dos_name(const std::string& host_path)
{
    std::string name = "C:" + host_path;
    std::replace(name.begin() + 2, name.end(), '/', '\\');
    return name;
}

std::string truename(const std::string& name)
{
    const std::string path = host_path(name);
    // dos_name would turn an empty path into "C:", hiding the missing drive.
    return path.empty() ? path : dos_name(path);
}

void fake_folders(const FakeFolders* folders)
{
    fake_folders_in_use = folders;
}

std::string program_path()
{
    // A result that fills the buffer may have been cut.
    std::vector<char> buffer(PATH_MAX);
    // readlink writes no NUL, so the length comes from n.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || n == ssize_t(buffer.size()))
        return dos_name(drive_current_folder(drive_c) + "/chanprog");
    return dos_name(std::string(buffer.data(), std::size_t(n)));
}

}  // namespace dos
