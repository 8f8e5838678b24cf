// Runs a test in a folder, as the user's current directory, and goes back.
#pragma once
#include <filesystem>
#include <string>

namespace fake {

class InFolder {
public:
    explicit InFolder(const std::string& path) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace fake
