// A folder of its own for one test, removed with everything in it.
#pragma once
#include <string>

namespace fake {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The DOS name of a file in this folder.
    std::string dos(const std::string& name) const;
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

// A name in upper case, as the program stores the names it is given.
std::string upper(std::string text);
std::string lower(std::string text);

}  // namespace fake
