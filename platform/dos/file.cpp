/*
 * Buffered streams over a host descriptor or over bytes in memory, where one buffer serves either
 * reading or writing. Readers fill it through peek_byte; in text mode read_char joins CR LF, and
 * plain_run finds the bytes that need no such care. The unread bytes lie from next to used, and
 * buffer_start is the file position of the buffer's first byte. Writers collect bytes through
 * put_byte until flush sends them out, the last ones in fclose. An error stays set in the stream
 * and stops later transfers.
 */
#include "platform/dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/host_call.h"
#include "platform/dos/path.h"
#include "platform/dos/stream.h"
#include "platform/dos/testing.h"

namespace dos {

bool is_text_mode(const char* mode)
{
    return std::strchr(mode, 'b') == nullptr;
}

bool refuses_writing(const std::string& path)
{
    struct stat st;
    // A path that stat cannot reach is not refused here: it may be a file still to be made, and
    // otherwise the open itself reports the error.
    if (stat(path.c_str(), &st) != 0)
        return false;
    // Set before the answer is known, so errno has a meaning only when the result is true.
    errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    return S_ISDIR(st.st_mode) || is_read_only(path, st);
}

bool is_regular_or_new(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    errno = EACCES;
    return false;
}

File* new_file(int fd, bool text, bool writing)
{
    File* file = new File;
    file->fd = fd;
    file->text = text;
    file->writing = writing;
    return file;
}

int open_regular(const std::string& path, int flags)
{
    // O_NONBLOCK lets the open return at once even on a pipe that has no partner. fstat then
    // judges the file really opened, whatever the path named earlier, and the flag is cleared
    // again for a plain file.
    const int fd = retrying(HostCall::open, [&] { return ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666); });
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EACCES;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool flush(File* file)
{
    std::size_t done = 0;
    // A write may take fewer bytes than asked, so the loop goes on from done until all are out or
    // one fails.
    while (!file->error && done < file->used) {
        const ssize_t n =
            retrying(HostCall::write, [&] { return ::write(file->fd, file->buffer + done, file->used - done); });
        if (n < 0)
            file->error = true;
        else
            done += std::size_t(n);
    }
    // The buffer is emptied after a failure too: what was left is dropped, and error makes this
    // and later flushes return false.
    file->used = 0;
    return !file->error;
}

namespace {

const FakeFiles* fake_files_in_use = nullptr;

File* open_host(const std::string& path, int flags, bool text)
{
    const int fd = open_regular(path, flags);
    // O_RDONLY is a value of the access mode, not a bit of its own, so the mode is masked out and
    // compared.
    return fd < 0 ? nullptr : new_file(fd, text, (flags & O_ACCMODE) != O_RDONLY);
}

bool put_byte(File* file, char c)
{
    // A full buffer is flushed only when another byte comes, so a failed write may show up later
    // than the call that supplied the data.
    if (file->error || (file->used == sizeof file->buffer && !flush(file)))
        return false;
    file->buffer[file->used++] = c;
    return true;
}

ssize_t take_from_memory(File* file)
{
    // At the end of the memory n is 0, which peek_byte takes for the end of the file.
    const std::size_t n = std::min(file->memory.size() - file->memory_at, sizeof file->buffer);
    std::memcpy(file->buffer, file->memory.data() + file->memory_at, n);
    file->memory_at += n;
    return ssize_t(n);
}

// The next byte without taking it, or EOF.
int peek_byte(File* file)
{
    if (file->next == file->used) {
        if (file->at_end || file->error)
            return EOF;
        const ssize_t n = file->in_memory ? take_from_memory(file) : retrying(HostCall::read, [&] {
            return ::read(file->fd, file->buffer, sizeof file->buffer);
        });
        if (n <= 0) {
            file->error = n < 0;
            file->at_end = true;
            return EOF;
        }
        // Moves on by the length of the old buffer, so it must come before used is overwritten.
        // After a first read of 100 bytes, the second buffer starts at 100.
        file->buffer_start += long(file->used);
        file->next = 0;
        file->used = std::size_t(n);
    }
    // Unsigned, so that a byte FFh reads as 255 and is not mistaken for EOF.
    const unsigned char c = static_cast<unsigned char>(file->buffer[file->next]);
    if (file->text && c == 0x1A) {
        file->at_end = true;
        // Cutting the buffer at the Ctrl-Z leaves nothing unread, so with at_end set each further
        // read gives EOF until fseek, and ftell stays at the Ctrl-Z.
        file->used = file->next;
        return EOF;
    }
    return c;
}

int get_byte(File* file)
{
    const int c = peek_byte(file);
    if (c != EOF)
        ++file->next;
    return c;
}

// The next character as the mode reads it.
int read_char(File* file)
{
    const int c = get_byte(file);
    // The peek may refill the buffer when CR was its last byte, so a pair split between two reads
    // is still joined. A lone CR is returned as it is.
    if (file->text && c == '\r' && peek_byte(file) == '\n')
        return get_byte(file);
    return c;
}

// How many of the buffered bytes, at most limit, read as they stand: up to
// and including the first "\n", and in text mode before a CR or Ctrl-Z.
std::size_t plain_run(const File* file, std::size_t limit)
{
    const char* from = file->buffer + file->next;
    std::size_t n = std::min(file->used - file->next, limit);
    // With "ab", CR, LF in the buffer, the line feed gives 4 and the CR then cuts that to 2. The
    // next call gives 0, which sends fgets to read_char for the pair. An empty buffer gives 0 as
    // well.
    if (const void* end = std::memchr(from, '\n', n))
        n = std::size_t(static_cast<const char*>(end) - from) + 1;
    if (file->text)
        for (const char special : {'\r', '\x1A'})
            if (const void* at = std::memchr(from, special, n))
                n = std::size_t(static_cast<const char*>(at) - from);
    return n;
}

}  // namespace

File* fopen(const char* name, const char* mode)
{
    const std::string path = host_path(name);
    const bool append = std::strchr(mode, 'a') != nullptr;
    const bool write = append || std::strchr(mode, 'w') != nullptr;
    // Fake files replace the host for reading only: a name not among them is missing, even if the
    // host has it. Writing still goes to the host.
    if (fake_files_in_use && !write) {
        const auto found = fake_files_in_use->find(path);
        if (found != fake_files_in_use->end())
            return fmemopen(found->second.data(), found->second.size(), mode);
        errno = ENOENT;
        return nullptr;
    }
    if ((write && refuses_writing(path)) || !is_regular_or_new(path))
        return nullptr;
    const int exclusive = std::strchr(mode, 'x') ? O_EXCL : 0;
    const int writing = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC) | exclusive;
    return open_host(path, write ? writing : O_RDONLY, is_text_mode(mode));
}

File* fmemopen(const void* bytes, std::size_t size, const char* mode)
{
    File* file = new_file(-1, is_text_mode(mode), false);
    file->in_memory = true;
    file->memory = std::string_view(static_cast<const char*>(bytes), size);
    return file;
}

File* fdopen(int fd, const char* mode)
{
    return new_file(fd, is_text_mode(mode), std::strchr(mode, 'w') != nullptr);
}

int fclose(File* file)
{
    bool ok = false;
    if (file->output == File::Output::plain) {
        ok = !file->writing || flush(file);
        // close stands before ok, so the descriptor is closed even when the flush failed.
        ok = (file->in_memory || ::close(file->fd) == 0) && ok;
    } else {
        ok = close_replacement(file);
    }
    delete file;
    return ok ? 0 : EOF;
}

char* fgets(char* buffer, int size, File* file)
{
    if (size < 1)
        return nullptr;
    int n = 0;
    while (n < size - 1) {
        // Bytes that need no conversion are copied from the buffer in one go.
        if (const std::size_t run = plain_run(file, std::size_t(size - 1 - n)); run > 0) {
            std::memcpy(buffer + n, file->buffer + file->next, run);
            file->next += run;
            n += int(run);
            if (buffer[n - 1] == '\n')
                break;
            continue;
        }
        const int c = read_char(file);
        if (c == EOF)
            break;
        buffer[n++] = char(c);
        if (c == '\n')
            break;
    }
    // A line cut short by a read error is no line.
    if (n == 0 || file->error)
        return nullptr;
    buffer[n] = '\0';
    return buffer;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, File* file)
{
    if (size == 0)
        return 0;
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    std::size_t n = 0;
    // The count is tested first, so no character is taken from the stream once the buffer is full.
    for (int c; n < size * count && (c = read_char(file)) != EOF;)
        bytes[n++] = static_cast<unsigned char>(c);
    // Bytes of an incomplete last item are stored but not counted: 10 bytes of size 4 give 2.
    return n / size;
}

std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, File* file)
{
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t n = 0;
    for (; n < size * count; ++n) {
        if (file->text && bytes[n] == '\n' && !put_byte(file, '\r'))
            break;
        if (!put_byte(file, bytes[n]))
            break;
    }
    // n counts the caller's bytes, not the added CRs: "a" and a newline put 3 bytes but count 2,
    // which lets fputs compare with the length.
    return size ? n / size : 0;
}

int fputs(const char* text, File* file)
{
    const std::size_t length = std::strlen(text);
    return fwrite(text, 1, length, file) == length ? 0 : EOF;
}

int fprintf(File* file, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // The first vsnprintf only measures and uses up args, so the second needs its own copy.
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(length > 0 ? length + 1 : 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    return length >= 0 && fputs(text.data(), file) == 0 ? length : -1;
}

long ftell(File* file)
{
    return file->buffer_start + long(file->next);
}

int fseek(File* file, long offset)
{
    if (file->writing || offset < 0)
        return -1;
    if (file->in_memory) {
        if (std::size_t(offset) > file->memory.size())
            return -1;
        file->memory_at = std::size_t(offset);
    } else if (::lseek(file->fd, offset, SEEK_SET) < 0) {
        return -1;
    }
    file->buffer_start = offset;
    // An empty buffer makes the next read fetch from the new place, and used at 0 keeps that
    // refill from moving buffer_start. error is not cleared.
    file->next = file->used = 0;
    file->at_end = false;
    return 0;
}

long filelength(File* file)
{
    if (file->in_memory)
        return long(file->memory.size());
    struct stat st;
    return ::fstat(file->fd, &st) == 0 ? long(st.st_size) : -1;
}

int ferror(File* file)
{
    return file->error;
}

int remove(const char* name)
{
    const std::string path = host_path(name);
    return ::unlink(path.c_str());
}

int access(const char* name, int mode)
{
    const std::string path = host_path(name);
    struct stat st;
    // Mode 6 asks for both: writing is judged by the DOS read-only attribute, reading by the
    // host's permissions.
    if (stat(path.c_str(), &st) != 0 || (mode & 2 && is_read_only(path, st)))
        return -1;
    return mode & 4 && ::access(path.c_str(), R_OK) != 0 ? -1 : 0;
}

int get_file_attributes(const char* name, unsigned* attributes)
{
    const std::string path = host_path(name);
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return -1;
    *attributes = host_attributes(path, st);
    return 0;
}

void fake_files(const FakeFiles* files)
{
    // Only the pointer is kept, and open streams read the map's own bytes, so the map must outlast
    // both. Null returns to host files.
    fake_files_in_use = files;
}

}  // namespace dos
