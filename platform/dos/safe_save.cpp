#include "platform/dos/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/host_call.h"
#include "platform/dos/path.h"
#include "platform/dos/stream.h"

namespace dos {

namespace {

// The replacement being written, for abandon_unfinished_output. Only one
// is ever open at a time.
File* volatile unfinished = nullptr;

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
    if (retrying(HostCall::rename,
                 [&] { return ::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE); }) == 0)
        return 0;
    if (!unsupported(errno))
        return -1;
    if (retrying(HostCall::link, [&] { return ::link(fresh.c_str(), target.c_str()); }) == 0) {
        ::unlink(fresh.c_str());
        return 0;
    }
    if (!unsupported(errno))
        return -1;
    const int taken =
        retrying(HostCall::open, [&] { return ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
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
    if (file->only_new
            ? rename_to_new(file->fresh, file->target) != 0
            : retrying(HostCall::rename, [&] { return ::rename(file->fresh.c_str(), file->target.c_str()); }) != 0)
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

bool close_replacement(File* file)
{
    bool ok = false;
    if (file->output == File::Output::replacement) {
        ok = flush(file) && commit_replacement(file);
        unfinished = nullptr;
        if (!ok) {
            const int host_errno = errno;
            if (file->fd >= 0)
                ::close(file->fd);
            ::unlink(file->fresh.c_str());
            errno = host_errno;
        }
    } else {
        ok = flush(file) && commit_in_place(file);
        if (!ok) {
            const int host_errno = errno;
            put_back_original(file);
            ::fsync(file->fd);
            errno = host_errno;
        }
        unfinished = nullptr;
        ok = ::close(file->fd) == 0 && ok;
    }
    return ok;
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

}  // namespace dos
