#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

// The file calls that each system makes its own way, for the writer of whole files and the
// import's appends. Paths are UTF-8 text, as in the rest of the data layer (see os_paths.h).

// An open file: a descriptor on Linux, a handle on Windows.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Makes the file at `path` for writing; fails (file_exists) when the name is taken.
FileHandle CreateNewFile(const std::string& path, std::error_code& error);
// Opens an existing file for reading and for appending: every write lands at its end, after
// whatever another program has appended meanwhile.
FileHandle OpenToAppend(const std::string& path, std::error_code& error);
// Opens an existing file for reading and for writing in place at given offsets.
FileHandle OpenToOverwrite(const std::string& path, std::error_code& error);
// Opens an existing file for reading only.
FileHandle OpenToRead(const std::string& path, std::error_code& error);
void CloseFile(FileHandle file);

// Writes all of `bytes` at the file's position (a file just made, written front to back).
bool WriteAll(FileHandle file, std::string_view bytes, std::error_code& error);
// Appends `bytes` to a file opened with OpenToAppend in one write, and says at which offset they
// landed and how many did. A write the system cuts short is an error; `landed` bytes of it are
// in the file from `start` on (none when the write failed outright).
bool AppendInOneWrite(FileHandle file, std::string_view bytes, std::uint64_t& start,
                      std::size_t& landed, std::error_code& error);
bool ReadAt(FileHandle file, std::uint64_t offset, std::size_t size, std::string& bytes,
            std::error_code& error);
bool WriteAt(FileHandle file, std::uint64_t offset, std::string_view bytes, std::error_code& error);
bool FileLength(FileHandle file, std::uint64_t& length, std::error_code& error);
// Asks the system to start putting the file's bytes on the disk, without waiting.
void StartWriteBack(FileHandle file);
// Waits until the file's bytes are on the disk.
bool SyncFile(FileHandle file, std::error_code& error);
// Makes the names just given or removed in `folder` reach the disk, where the system allows.
void SyncFolderNames(const std::string& folder);

// Renames `from` to `to` only when no file has that name: file_exists when one has, and
// not_supported (or another error) when the file system cannot rename that way.
bool RenameWithoutReplacing(const std::string& from, const std::string& to, std::error_code& error);
// Renames `from` to `to`, replacing the file `to` names in one step.
bool RenameReplacing(const std::string& from, const std::string& to, std::error_code& error);
// Gives the file `existing` the second name `link` (a hard link).
bool LinkFile(const std::string& existing, const std::string& link, std::error_code& error);
bool RemoveFile(const std::string& path, std::error_code& error);

// This process's number, for temporary names no other run uses.
std::uint64_t ProcessNumber();

// Holds a folder for one writer at a time: a second one, in this process or another, waits
// until the first lets go. The lock goes with the process, so a run that was killed holds
// nothing.
class FolderLock
{
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Why the folder could not be held; empty when it is.
    const std::string& failure() const { return m_failure; }

private:
    FileHandle m_handle = kNoFile;
    std::string m_failure;
};
