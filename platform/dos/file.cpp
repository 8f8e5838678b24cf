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
#include <string_view>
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
    bool in_memory = false;      // fmemopen: bytes instead of fd
    std::string_view memory;     // all of them
    std::size_t memory_at = 0;   // the first not yet in buffer
    // How fopen_replacement writes: a fresh file renamed over the old one,
    // or the old file itself, its contents kept to be put back.
    enum class Output { plain, replacement, in_place } output = Output::plain;
    std::string target;    // replacement: host path it goes to on closing
    std::string fresh;     // replacement: its own host path until then
    bool only_new = false;  // replacement: target is made, never replaced
    std::string original;  // in place: the old contents
    mode_t mode = 0;       // replacement and in place: the permissions it has once closed
};

namespace {

// The replacement being written, for abandon_unfinished_output. Only one
// is ever open at a time.
File* volatile unfinished = nullptr;

struct Fault {
    int countdown = 0;
    int host_errno = 0;
};
Fault faults[6];

const FakeFiles* fake_files_in_use = nullptr;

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

// Only plain files are files here: opening a pipe or a device could block
// or act on hardware, and saving must not swap one for a plain file.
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

// Without blocking, in case a pipe has taken the name since it was looked
// at; what is not a plain file is refused.
int open_regular(const std::string& path, int flags)
{
    const int fd = retrying(HostCall::open, [&] { return ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666); });
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

File* open_host(const std::string& path, int flags, bool text)
{
    const int fd = open_regular(path, flags);
    return fd < 0 ? nullptr : new_file(fd, text, (flags & O_ACCMODE) != O_RDONLY);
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

ssize_t take_from_memory(File* file)
{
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
        const ssize_t n =
            file->in_memory ? take_from_memory(file)
                         : retrying(HostCall::read, [&] { return ::read(file->fd, file->buffer, sizeof file->buffer); });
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

// How many of the buffered bytes, at most limit, read as they stand: up to
// and including the first "\n", and in text mode before a CR or Ctrl-Z.
std::size_t plain_run(const File* file, std::size_t limit)
{
    const char* from = file->buffer + file->next;
    std::size_t n = std::min(file->used - file->next, limit);
    if (const void* end = std::memchr(from, '\n', n))
        n = std::size_t(static_cast<const char*>(end) - from) + 1;
    if (file->text)
        for (const char special : {'\r', '\x1A'})
            if (const void* at = std::memchr(from, special, n))
                n = std::size_t(static_cast<const char*>(at) - from);
    return n;
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a fresh file renamed over path is the same file to everyone else:
// path is no link, has no other name, is ours, and its folder lets us make
// and rename files. old: what path is, when it exists.
bool replacement_keeps_identity(const std::string& path, struct stat& old, bool& exists)
{
    exists = lstat(path.c_str(), &old) == 0;
    if (exists && (S_ISLNK(old.st_mode) || old.st_nlink != 1 || old.st_uid != geteuid()))
        return false;
    return faccessat(AT_FDCWD, folder_of(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The fresh file takes the old file's group. False when it cannot.
bool take_group(int fd, const struct stat* old)
{
    struct stat st;
    return !old || (fstat(fd, &st) == 0 && (st.st_gid == old->st_gid || fchown(fd, uid_t(-1), old->st_gid) == 0));
}

// The old file's permissions, or those a new file would get.
mode_t permissions_for(const struct stat* old)
{
    if (old)
        return old->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Set once the writing is done: a write by an unprivileged process takes
// the setuid and setgid bits off, and the file's owner may put them back.
// Safe in a signal handler.
void set_permissions(int fd, mode_t mode)
{
    struct stat st;
    if (fstat(fd, &st) == 0 && (st.st_mode & 07777) != mode) {
        [[maybe_unused]] const int ignored = ::fchmod(fd, mode);
    }
}

// A hidden file beside target that says what it is, should a crash leave it.
int make_fresh_file(const std::string& target, std::string& fresh)
{
    return retrying(HostCall::open, [&] {
        fresh = folder_of(target) + "/." + target.substr(target.rfind('/') + 1) + ".chanprog-save.XXXXXX";
        return mkostemp(fresh.data(), O_CLOEXEC);
    });
}

bool read_whole(int fd, std::string& contents)
{
    char chunk[4096];
    for (off_t at = 0;;) {
        const ssize_t n = retrying(HostCall::read, [&] { return ::pread(fd, chunk, sizeof chunk, at); });
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        contents.append(chunk, std::size_t(n));
        at += n;
    }
}

// Writes over the file itself, through a link to what it names; the old
// contents stay in memory until the new ones are on the disk.
File* open_in_place(const std::string& path, bool text)
{
    const int fd = open_regular(path, O_RDWR | O_CREAT);
    if (fd < 0)
        return nullptr;
    std::string original;
    struct stat st;
    if (!read_whole(fd, original) || fstat(fd, &st) != 0) {
        const int host_errno = errno;
        ::close(fd);
        errno = host_errno;
        return nullptr;
    }
    File* file = new_file(fd, text, true);
    file->output = File::Output::in_place;
    file->original = std::move(original);
    file->mode = st.st_mode & 07777;
    return file;
}

File* open_replacement(const std::string& target, const struct stat* old, bool text)
{
    std::string fresh;
    const int fd = make_fresh_file(target, fresh);
    if (fd < 0)
        return nullptr;
    if (!take_group(fd, old)) {
        // The file would change its group: written in place instead.
        ::close(fd);
        ::unlink(fresh.c_str());
        return open_in_place(target, text);
    }
    File* file = new_file(fd, text, true);
    file->output = File::Output::replacement;
    file->target = target;
    file->fresh = fresh;
    file->mode = permissions_for(old);
    return file;
}

// The old contents back in place of a write that failed. Safe in a signal
// handler.
void put_back_original(const File* file)
{
    const char* bytes = file->original.data();
    const std::size_t size = file->original.size();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(file->fd, bytes + done, size - done, off_t(done));
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            done += std::size_t(n);
    }
    [[maybe_unused]] const int ignored = ::ftruncate(file->fd, off_t(size));
    set_permissions(file->fd, file->mode);
}

bool commit_in_place(File* file)
{
    const off_t length = lseek(file->fd, 0, SEEK_CUR);
    if (length < 0 || ::ftruncate(file->fd, length) != 0)
        return false;
    set_permissions(file->fd, file->mode);
    return retrying(HostCall::sync, [&] { return ::fsync(file->fd); }) == 0;
}

// Whether a host call failed because the file system does not do it.
bool unsupported(int host_errno)
{
    return host_errno == EINVAL || host_errno == ENOSYS || host_errno == EOPNOTSUPP || host_errno == EPERM;
}

// Gives fresh the name target only while no file has it: a rename that
// does not replace; where the file system has none (NFS, some FUSE), a
// link; where it has no links either, the name taken by an exclusive
// create and renamed over, so that a crash between the two leaves an
// empty file there. -1 with EEXIST when target exists.
int rename_to_new(const std::string& fresh, const std::string& target)
{
    if (retrying(HostCall::rename, [&] {
            return ::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        }) == 0)
        return 0;
    if (!unsupported(errno))
        return -1;
    if (retrying(HostCall::link, [&] { return ::link(fresh.c_str(), target.c_str()); }) == 0) {
        ::unlink(fresh.c_str());
        return 0;
    }
    if (!unsupported(errno))
        return -1;
    const int taken = retrying(HostCall::open, [&] {
        return ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    });
    if (taken < 0)
        return -1;
    ::close(taken);
    if (retrying(HostCall::rename, [&] { return ::rename(fresh.c_str(), target.c_str()); }) == 0)
        return 0;
    const int host_errno = errno;
    ::unlink(target.c_str());
    errno = host_errno;
    return -1;
}

bool commit_replacement(File* file)
{
    set_permissions(file->fd, file->mode);
    if (retrying(HostCall::sync, [&] { return ::fsync(file->fd); }) != 0)
        return false;
    const int fd = file->fd;
    file->fd = -1;
    if (::close(fd) != 0)
        return false;
    if (file->only_new ? rename_to_new(file->fresh, file->target) != 0
                       : retrying(HostCall::rename,
                                  [&] { return ::rename(file->fresh.c_str(), file->target.c_str()); }) != 0)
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
    return open_host(path, write ? O_WRONLY | O_CREAT | O_TRUNC | exclusive : O_RDONLY, is_text_mode(mode));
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

File* fopen_replacement(const char* name, const char* mode)
{
    const std::string path = host_path(name);
    if (path.empty()) {
        errno = ENOENT;  // no such drive
        return nullptr;
    }
    struct stat old;
    const bool only_new = std::strchr(mode, 'x') != nullptr;
    if (only_new && lstat(path.c_str(), &old) == 0) {
        errno = EEXIST;
        return nullptr;
    }
    if (refuses_writing(path) || !is_regular_or_new(path))
        return nullptr;
    bool exists = false;
    const bool text = is_text_mode(mode);
    File* file = only_new || replacement_keeps_identity(path, old, exists)
                     ? open_replacement(path, !only_new && exists ? &old : nullptr, text)
                     : open_in_place(path, text);
    if (file)
        file->only_new = only_new;
    unfinished = file;
    return file;
}

int fclose(File* file)
{
    bool ok = false;
    switch (file->output) {
    case File::Output::plain:
        ok = !file->writing || flush(file);
        ok = (file->in_memory || ::close(file->fd) == 0) && ok;
        break;
    case File::Output::replacement:
        ok = flush(file) && commit_replacement(file);
        unfinished = nullptr;
        if (!ok) {
            const int host_errno = errno;
            if (file->fd >= 0)
                ::close(file->fd);
            ::unlink(file->fresh.c_str());
            errno = host_errno;
        }
        break;
    case File::Output::in_place:
        ok = flush(file) && commit_in_place(file);
        if (!ok) {
            const int host_errno = errno;
            put_back_original(file);
            ::fsync(file->fd);
            errno = host_errno;
        }
        unfinished = nullptr;
        ok = ::close(file->fd) == 0 && ok;
        break;
    }
    delete file;
    return ok ? 0 : EOF;
}

void abandon_unfinished_output()
{
    const File* file = unfinished;
    unfinished = nullptr;
    if (!file)
        return;
    if (file->output == File::Output::replacement)
        ::unlink(file->fresh.c_str());
    else
        put_back_original(file);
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

void fake_files(const FakeFiles* files)
{
    fake_files_in_use = files;
}

}  // namespace dos
