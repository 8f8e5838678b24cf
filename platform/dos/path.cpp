#include "platform/dos/path.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace dos {

namespace {

std::string current_directory()
{
    std::vector<char> buffer(4096);
    if (!getcwd(buffer.data(), buffer.size()))
        return "/";
    return buffer.data();
}

// The entry of directory dir that matches name, or name itself.
std::string resolve_component(const std::string& dir, const std::string& name)
{
    if (name == "." || name == "..")
        return name;
    DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
    if (!d)
        return name;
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

}  // namespace

std::string host_path(const std::string& dos_name)
{
    std::string name = dos_name;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.size() >= 2 && name[1] == ':')
        name = name.substr(2).empty() || name[2] != '/' ? current_directory() + "/" + name.substr(2)
                                                        : name.substr(2);
    else if (name.empty() || name[0] != '/')
        name = current_directory() + "/" + name;

    std::string path;
    std::size_t pos = 1;
    while (pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(pos, end - pos);
        if (!component.empty())
            path += "/" + resolve_component(path, component);
        pos = end + 1;
    }
    if (name.size() > 1 && name.back() == '/')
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
        return dos_name(current_directory() + "/chanprog");
    return dos_name(std::string(buffer.data(), std::size_t(n)));
}

}  // namespace dos
