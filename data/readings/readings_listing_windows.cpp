#include "readings_folder.h"

#include "os_paths.h"
#include "readings_file.h"

#include <windows.h>

namespace {

// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000;

FileStamp StampOf(const WIN32_FIND_DATAW& found)
{
    const std::int64_t size =
        std::int64_t((std::uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
    const std::int64_t ticks =
        std::int64_t((std::uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32) |
                     found.ftLastWriteTime.dwLowDateTime) -
        kUnixEpochTicks;
    // Seconds rounded down, so that the nanoseconds are never negative, as on Linux.
    std::int64_t seconds = ticks / 10000000;
    std::int64_t rest = ticks % 10000000;
    if (rest < 0) {
        --seconds;
        rest += 10000000;
    }
    return FileStamp{size, seconds, rest * 100};
}

} // namespace

// Windows: one listing with each file's size and time of writing, as FindFirstFile gives them,
// through the wide calls, so that a folder of any name lists.
std::optional<ReadingsStamps> ListReadingsFiles(const std::string& folder)
{
    const std::wstring pattern = (OsPath(folder) / L"*").wstring();
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                           FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // A drive's top folder has no "." entry: empty, not missing.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return ReadingsStamps{};
        return std::nullopt;
    }
    ReadingsStamps files;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        Date day;
        if (ParseReadingsFileName(PathText(std::filesystem::path(found.cFileName)), day))
            files[day] = StampOf(found);
    } while (::FindNextFileW(search, &found));
    const bool listed = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    if (!listed)
        return std::nullopt;
    return files;
}
