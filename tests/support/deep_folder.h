// Folders as deep as a test needs, inside a folder of its own.
#pragma once
#include <filesystem>
#include <string>

namespace fake {

// A folder below base whose host path is exactly length bytes, made with
// the folders between; each name at most 200 bytes, within the host's 255.
inline std::string deep_folder(const std::string& base, std::size_t length)
{
    std::string path = base;
    while (path.size() < length) {
        const std::size_t room = length - path.size() - 1;
        // Never leave a single byte: the next step needs "/" and a name.
        const std::size_t n = room <= 200 ? room : room == 201 ? 199 : 200;
        path += "/" + std::string(n, 'd');
        std::filesystem::create_directory(path);
    }
    return path;
}

}  // namespace fake
