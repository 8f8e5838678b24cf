/*
 * Turns DOS names into host paths and back. host_path splits off the drive, makes a relative name
 * absolute within that drive, then walks it component by component, growing one path string. Each
 * component is looked up by resolve_component in the folder built so far, so a folder's real
 * spelling is settled before anything inside it is searched.
 */
#include "platform/dos/path.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/dos/drive.h"

namespace dos {

namespace {

// The entry of directory dir that matches name, or name itself.
std::string resolve_component(const std::string& dir, const std::string& name)
{
    DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
    if (!d)
        return name;
    // With "README" and "Readme" on disk, "readme" gives "README", since capitals sort first.
    std::vector<std::string> folded;
    bool exact = false;
    while (const dirent* e = readdir(d)) {
        if (name == e->d_name)
            exact = true;
        else if (strcasecmp(name.c_str(), e->d_name) == 0)
            folded.emplace_back(e->d_name);
    }
    closedir(d);
    if (exact || folded.empty())
        return name;
    // Several spellings of one name: take a fixed one, not the directory order.
    return *std::min_element(folded.begin(), folded.end());
}

bool has_drive_letter(const std::string& name)
{
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

int name_drive(const std::string& dos_name)
{
    // Setting bit 0x20 folds the letter to lower case: 'C' and 'c' both give 2.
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
    // Length of the drive's root folder, below which ".." must not cut; 0 when that folder is "/".
    const std::size_t floor = path.size();
    if (name.empty() || name[0] != '/') {
        const std::string current = drive_current_folder(drive);
        // With folder "/srv/d" and current folder "/srv/d/games", floor is 6 and "a.txt" becomes
        // "/games/a.txt", counted from the drive's root.
        name = current.substr(std::min(floor, current.size())) + "/" + name;
    }

    std::size_t pos = 0;
    while (pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(pos, end - pos);
        if (component == "..") {
            if (path.size() > floor)
                path.erase(path.rfind('/'));
        } else if (!component.empty() && component != ".") {
            path += "/" + resolve_component(path, component);
        }
        pos = end + 1;
    }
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

std::string program_path()
{
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return dos_name(drive_current_folder(drive_c) + "/chanprog");
    // readlink writes no terminating zero, so the length has to come from n.
    return dos_name(std::string(buffer.data(), std::size_t(n)));
}

}  // namespace dos
