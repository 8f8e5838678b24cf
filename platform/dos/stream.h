// The stream behind File, shared by the stream functions (file.cpp) and the
// crash-safe save (safe_save.cpp). For platform/dos itself.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

struct File {
    int fd = -1;
    bool text = true;
    bool writing = false;
    bool error = false;
    bool at_end = false;  // reading: the host file or a Ctrl-Z has been reached
    char buffer[4096];
    std::size_t next = 0;       // reading: first unread byte
    std::size_t used = 0;       // bytes held in buffer
    long buffer_start = 0;      // reading: file position of buffer[0]
    bool in_memory = false;     // fmemopen: bytes instead of fd
    std::string_view memory;    // all of them
    std::size_t memory_at = 0;  // the first not yet in buffer
    // How fopen_replacement writes: a fresh file renamed over the old one,
    // or the old file itself, its contents kept to be put back.
    enum class Output { plain, replacement, in_place } output = Output::plain;
    std::string target;     // replacement: host path it goes to on closing
    std::string fresh;      // replacement: its own host path until then
    bool only_new = false;  // replacement: target is made, never replaced
    std::string original;   // in place: the old contents
    mode_t mode = 0;        // replacement and in place: the permissions it has once closed
};

bool is_text_mode(const char* mode);

// An existing folder or read-only file cannot be opened for writing.
bool refuses_writing(const std::string& path);

// Only plain files are files here: opening a pipe or a device could block
// or act on hardware, and saving must not swap one for a plain file.
bool is_regular_or_new(const std::string& path);

File* new_file(int fd, bool text, bool writing);

// Without blocking, in case a pipe has taken the name since it was looked
// at; what is not a plain file is refused.
int open_regular(const std::string& path, int flags);

// Writes out the buffer; false once a write has failed.
bool flush(File* file);

// Closes a crash-safe save: commits it and puts it in place, or leaves the
// old file as it was. False when it could not be committed.
bool close_replacement(File* file);

}  // namespace dos
