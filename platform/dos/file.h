// DOS file access in the manner of the C runtime's stream functions: names in
// DOS form, text mode with CR LF line ends on disk. A host error of a kind
// that DOS reported through interrupt 24h goes to the critical-error handler
// first, and the call is retried while the user answers Retry.
#pragma once
#include <cstdio>

namespace dos {

struct File;

// mode: "r", "w" or "a" (writes go to the end, the file made when
// missing), with "t" (text, the default) or "b" (binary), and "x" to
// create only a file that does not exist yet. Only plain files open:
// not a folder, a pipe or a device (which are never opened at all), nor a
// read-only file for writing.
File* fopen(const char* name, const char* mode);

// Reads size bytes in memory as fopen reads a file; mode "r", "rt" or "rb".
// The bytes must stay until the stream is closed.
File* fmemopen(const void* bytes, std::size_t size, const char* mode);

// A host file that the platform has open already, in the mode as for
// fopen; closing it closes fd.
File* fdopen(int fd, const char* mode);

// 0, or EOF when buffered data could not be written or, for a crash-safe
// save (platform/dos/safe_save.h), the file could not be committed and put in
// place.
int fclose(File* file);

// Text mode reads CR LF and LF alike as one "\n", and Ctrl-Z ends the file.
char* fgets(char* buffer, int size, File* file);
// Up to size * count bytes, in text mode after that conversion; the number
// of whole items read.
std::size_t fread(void* buffer, std::size_t size, std::size_t count, File* file);
// size * count bytes, in text mode each "\n" as CR LF; the number of whole
// items written.
std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, File* file);
int fputs(const char* text, File* file);
int fprintf(File* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Reading: the position in the file of the next byte to be read, counted on
// disk (a CR LF counts 2).
long ftell(File* file);
// Reading: goes on from offset, a position ftell gave; 0, or -1 when the
// host cannot seek there. Clears the end-of-file state.
int fseek(File* file, long offset);
// The file's length on disk in bytes (a CR LF counts 2); -1 when the host
// cannot tell.
long filelength(File* file);
// Non-zero once a read or a write has failed; it stays so.
int ferror(File* file);

// Deletes the file name. 0 when it is gone, -1 when it cannot be or was
// never there, errno saying which.
int remove(const char* name);

// mode 0: the file or folder exists; 2: it may be written; 4: read. 0 when
// so, else -1.
int access(const char* name, int mode);

constexpr unsigned attribute_read_only = 0x01;
constexpr unsigned attribute_hidden = 0x02;
constexpr unsigned attribute_system = 0x04;
constexpr unsigned attribute_volume = 0x08;
constexpr unsigned attribute_directory = 0x10;
constexpr unsigned attribute_archive = 0x20;

// The attribute byte of a file or folder: 0, or -1 when there is none.
int get_file_attributes(const char* name, unsigned* attributes);

}  // namespace dos
