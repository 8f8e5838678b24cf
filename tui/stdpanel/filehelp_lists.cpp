/*
 * Fills the file prompt's lists from DOS directory searches and works out a disk's free space.
 * Both loaders gather entries in a vector through search, then copy them into heap arrays that the
 * caller releases with free_list. A path that is not found is the one search error they report as
 * failure; another error just adds no entries.
 */
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/file.h"
#include "platform/dos/find.h"
#include "tui/assert.h"
#include "tui/stdpanel/filehelp.h"
#include "tui/stdpanel/filehelp_module.h"
#include "tui/stdpanel/panel_text.h"

namespace {

// A size of up to nine digits and all four attribute letters make 44 characters, so such a line
// fits whole.
constexpr std::size_t listing_length = 45;  // at most
constexpr unsigned file_attributes =
    dos::attribute_read_only | dos::attribute_hidden | dos::attribute_system | dos::attribute_archive;

char* heap_text(const std::string& text, int line)
{
    return panel_copy(text.c_str(), text.size(), filehelp_module, line);
}

char** heap_array(std::size_t count, int line)
{
    return static_cast<char**>(tcua_alloc(count * sizeof(char*), stdpanel_banner, filehelp_module, line));
}

// A name longer than 12 characters is cut here: the list shows no more,
// and the whole name is kept beside the line.
char* listing_line(const dos::found_file& f)
{
    const dos::file_time& t = f.time;
    char line[128];
    // Hours are shown on a 12-hour clock, with midnight as 00: 13:05 becomes 01:05p, 12:30 stays
    // 12:30p and 0:30 becomes 00:30a.
    std::snprintf(line, sizeof line, "%-12.12s %9lld  %02d-%02d-%02d %02d:%02d%c %s%s%s%s", f.name.c_str(),
                  static_cast<long long>(f.size), t.month, t.day, t.year % 100, t.hour > 12 ? t.hour - 12 : t.hour,
                  t.minute, t.hour < 12 ? 'a' : 'p', f.attributes & dos::attribute_read_only ? "R" : "",
                  f.attributes & dos::attribute_hidden ? "H" : "", f.attributes & dos::attribute_system ? "S" : "",
                  f.attributes & dos::attribute_archive ? "A" : "");
    return panel_copy(line, listing_length, filehelp_module, __LINE__);
}

// Every entry of one search, or the search's error.
int search(const std::string& pattern, unsigned attributes, std::vector<dos::found_file>& found)
{
    dos::ffblk block;
    const int error = dos::findfirst(pattern.c_str(), &block, attributes);
    if (error)
        return error;
    // findfirst has already put the first match in block, so it is stored before findnext
    // overwrites it.
    do
        found.push_back(block.file);
    while (dos::findnext(&block) == 0);
    return 0;
}

}  // namespace

int load_file_list(const char* pattern, char*** list, char*** names, int* count)
{
    *list = *names = nullptr;
    *count = 0;
    std::vector<dos::found_file> found;
    if (search(pattern, file_attributes, found) == dos::error_path_not_found)
        return 0;
    // No match still counts as success; both arrays stay null, which free_list accepts with a
    // count of 0.
    if (found.empty())
        return 1;
    *list = heap_array(found.size(), __LINE__);
    *names = heap_array(found.size(), __LINE__);
    for (const dos::found_file& f : found) {
        (*list)[*count] = listing_line(f);
        (*names)[*count] = heap_text(f.name, __LINE__);
        ++*count;
    }
    return 1;
}

int load_dir_list(const char* path, char*** list, int* count, bool drives[26])
{
    // A drive exists when making it current makes it current.
    const int previous = dos::getdisk();
    for (int d = 0; d < 26; ++d) {
        dos::setdisk(d);
        drives[d] = dos::getdisk() == d;
    }
    // Put back before the search, because a path without a drive letter would otherwise be looked
    // up on the last drive probed.
    dos::setdisk(previous);

    std::vector<dos::found_file> found;
    const int result = search(std::string(path) + "*.*", file_attributes | dos::attribute_directory, found) !=
                       dos::error_path_not_found;
    std::vector<std::string> entries;
    for (const dos::found_file& f : found)
        if (f.attributes & dos::attribute_directory && f.name != ".")
            entries.push_back(f.name + "\\");
    // Runs whatever the search gave, so the drives can still be chosen when the path is gone.
    for (int d = 0; d < 26; ++d)
        if (drives[d])
            entries.push_back(std::string(1, char('A' + d)) + ":");

    *list = heap_array(entries.size(), __LINE__);
    *count = int(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        (*list)[i] = heap_text(entries[i], __LINE__);
    return result;
}

void free_list(char** list, int count)
{
    // The panel's count of -1 for a view not yet listed skips the loop, and freeing the null array
    // does nothing.
    for (int i = 0; i < count; ++i)
        std::free(list[i]);
    std::free(list);
}

// Multiplies free clusters, sectors per cluster and bytes per sector: 1000 * 8 * 512 is 4096000
// bytes. A df_sclus of 0xFFFF is how getdfree reports failure, so it is tested before the product
// is formed.
std::uint64_t disk_free(const char* path)
{
    dos::dfree d;
    dos::getdfree(path, &d);
    if (d.df_sclus == 0xFFFF)
        return 0;
    // In 64 bits: today's disks hold more than a 32-bit count of bytes.
    return d.df_avail * d.df_sclus * d.df_bsec;
}
