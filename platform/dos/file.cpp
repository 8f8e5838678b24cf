#include "platform/dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/critical.h"
#include "platform/dos/path.h"

namespace dos {

struct File {
    int fd = -1;
    bool text = true;
    bool writing = false;
    bool error = false;
    bool at_end = false;  // reading: the host file or a Ctrl-Z has been reached
    char buffer[4096];
    std::size_t next = 0;  // reading: first unread byte
    std::size_t used = 0;  // bytes held in buffer
    long buffer_start = 0;  // reading: file position of buffer[0]
    std::string target;    // replacement: host path it goes to on closing
    std::string fresh;     // replacement: its own host path until then
};

namespace {

struct Fault {
    int countdown = 0;
    int host_errno = 0;
};
Fault faults[5];

bool injected(HostCall call)
{
    Fault& f = faults[static_cast<int>(call)];
    if (f.countdown == 0 || --f.countdown > 0)
        return false;
    errno = f.host_errno;
    return true;
}

// Runs a host call until it succeeds, fails with an ordinary error, or the
// user answers a critical error with anything but Retry. A negative result
// leaves the host's errno.
template <class Call>
auto retrying(HostCall kind, Call call) -> decltype(call())
{
    for (;;) {
        decltype(call()) result;
        if (injected(kind))
            result = -1;
        else
            do
                result = call();
            while (result < 0 && errno == EINTR);
        if (result >= 0)
            return result;
        const int host_errno = errno;
        const int code = critical_code(host_errno);
        if (code < 0 || critical_error(code, allow_retry | allow_fail) != answer_retry) {
            errno = host_errno;
            return result;
        }
    }
}

bool is_text_mode(const char* mode)
{
    return std::strchr(mode, 'b') == nullptr;
}

// An existing folder or read-only file cannot be opened for writing.
bool refuses_writing(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    return S_ISDIR(st.st_mode) || is_read_only(path, st);
}

// A device or a pipe must not be swapped for a plain file: saving there is refused.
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

File* open_host(const std::string& path, int flags, bool text)
{
    const int fd = retrying(HostCall::open, [&] { return ::open(path.c_str(), flags | O_CLOEXEC, 0666); });
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return nullptr;
    }
    return new_file(fd, text, (flags & O_ACCMODE) != O_RDONLY);
}

bool flush(File* file)
{
    std::size_t done = 0;
    while (!file->error && done < file->used) {
        const ssize_t n = retrying(HostCall::write,
                                   [&] { return ::write(file->fd, file->buffer + done, file->used - done); });
        if (n < 0)
            file->error = true;
        else
            done += std::size_t(n);
    }
    file->used = 0;
    return !file->error;
}

bool put_byte(File* file, char c)
{
    if (file->error || (file->used == sizeof file->buffer && !flush(file)))
        return false;
    file->buffer[file->used++] = c;
    return true;
}

// The next byte without taking it, or EOF.
int peek_byte(File* file)
{
    if (file->next == file->used) {
        if (file->at_end || file->error)
            return EOF;
        const ssize_t n =
            retrying(HostCall::read, [&] { return ::read(file->fd, file->buffer, sizeof file->buffer); });
        if (n <= 0) {
            file->error = n < 0;
            file->at_end = true;
            return EOF;
        }
        file->buffer_start += long(file->used);
        file->next = 0;
        file->used = std::size_t(n);
    }
    const unsigned char c = static_cast<unsigned char>(file->buffer[file->next]);
    if (file->text && c == 0x1A) {
        file->at_end = true;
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
    if (file->text && c == '\r' && peek_byte(file) == '\n')
        return get_byte(file);
    return c;
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a replacement goes to: through a symbolic link to what it names,
// so that the link stays.
std::string replacement_target(const std::string& path)
{
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    return path;
}

// The fresh file takes the old file's permissions, or those a new file
// would get.
void take_permissions(int fd, const std::string& target)
{
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

bool commit_replacement(File* file)
{
    if (retrying(HostCall::sync, [&] { return ::fsync(file->fd); }) != 0)
        return false;
    const int fd = file->fd;
    file->fd = -1;
    if (::close(fd) != 0)
        return false;
    if (retrying(HostCall::rename, [&] { return ::rename(file->fresh.c_str(), file->target.c_str()); }) != 0)
        return false;
    // The new name itself must reach the disk too.
    const int dir = ::open(folder_of(file->target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

File* fopen(const char* name, const char* mode)
{
    const std::string path = host_path(name);
    const bool write = std::strchr(mode, 'w') != nullptr;
    if (write && refuses_writing(path))
        return nullptr;
    return open_host(path, write ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY, is_text_mode(mode));
}

File* fdopen(int fd, const char* mode)
{
    return new_file(fd, is_text_mode(mode), std::strchr(mode, 'w') != nullptr);
}

File* fopen_replacement(const char* name, const char* mode)
{
    const std::string path = host_path(name);
    if (path.empty()) {
        errno = ENOENT;  // no such drive
        return nullptr;
    }
    const std::string target = replacement_target(path);
    if (refuses_writing(target) || !is_regular_or_new(target))
        return nullptr;
    std::string fresh;
    const int fd = retrying(HostCall::open, [&] {
        fresh = folder_of(target) + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
        return mkostemp(fresh.data(), O_CLOEXEC);
    });
    if (fd < 0)
        return nullptr;
    take_permissions(fd, target);
    File* file = new_file(fd, is_text_mode(mode), true);
    file->target = target;
    file->fresh = fresh;
    return file;
}

int fclose(File* file)
{
    bool ok;
    if (file->target.empty()) {
        ok = !file->writing || flush(file);
        ok = ::close(file->fd) == 0 && ok;
    } else {
        ok = flush(file) && commit_replacement(file);
        if (!ok) {
            const int host_errno = errno;
            if (file->fd >= 0)
                ::close(file->fd);
            ::unlink(file->fresh.c_str());
            errno = host_errno;
        }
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
    for (int c; n < size * count && (c = read_char(file)) != EOF;)
        bytes[n++] = static_cast<unsigned char>(c);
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
    if (file->writing || offset < 0 || ::lseek(file->fd, offset, SEEK_SET) < 0)
        return -1;
    file->buffer_start = offset;
    file->next = file->used = 0;
    file->at_end = false;
    return 0;
}

int ferror(File* file)
{
    return file->error;
}

int access(const char* name, int mode)
{
    const std::string path = host_path(name);
    struct stat st;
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

void fail_host_call(HostCall call, int n, int host_errno)
{
    faults[static_cast<int>(call)] = {n, host_errno};
}

}  // namespace dos
