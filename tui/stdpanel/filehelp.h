// Module FILEHELP: the file prompt panel, a dialog for choosing a file with a
// name field, a directory's files, its subdirectories and the drives. It
// keeps a directory and a pattern of its own and never changes the
// program's current drive or directory.
#pragma once
#include <cstdint>
#include <string>

#include "platform/dos/path.h"
#include "tui/history.h"

// Non-zero: the panel lists the directory as soon as it opens.
extern int immediate_dirs;

// Room the caller's name and pattern buffers must have: a name as long as
// the host's paths, a pattern as long as one of its names.
constexpr int file_name_size = dos::max_path;
constexpr int file_spec_size = dos::max_name;

// field: the field the focus starts in, 1 (the name) to 7. name: in a name
// or path, out the chosen name; spec: in the pattern to show when field is
// 1, out the pattern in force. extra_key, when not 0, adds a button with
// extra_text that closes the panel with that key. Returns Esc (the buffers
// untouched), Enter, keypad Enter or extra_key. The name given back is a
// full name: one typed in the name field is taken against the folder the
// panel shows, the caller's own against the current directory. A pattern
// typed there is listed instead of given back. A name that cannot be
// applied (its folder is gone) is reported, and the panel opens on the
// current directory.
unsigned file_panel(const char* title, int field, char* name, char* spec, History* history, unsigned extra_key,
                    const char* extra_text);

// Applies a name, path, pattern, directory or drive to path (such as
// C:\DATA\) and sets the pattern it gives. 1, or 0 after an error (shown,
// but for a drive that does not exist) with both unchanged.
int modify_path(std::string& path, std::string& spec, const char* name);

// The full name a name stands for when taken against path (such as
// C:\DATA\), its folder resolved as modify_path resolves it, what was
// typed kept in its spelling; a name whose drive does not exist stays as
// it is.
// 1, or 0 after "Invalid Path Specification" (above the root, too long).
int full_name(const std::string& path, const char* name, std::string& full);

// A "*" or "?" in text: a pattern, not a name.
bool has_wildcards(const std::string& text);

// Removes "." and ".." components from a path ending in "\"; 0 when ".."
// would climb above the root.
int normalize_path(std::string& path);

// The files matching pattern: listing lines, and beside each the host's
// whole name, which need not be 8.3. 0 when the pattern's directory does
// not exist. An empty result has no arrays.
int load_file_list(const char* pattern, char*** list, char*** names, int* count);

// The subdirectories of path, each name followed by "\" (".." among them,
// "." not), then one "X:" per existing drive, whose flags are set. 0 when
// path does not exist: then only the drives are listed.
int load_dir_list(const char* path, char*** list, int* count, bool drives[26]);

// Frees what the two loaders gave.
void free_list(char** list, int count);

// Free bytes on the disk that holds path: 0 when the host cannot tell.
std::uint64_t disk_free(const char* path);
