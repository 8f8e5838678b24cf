/*
 * Chooses where help and settings files live by testing whether a shared folder exists at a fixed
 * place relative to the programs' folder. The running program's folders are worked out once and
 * kept, while the settings functions also accept folders from the caller. Folders are held as host
 * paths and turned into DOS names on the way out.
 */
#include "platform/dos/own_files.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/dos/path.h"
#include "platform/host/xdg.h"

namespace dos {

namespace {

// The real path of a folder, ending in '/'; empty when it is not a folder.
std::string real_folder(const std::string& path)
{
    char real[PATH_MAX];
    struct stat st {};
    if (!::realpath(path.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const std::string folder = real;
    return folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

OwnFolders own_folders(const std::string& programs)
{
    const std::string shared = real_folder(programs + CHANPROG_SHARED_FROM_PROGRAMS);
    // Nothing installed: the empty user folder makes settings_file return own.
    if (shared.empty())
        return {programs, programs, {}};
    const std::string user = pc::user_folder("XDG_CONFIG_HOME", ".config");
    // An empty user folder must stay empty, since a bare "/" would name the host root.
    return {programs, shared, user.empty() ? user : user + "/"};
}

const OwnFolders& own_folders()
{
    static const OwnFolders folders = [] {
        const std::string exe = host_path(program_path());
        return own_folders(exe.substr(0, exe.rfind('/') + 1));
    }();
    return folders;
}

std::string own_folders_fault(const OwnFolders& folders)
{
    return folders.shared != folders.programs && folders.user.empty() ? pc::home_fault() : "";
}

std::string program_directory()
{
    return dos_name(own_folders().shared);
}

std::string settings_file(const std::string& own, Access access, const OwnFolders& folders)
{
    if (folders.user.empty())
        return own;
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole name is kept.
    std::string user_file = dos_name(folders.user + own.substr(own.find_last_of("\\/:") + 1));
    struct stat st {};
    if (access == Access::read && ::stat(host_path(user_file).c_str(), &st) != 0)
        return own;
    if (access == Access::write)
        pc::make_user_folder(folders.user.substr(0, folders.user.size() - 1));
    return user_file;
}

}  // namespace dos
