#include "import_files.h"

#include "os_paths.h"

#include <windows.h>

#include <cstdint>

// Windows: every path through the wide calls, so that a folder of any name works.

namespace {

// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

} // namespace

MappedFile::~MappedFile()
{
    if (m_data)
        ::UnmapViewOfFile(m_data);
}

bool MappedFile::map(const std::string& path, std::size_t size)
{
    // Shared for writing too: a logger may still be writing the file.
    const HANDLE file = ::CreateFileW(OsPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ::CloseHandle(file);
    if (!mapping)
        return false;
    // The view keeps the mapping open after its handle is closed.
    const void* const view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
    ::CloseHandle(mapping);
    if (!view)
        return false;
    m_data = static_cast<const char*>(view);
    m_size = size;
    return true;
}

// The zone of the Windows clock, with the rules it had in the year of `utcSeconds` (the
// environment's TZ is a C library matter that Windows itself does not follow).
bool LocalOffsetAt(std::int64_t utcSeconds, std::int64_t& offsetSeconds)
{
    // Windows counts time from 1601 on, in ticks that a 64-bit number holds.
    constexpr std::int64_t kFirst = -kUnixEpochTicks / kTicksPerSecond;
    constexpr std::int64_t kLast = (INT64_MAX - kUnixEpochTicks) / kTicksPerSecond;
    if (utcSeconds < kFirst || utcSeconds > kLast)
        return false;
    const std::int64_t ticks = utcSeconds * kTicksPerSecond + kUnixEpochTicks;
    const FILETIME utc{DWORD(std::uint64_t(ticks) & 0xFFFFFFFFu),
                       DWORD(std::uint64_t(ticks) >> 32)};
    SYSTEMTIME utcParts, localParts;
    TIME_ZONE_INFORMATION zone;
    if (!::FileTimeToSystemTime(&utc, &utcParts) ||
        !::GetTimeZoneInformationForYear(utcParts.wYear, nullptr, &zone) ||
        !::SystemTimeToTzSpecificLocalTime(&zone, &utcParts, &localParts))
        return false;
    FILETIME local;
    if (!::SystemTimeToFileTime(&localParts, &local))
        return false;
    const std::int64_t localTicks =
        std::int64_t((std::uint64_t(local.dwHighDateTime) << 32) | local.dwLowDateTime);
    offsetSeconds = (localTicks - ticks) / kTicksPerSecond;
    return true;
}
