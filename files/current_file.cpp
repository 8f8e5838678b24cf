#include "files/current_file.h"

#include <cstdio>

#include "files/file.h"
#include "platform/dos/file.h"
#include "platform/dos/letter_case.h"
#include "platform/dos/path.h"

char filename[dos::max_path] = "UNTITLED";
char filespec[dos::max_name] = "*.*";

namespace {

// filename as it was last set, and the file it then stood for.
struct named_file {
    std::string name;
    std::string file;
};
named_file named;

}  // namespace

std::string table_file_named(const char* given)
{
    std::string file = dos::truename(given);
    if (file.empty())
        return given;
    if (dos::access(file.c_str(), 0) != 0)
        dos::strupr(file.data() + file.rfind('\\') + 1);
    return file;
}

void name_current_file(const char* given, const std::string& file)
{
    std::string name = given;  // given may be filename itself, reloaded
    dos::strupr(name.data());
    std::snprintf(filename, sizeof filename, "%s", name.c_str());
    named = {filename, file};
}

std::string current_file()
{
    return named.name == filename ? named.file : filename;
}
