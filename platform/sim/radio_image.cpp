/*
 * Keeps the radio's memory in a file that stays open and locked while in use. open_image opens the
 * file, or has create_image make a blank one, and passes either through check_image, which locks,
 * reads and checks it before the caller's memory changes. save_image then writes through the
 * stored descriptor until close_image gives it up. Faults come back as message text, with an empty
 * string for success.
 */
#include "platform/sim/radio_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/xdg.h"
#include "platform/parport/parport.h"

namespace pc::sim {

namespace {

std::string reason(int err)
{
    return std::string(" (") + std::strerror(err) + ")";
}

// Repeats a pread or pwrite until `count` bytes from `at` are done.
template <typename Transfer>
bool whole(Transfer transfer, std::size_t count, off_t at)
{
    // One call may move fewer bytes than asked, so `done` carries the progress: after 500 of 2048
    // bytes the next call asks for 1548 at `at` + 500. An interrupted call is repeated, while a
    // return of 0, such as a read at the end of the file, counts as failure because repeating it
    // could loop for ever.
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = transfer(done, count - done, at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t count, off_t at)
{
    return whole(
        [&](std::size_t done, std::size_t left, off_t where) { return ::pwrite(fd, bytes + done, left, where); }, count,
        at);
}

bool read_all(int fd, std::uint8_t* bytes, std::size_t count)
{
    return whole(
        [&](std::size_t done, std::size_t left, off_t where) { return ::pread(fd, bytes + done, left, where); }, count,
        0);
}

// Makes the blank radio; O_EXCL so that a file appearing meanwhile is not overwritten.
int create_image(const std::string& path, int channels, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = path_message("Cannot Create Radio Image ", path, reason(errno));
        return -1;
    }
    Image blank = blank_radio(channels);
    if (!write_all(fd, blank.data(), blank.size(), 0)) {
        // Taken before close and unlink, since either may change errno.
        int err = errno ? errno : ENOSPC;
        ::close(fd);
        ::unlink(path.c_str());  // ours, and unusable half-written
        error = path_message("Cannot Create Radio Image ", path, reason(err));
        return -1;
    }
    return fd;
}

std::string size_fault(const std::string& path, std::uint64_t size)
{
    return path_message("Radio Image ", path, " Has " + std::to_string(size) + " Bytes, Not 2048");
}

// No write permission for anyone: root could write it, but its owner has
// said the radio must stay as it is.
bool is_write_protected(const struct stat& st)
{
    return (st.st_mode & 0222) == 0;
}

std::string not_writable(const std::string& path)
{
    return path_message("Radio Image ", path, " Is Not Writable");
}

std::string check_image(int fd, const std::string& path, Image& memory)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return path_message("Cannot Read Radio Image ", path, reason(errno));
    if (!S_ISREG(st.st_mode))
        return path_message("Radio Image ", path, " Is Not A File");
    if (is_write_protected(st))
        return not_writable(path);
    // The lock belongs to this open descriptor and goes when it is closed, so a successful
    // open_image holds it until close_image. Another holder makes this fail at once instead of
    // waiting, even when that holder is a second open in the same process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return path_message("Radio Image ", path, " Is In Use");
    if (st.st_size != off_t(eeprom_size))
        return size_fault(path, std::uint64_t(st.st_size));
    // Read into a local copy, so that a short read or a wrong check byte leaves the caller's
    // memory as it was.
    Image loaded;
    if (!read_all(fd, loaded.data(), loaded.size()))
        return path_message("Cannot Read Radio Image ", path, reason(errno ? errno : EIO));
    std::string fault = check_image_bytes(path, loaded);
    if (fault.empty())
        memory = loaded;
    return fault;
}

}  // namespace

Image blank_radio(int channels)
{
    // Bytes 6 and 7 hold the highest channel number, one less than the capacity, with two decimal
    // digits to a byte: 200 channels give 199, stored as 01h 99h.
    Image m{};
    m[0] = 0xA5;  // check byte; protection off and display frequency are 00h
    switch (channels) {
    case 200:
        m[6] = 0x01;
        m[7] = 0x99;
        break;
    case 50:
        m[6] = 0x00;
        m[7] = 0x49;
        break;
    default:
        m[6] = 0x00;
        m[7] = 0x09;
        break;  // any other code counts as 10
    }
    return m;
}

std::string check_image_bytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // The size is tested first because bytes[0] must exist for the next test.
    if (bytes.size() != eeprom_size)
        return size_fault(path, bytes.size());
    if (bytes[0] != 0xA5) {
        char found[40];
        std::snprintf(found, sizeof found, " Is Corrupt (Byte 0 %02Xh, Not A5h)", bytes[0]);
        return path_message("Radio Image ", path, found);
    }
    return "";
}

std::string open_image(ImageFile& image, int channels, Image& memory)
{
    // An image still open here holds its lock, which would make check_image refuse the same file
    // as in use.
    close_image(image);
    errno = 0;
    // Opened without O_CREAT, so that a missing file shows as ENOENT and gets its blank content
    // from create_image.
    int fd = ::open(image.path.c_str(), O_RDWR | O_CLOEXEC);
    std::string error;
    if (fd < 0 && errno == ENOENT)
        fd = create_image(image.path, channels, error);
    else if (fd < 0) {
        const int err = errno;
        struct stat st;
        // An ordinary user's open fails here on a write-protected file, while root's succeeds and
        // is refused in check_image. Both get the same message. The error code is saved first
        // because stat may overwrite errno.
        error = err == EACCES && ::stat(image.path.c_str(), &st) == 0 && is_write_protected(st)
                    ? not_writable(image.path)
                    : path_message("Cannot Open Radio Image ", image.path, reason(err));
    }
    if (fd < 0)
        return error;
    errno = 0;
    error = check_image(fd, image.path, memory);
    if (!error.empty()) {
        ::close(fd);
        return error;
    }
    // Stored only after every check has passed, so a failed open leaves fd at -1 and save_image
    // refuses.
    image.fd = fd;
    return "";
}

bool save_image(const ImageFile& image, std::uint16_t address, const std::uint8_t* bytes, std::size_t count)
{
    return image.fd >= 0 && write_all(image.fd, bytes, count, off_t(address));
}

void close_image(ImageFile& image)
{
    if (image.fd >= 0)
        ::close(image.fd);
    // Marks the image closed, so that a second close does nothing and cannot hit a descriptor
    // number since given to another file.
    image.fd = -1;
}

std::string default_image_path()
{
    const std::string folder = user_folder("XDG_DATA_HOME", ".local/share");
    if (folder.empty())
        return home_fault().empty() ? "radio-eeprom.bin" : "";
    make_user_folder(folder);  // a folder that cannot be made is reported when the image is made
    return folder + "/radio-eeprom.bin";
}

}  // namespace pc::sim
