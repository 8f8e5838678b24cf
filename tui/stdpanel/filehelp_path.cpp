#include <string_view>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/file.h"
#include "platform/dos/find.h"
#include "platform/dos/path.h"
#include "tui/stdpanel/error.h"
#include "tui/stdpanel/filehelp.h"

namespace {

constexpr unsigned all_attributes = dos::attribute_read_only | dos::attribute_hidden | dos::attribute_system |
                                    dos::attribute_directory | dos::attribute_archive;

// A name taken apart in the DOS manner; an empty part was not given.
struct name_parts {
    std::string drive;      // "C:"
    std::string directory;  // "\DATA\", "..\", always ending in "\" when given
    std::string name;       // "CH"
    std::string extension;  // ".TAB"
};

bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

name_parts split_name(std::string_view text)
{
    name_parts p;
    if (text.size() >= 2 && text[1] == ':') {
        p.drive = text.substr(0, 2);
        text.remove_prefix(2);
    }
    std::size_t file = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (is_separator(text[i]))
            file = i + 1;
    std::string_view last = text.substr(file);
    // A trailing "." or ".." names a directory, not a file.
    if (last == "." || last == "..") {
        file = text.size();
        last = {};
    }
    for (char c : text.substr(0, file))
        p.directory += is_separator(c) ? '\\' : c;
    if (!p.directory.empty() && p.directory.back() != '\\')
        p.directory += '\\';
    const std::size_t point = last.rfind('.');
    p.name = last.substr(0, point);
    if (point != std::string_view::npos)
        p.extension = last.substr(point);
    return p;
}

bool has_wildcards(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

// A search for folder followed by "*.*" fails for lack of the path.
bool is_missing(const std::string& folder)
{
    dos::ffblk block;
    return dos::findfirst((folder + "*.*").c_str(), &block, all_attributes) == dos::error_path_not_found;
}

}  // namespace

int normalize_path(std::string& path)
{
    std::size_t root = 0;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\')
        root = 3;
    else if (!path.empty() && path[0] == '\\')
        root = 1;
    std::vector<std::string> kept;
    std::size_t pos = root;
    while (pos < path.size()) {
        std::size_t end = path.find('\\', pos);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(pos, end - pos);
        if (component == "..") {
            if (kept.empty())
                return 0;
            kept.pop_back();
        } else if (!component.empty() && component != ".") {
            kept.push_back(component);
        }
        pos = end + 1;
    }
    path.erase(root);
    for (const std::string& c : kept)
        path += c + "\\";
    return 1;
}

int modify_path(std::string& path, std::string& spec, const char* name)
{
    const name_parts p = split_name(name);
    std::string w = path;
    if (!p.drive.empty()) {
        const char letter = char(p.drive[0] | 0x20);
        std::string current;
        if (letter < 'a' || letter > 'z' || dos::getcurdir(letter - 'a' + 1, current) != 0)
            return 0;
        w = p.drive + "\\" + current;
        if (w.back() != '\\')
            w += '\\';
    }
    if (!p.directory.empty())
        w = p.directory[0] == '\\' ? w.substr(0, 2) + p.directory : w + p.directory;
    if (!normalize_path(w)) {
        error_panel("Invalid Path Specification");
        return 0;
    }

    std::string pattern;
    if (!p.name.empty() && !p.extension.empty()) {
        pattern = p.name + p.extension;
    } else if (!p.name.empty()) {
        if (!is_missing(w + p.name + "\\")) {
            w += p.name + "\\";
            pattern = "*.*";
        } else {
            pattern = p.name + (p.name.size() < 8 && !has_wildcards(p.name) ? "*" : "") + ".*";
        }
    } else if (!p.extension.empty()) {
        pattern = "*" + p.extension;
    } else {
        pattern = "*.*";
    }
    // Host names may be long; what the panel and its caller cannot hold is refused.
    if (w.size() >= std::size_t(file_name_size) || pattern.size() >= std::size_t(file_spec_size)) {
        error_panel("Invalid Path Specification");
        return 0;
    }
    if (is_missing(w)) {
        error_panel("Invalid Directory Specified");
        return 0;
    }
    dos::strupr(w.data());
    dos::strupr(pattern.data());
    path = w;
    spec = pattern;
    return 1;
}
