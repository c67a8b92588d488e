/*
 * Carries out the file calls of the data layer with the Win32 wide-character functions, turning
 * UTF-8 paths through OsPath and results into std::error_code. The open functions share one helper
 * and differ in access and disposition; the handle they give back goes to the read, write and sync
 * calls and ends in CloseFile. Calls that move much data split it into pieces that fit a DWORD,
 * except the append, which must stay a single write. FolderLock rests on the same handles: it
 * holds a byte-range lock for as long as its handle is open.
 */
#include "folder_files.h"

#include "os_paths.h"

#include <windows.h>

#include <algorithm>

// Windows: every path through the wide calls, so that a folder of any name works. Files are
// opened shared for reading, writing and deleting, as a logger and the viewer share them.

namespace {

std::error_code LastError()
{
    return std::error_code(int(::GetLastError()), std::system_category());
}

HANDLE H(FileHandle file)
{
    // kNoFile is -1, the same value as INVALID_HANDLE_VALUE, so the cast carries "no file" across
    // unchanged in both directions.
    return reinterpret_cast<HANDLE>(file);
}

FileHandle Open(const std::string& path, DWORD access, DWORD disposition, std::error_code& error)
{
    // Sharing for delete is what lets a file be renamed or removed while a handle to it is open:
    // FolderWriter::Place renames a staged file before it closes the handle.
    const HANDLE file = ::CreateFileW(OsPath(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A taken name is reported as the portable file_exists, the condition FolderWriter::Place
        // tests to tell a taken name from a real failure.
        error = ::GetLastError() == ERROR_FILE_EXISTS ? std::make_error_code(std::errc::file_exists)
                                                      : LastError();
        return kNoFile;
    }
    error.clear();
    return reinterpret_cast<FileHandle>(file);
}

// Splits a 64-bit offset into the two halves Win32 wants: 5 GiB (0x140000000) becomes Offset
// 0x40000000 and OffsetHigh 1. The handles are not opened for overlapped work, so the structure
// only says where to read or write and the call still waits until it is done.
OVERLAPPED At(std::uint64_t offset)
{
    OVERLAPPED at{};
    at.Offset = DWORD(offset & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(offset >> 32);
    return at;
}

// 1 GiB, well inside the DWORD that ReadFile and WriteFile take as a length; 2.5 GiB passed to
// WriteAll goes out in at least three calls.
constexpr DWORD kMostInOneCall = 1u << 30;

} // namespace

FileHandle CreateNewFile(const std::string& path, std::error_code& error)
{
    return Open(path, GENERIC_WRITE, CREATE_NEW, error);
}

FileHandle OpenToAppend(const std::string& path, std::error_code& error)
{
    // Append access without write access: every write lands at the end of the file.
    return Open(path, FILE_READ_DATA | FILE_APPEND_DATA | SYNCHRONIZE | FILE_READ_ATTRIBUTES,
                OPEN_EXISTING, error);
}

FileHandle OpenToOverwrite(const std::string& path, std::error_code& error)
{
    return Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, error);
}

FileHandle OpenToRead(const std::string& path, std::error_code& error)
{
    return Open(path, GENERIC_READ, OPEN_EXISTING, error);
}

void CloseFile(FileHandle file)
{
    // Accepts kNoFile, so callers may close a handle they never got or have already given up.
    if (file != kNoFile)
        ::CloseHandle(H(file));
}

bool WriteAll(FileHandle file, std::string_view bytes, std::error_code& error)
{
    while (!bytes.empty()) {
        const DWORD size = DWORD(std::min<std::size_t>(bytes.size(), kMostInOneCall));
        DWORD written = 0;
        if (!::WriteFile(H(file), bytes.data(), size, &written, nullptr) || written == 0) {
            error = LastError();
            return false;
        }
        bytes.remove_prefix(written);
    }
    error.clear();
    return true;
}

bool AppendInOneWrite(FileHandle file, std::string_view bytes, std::uint64_t& start,
                      std::size_t& landed, std::error_code& error)
{
    landed = 0;
    // Refused before anything is written: splitting the bytes would let another program's append
    // land between the pieces.
    if (bytes.size() > kMostInOneCall) {
        error = std::make_error_code(std::errc::file_too_large);
        return false;
    }
    DWORD written = 0;
    if (!::WriteFile(H(file), bytes.data(), DWORD(bytes.size()), &written, nullptr)) {
        error = LastError();
        return false;
    }
    // The handle's position follows its own appending write: its end.
    LARGE_INTEGER end{};
    if (!::SetFilePointerEx(H(file), LARGE_INTEGER{}, &end, FILE_CURRENT) ||
        std::uint64_t(end.QuadPart) < written) {
        error = LastError();
        return false;
    }
    // The start is counted back from the end of the write. If 60 of 100 bytes land and the
    // position is then 1060, start is 1000 and landed is 60, and the call still fails below, so
    // the caller knows which part is in the file.
    start = std::uint64_t(end.QuadPart) - written;
    landed = written;
    if (written != bytes.size()) {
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
        OVERLAPPED at = At(offset + got);
        DWORD n = 0;
        const DWORD ask = DWORD(std::min<std::size_t>(size - got, kMostInOneCall));
        if (!::ReadFile(H(file), bytes.data() + got, ask, &n, &at)) {
            // A read at a given offset that begins at or past the end fails with this code instead
            // of giving zero bytes; here it only ends the loop.
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            error = LastError();
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    // Fewer bytes than asked is a success: asking for 1000 with 300 left gives 300, and an offset
    // at the end gives an empty string, which is how CopyToNewFile knows it is done.
    bytes.resize(got);
    error.clear();
    return true;
}

bool WriteAt(FileHandle file, std::uint64_t offset, std::string_view bytes, std::error_code& error)
{
    while (!bytes.empty()) {
        OVERLAPPED at = At(offset);
        DWORD n = 0;
        const DWORD size = DWORD(std::min<std::size_t>(bytes.size(), kMostInOneCall));
        if (!::WriteFile(H(file), bytes.data(), size, &n, &at) || n == 0) {
            error = LastError();
            return false;
        }
        bytes.remove_prefix(n);
        // The offset moves with the bytes taken off the front, so a piece written short is carried
        // on from where it stopped. Pieces already written stay in the file when a later one
        // fails.
        offset += n;
    }
    error.clear();
    return true;
}

bool FileLength(FileHandle file, std::uint64_t& length, std::error_code& error)
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(H(file), &size)) {
        error = LastError();
        return false;
    }
    length = std::uint64_t(size.QuadPart);
    error.clear();
    return true;
}

void StartWriteBack(FileHandle file)
{
    (void)file; // Windows has no call that starts a file's write-back without waiting for it
}

bool SyncFile(FileHandle file, std::error_code& error)
{
    if (!::FlushFileBuffers(H(file))) {
        error = LastError();
        return false;
    }
    error.clear();
    return true;
}

void SyncFolderNames(const std::string& folder)
{
    (void)folder; // NTFS journals its names itself
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to, std::error_code& error)
{
    // Without MOVEFILE_REPLACE_EXISTING the system itself refuses a taken name, so no separate
    // check is needed that another program could slip past.
    if (::MoveFileExW(OsPath(from).c_str(), OsPath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        error.clear();
        return true;
    }
    const DWORD code = ::GetLastError();
    error = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS
                ? std::make_error_code(std::errc::file_exists)
                : LastError();
    return false;
}

bool RenameReplacing(const std::string& from, const std::string& to, std::error_code& error)
{
    if (::MoveFileExW(OsPath(from).c_str(), OsPath(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error.clear();
        return true;
    }
    error = LastError();
    return false;
}

bool LinkFile(const std::string& existing, const std::string& link, std::error_code& error)
{
    // CreateHardLinkW takes the new name first and the existing file second, the reverse of this
    // function's order.
    if (::CreateHardLinkW(OsPath(link).c_str(), OsPath(existing).c_str(), nullptr)) {
        error.clear();
        return true;
    }
    error = ::GetLastError() == ERROR_ALREADY_EXISTS ? std::make_error_code(std::errc::file_exists)
                                                     : LastError();
    return false;
}

bool RemoveFile(const std::string& path, std::error_code& error)
{
    if (::DeleteFileW(OsPath(path).c_str())) {
        error.clear();
        return true;
    }
    error = LastError();
    return false;
}

std::uint64_t ProcessNumber()
{
    return ::GetCurrentProcessId();
}

// A folder cannot be locked itself: a hidden lock file in it is, and stays for the next run.
FolderLock::FolderLock(const std::string& folder)
{
    // OPEN_ALWAYS takes the lock file whether or not an earlier run left it, and full sharing lets
    // a second writer open it too, so that it waits at the lock instead of failing here.
    const HANDLE file =
        ::CreateFileW(OsPath(folder + "/.vantrel-lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_failure = std::system_category().message(int(::GetLastError()));
        return;
    }
    m_handle = reinterpret_cast<FileHandle>(file);
    OVERLAPPED whole{};
    // Without LOCKFILE_FAIL_IMMEDIATELY the call blocks until the other holder lets go. The range
    // starts at offset 0 and may reach beyond the end of the file, so an empty lock file serves.
    // The constructor does not throw on failure: callers have to look at failure() before they
    // rely on the folder being held.
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole))
        m_failure = std::system_category().message(int(::GetLastError()));
}

FolderLock::~FolderLock()
{
    CloseFile(m_handle); // closing lets the lock go
}
