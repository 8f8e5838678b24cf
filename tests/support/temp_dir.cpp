/*
 * Gives a test a uniquely named folder that lives as long as its TempDir, with helpers that take
 * file names relative to it.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/dos/path.h"

namespace fake {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "chanprog-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::dos(const std::string& name) const
{
    return dos::dos_name(path_ + "/" + name);
}

void TempDir::write(const std::string& name, const std::string& content) const
{
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
}

std::string TempDir::read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string upper(std::string text)
{
    // Only ASCII letters change; other bytes pass through.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

}  // namespace fake
