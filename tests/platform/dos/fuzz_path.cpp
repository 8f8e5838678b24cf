// Random bytes as a DOS name on a fixed tree of folders in memory, with a
// further drive and one whose folder is missing. The first byte picks the current
// drive. Resolving must never crash, must stay on the name's drive, never
// climb above its folder, give a path without "." or ".." parts, and resolve
// its own result to itself. The file prompt's normalize_path is held to the
// same rules on the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos/drive.h"
#include "platform/dos/path.h"
#include "platform/dos/testing.h"
#include "tui/stdpanel/filehelp.h"
#include "tests/support/fuzz_checks.h"

namespace {

using fuzz::require;

// The tree, in memory: folders and files in several letter cases below the
// current folder, and the folders above it, as the host lists them.
struct Tree {
    dos::FakeFolders folders;

    Tree()
    {
        const std::string here = std::filesystem::current_path().string();
        std::string above = "/";
        for (const auto& part : std::filesystem::path(here).relative_path()) {
            folders[above] = {".", "..", part.string()};
            above = (above == "/" ? "" : above) + "/" + part.string();
        }
        folders[here] = {".", "..", "Tables", "TABLES", "d", "dup.txt", "Dup.txt", "DUP.TXT"};
        folders[here + "/Tables"] = {".", "..", "Sub", "rep.tab"};
        folders[here + "/TABLES"] = {".", ".."};
        folders[here + "/Tables/Sub"] = {".", ".."};
        folders[here + "/d"] = {".", "..", "Sub", "sub"};
        folders[here + "/d/Sub"] = {".", "..", "CH.TAB"};
        folders[here + "/d/sub"] = {".", ".."};
        dos::fake_folders(&folders);
        const std::string drives = "D=" + here + "/d,E=" + here + "/missing";
        setenv("CHANPROG_DRIVES", drives.c_str(), 1);
        dos::install_drives();
    }
};

bool is_within(const std::string& path, const std::string& folder)
{
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

// No empty, "." or ".." part between the separators; one closing "/" at most.
bool is_normal(std::string_view path, char separator, std::size_t root)
{
    std::size_t pos = root;
    while (pos < path.size()) {
        std::size_t end = path.find(separator, pos);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(pos, end - pos);
        if ((part.empty() && end != path.size() - 1) || part == "." || part == "..")
            return false;
        pos = end + 1;
    }
    return true;
}

void check_host_path(const std::string& name)
{
    const int drive = dos::name_drive(name);
    const std::string path = dos::host_path(name);
    const std::string folder = dos::drive_folder(drive);
    if (folder.empty()) {
        require(path.empty() && dos::truename(name).empty(), "a drive that does not exist resolved");
        return;
    }
    require(!path.empty() && path[0] == '/', "a name resolved to no absolute path");
    if (drive != dos::drive_c)
        require(is_within(path, folder), "a name climbed above its drive's folder");
    require(path.find('\\') == std::string::npos, "a separator was kept");
    require(is_normal(path, '/', 1), "a resolved path has an empty, \".\" or \"..\" part");
    const std::string again = dos::host_path(dos::truename(name));
    require(again == path, "a resolved name does not resolve to itself");
}

void check_normalize_path(const std::string& name)
{
    std::string path = name;
    if (path.empty() || path.back() != '\\')
        path += '\\';
    const std::string before = path;
    if (!normalize_path(path)) {
        require(path == before, "a path that cannot be normalized was changed");
        return;
    }
    const std::size_t root = before.size() >= 3 && before[1] == ':' && before[2] == '\\' ? 3 : before[0] == '\\';
    require(path.compare(0, root, before, 0, root) == 0, "normalizing lost the root");
    require(is_normal(path, '\\', root), "a normalized path has an empty, \".\" or \"..\" part");
    std::string again = path;
    require(normalize_path(again) == 1 && again == path, "a normalized path changed again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Tree tree;
    if (size == 0)
        return 0;
    static const int drives[] = {dos::drive_c, 3, 4};  // C:, D:, E: (its folder missing)
    dos::setdisk(drives[data[0] % 3]);
    // DOS names end at their first NUL.
    const std::string name(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = name.substr(0, name.find('\0'));
    check_host_path(text);
    check_normalize_path(text);
    return 0;
}
