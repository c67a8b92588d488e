/*
 * Wraps the Unix file calls behind FileHandle and std::error_code. The four functions that open
 * files share Open, which gives out regular files only; the caller then owns the handle until
 * CloseFile. Functions with an error argument clear it on success, and on failure set it and
 * return false or kNoFile. Reads and writes start again when a signal interrupts them. FolderLock
 * stands apart: it holds a lock on the folder itself for as long as the object lives.
 */
#include "folder_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Linux and other Unix systems.

namespace {

std::error_code Errno()
{
    // Reads errno as it is now, so it must come straight after the failed call, before another can
    // change it.
    return std::error_code(errno, std::generic_category());
}

int Fd(FileHandle file)
{
    return int(file);
}

FileHandle Open(const std::string& path, int flags, std::error_code& error)
{
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from programs started by this process. The mode 0666,
        // less the umask, matters only with O_CREAT.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = Errno();
        return kNoFile;
    }
    // Only a regular file: a FIFO or a device named like a readings file is none of ours.
    struct stat st
    {
    };
    // Asks the open descriptor, not the path, so the file checked is the one that will be used
    // even if the name changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = std::make_error_code(std::errc::invalid_argument);
        return kNoFile;
    }
    error.clear();
    return FileHandle(fd);
}

} // namespace

FileHandle CreateNewFile(const std::string& path, std::error_code& error)
{
    // With O_EXCL an existing name is an error (EEXIST), so no earlier file is opened or cut
    // short. The handle can only write.
    return Open(path, O_WRONLY | O_CREAT | O_EXCL, error);
}

FileHandle OpenToAppend(const std::string& path, std::error_code& error)
{
    // O_APPEND makes the system move to the current end at every write. Reading is allowed too, so
    // ReadAt works on this handle. Without O_CREAT a missing file is an error.
    return Open(path, O_RDWR | O_APPEND | O_NONBLOCK, error);
}

FileHandle OpenToOverwrite(const std::string& path, std::error_code& error)
{
    // Without O_APPEND: on Linux a positioned write to an appending file lands at its end.
    return Open(path, O_RDWR | O_NONBLOCK, error);
}

FileHandle OpenToRead(const std::string& path, std::error_code& error)
{
    // Opening a FIFO for reading would otherwise wait until someone writes to it. With O_NONBLOCK
    // the open returns at once and Open can turn the FIFO down.
    return Open(path, O_RDONLY | O_NONBLOCK, error);
}

void CloseFile(FileHandle file)
{
    if (file != kNoFile)
        ::close(Fd(file));
}

bool WriteAll(FileHandle file, std::string_view bytes, std::error_code& error)
{
    while (!bytes.empty()) {
        // A write may take only part: of 10 bytes 4 may go, and the loop goes on with the other 6.
        // On failure the bytes already written stay in the file.
        const ssize_t written = ::write(Fd(file), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero bytes taken from a text that is not empty counts as a full disk; trying again could
        // loop forever.
        if (written <= 0) {
            error = written < 0 ? Errno() : std::make_error_code(std::errc::no_space_on_device);
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    error.clear();
    return true;
}

bool AppendInOneWrite(FileHandle file, std::string_view bytes, std::uint64_t& start,
                      std::size_t& landed, std::error_code& error)
{
    landed = 0;
    ssize_t written;
    do {
        // One write and no loop over the rest: between two writes another program could append,
        // and the text would be split. Only an interrupted write that put nothing down is
        // repeated.
        written = ::write(Fd(file), bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        error = Errno();
        return false;
    }
    // After an appending write the file's position is the end of what this write put there,
    // whatever another program appended after it.
    const off_t end = ::lseek(Fd(file), 0, SEEK_CUR);
    if (end < 0 || std::uint64_t(end) < std::uint64_t(written)) {
        error = end < 0 ? Errno() : std::make_error_code(std::errc::io_error);
        return false;
    }
    // With the position at 500 after a write of 40 bytes, they start at 460.
    start = std::uint64_t(end) - std::uint64_t(written);
    landed = std::size_t(written);
    // A partial write is a failure, but `start` and `landed` are already set, so the caller knows
    // which bytes of the file are its own.
    if (std::size_t(written) != bytes.size()) {
        error = std::make_error_code(std::errc::no_space_on_device);
        return false;
    }
    error.clear();
    return true;
}

bool ReadAt(FileHandle file, std::uint64_t offset, std::size_t size, std::string& bytes,
            std::error_code& error)
{
    bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
        // pread takes its own offset and leaves the file's position alone.
        const ssize_t n = ::pread(Fd(file), bytes.data() + got, size - got, off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Errno();
            return false;
        }
        // The end of the file is no error: `bytes` is cut to what was there and the result is
        // true. A caller who needs all `size` bytes must check the length.
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    error.clear();
    return true;
}

bool WriteAt(FileHandle file, std::uint64_t offset, std::string_view bytes, std::error_code& error)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(Fd(file), bytes.data(), bytes.size(), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? Errno() : std::make_error_code(std::errc::no_space_on_device);
            return false;
        }
        // The text and the offset move on together, so the rest lands directly behind the part
        // already written.
        bytes.remove_prefix(std::size_t(n));
        offset += std::uint64_t(n);
    }
    error.clear();
    return true;
}

bool FileLength(FileHandle file, std::uint64_t& length, std::error_code& error)
{
    struct stat st
    {
    };
    if (::fstat(Fd(file), &st) != 0) {
        error = Errno();
        return false;
    }
    length = std::uint64_t(st.st_size);
    error.clear();
    return true;
}

// Only starts the writing of changed pages; the zero length means up to the end of the file. It
// promises nothing about what is on the disk, for which SyncFile is needed. Elsewhere than on
// Linux it does nothing.
void StartWriteBack(FileHandle file)
{
#if defined(__linux__)
    ::sync_file_range(Fd(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)file;
#endif
}

bool SyncFile(FileHandle file, std::error_code& error)
{
    if (::fsync(Fd(file)) != 0) {
        error = Errno();
        return false;
    }
    error.clear();
    return true;
}

// A file's own sync need not cover its entry in the folder, so a new or renamed file needs this as
// well. Failures are not reported.
void SyncFolderNames(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // some file systems refuse a folder's sync; the names then go with the next one
    ::close(fd);
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to, std::error_code& error)
{
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    // The check for an existing target and the rename are one step in the kernel, so no other
    // program can create the name in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        error.clear();
        return true;
    }
    // EINVAL is what a file system without this flag answers, ENOSYS a kernel without the call.
    // Both become not_supported, so a caller can tell "cannot be done here" from "the name is
    // taken".
    error = errno == EEXIST ? std::make_error_code(std::errc::file_exists)
            : errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP
                ? std::make_error_code(std::errc::not_supported)
                : Errno();
    return false;
#else
    (void)from;
    (void)to;
    error = std::make_error_code(std::errc::not_supported);
    return false;
#endif
}

bool RenameReplacing(const std::string& from, const std::string& to, std::error_code& error)
{
    // An existing target is replaced in one step: whoever opens the name gets the old file or the
    // new one. Both paths must lie on the same file system.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = Errno();
        return false;
    }
    error.clear();
    return true;
}

bool LinkFile(const std::string& existing, const std::string& link, std::error_code& error)
{
    // link never replaces: if the new name exists, it fails with EEXIST. Afterwards both names
    // lead to the same file.
    if (::link(existing.c_str(), link.c_str()) != 0) {
        error = Errno();
        return false;
    }
    error.clear();
    return true;
}

bool RemoveFile(const std::string& path, std::error_code& error)
{
    // Removes the name only; the contents last while another link or an open handle remains.
    if (::unlink(path.c_str()) != 0) {
        error = Errno();
        return false;
    }
    error.clear();
    return true;
}

std::uint64_t ProcessNumber()
{
    return std::uint64_t(::getpid());
}

FolderLock::FolderLock(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_failure = std::system_category().message(errno);
        return;
    }
    // Stored before the lock is asked for, so the destructor closes the folder even when locking
    // fails.
    m_handle = FileHandle(fd);
    int result;
    do {
        // Waits without a time limit while another holder has the lock. flock is advisory: it
        // holds back only those who also lock this folder with it.
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        m_failure = std::system_category().message(errno);
}

FolderLock::~FolderLock()
{
    CloseFile(m_handle); // closing lets the lock go
}
