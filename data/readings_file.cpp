#include "readings_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool IsDirectory(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

const char* LoadStatusName(LoadStatus status)
{
    switch (status) {
    case NoFile:
        return "NoFile";
    case EmptyFile:
        return "EmptyFile";
    case Loaded:
        return "Loaded";
    case PeriodTooLong:
        return "PeriodTooLong";
    }
    return "Unknown";
}

std::string ReadingsFileName(int year, int month, int day)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d%02d%02d.csv", "vantrel", year, month, day);
    return name;
}

std::string BuildReadingsPath(const std::string& folder, int year, int month, int day)
{
    return folder + "/" + ReadingsFileName(year, month, day);
}

int ReadingsFileExists(const std::string& folder, int year, int month, int day)
{
    const std::string path = BuildReadingsPath(folder, year, month, day);
    const std::unique_ptr<std::FILE, readings_detail::FileCloser> file(OpenReadingsFile(path));
    return file && !IsDirectory(path) ? 1 : 0;
}

std::FILE* OpenReadingsFile(const std::string& path)
{
#if defined(__unix__) || defined(__APPLE__)
    // Only a regular file is a readings file. A FIFO named like one would block the open until
    // some writer came, and a device such as /dev/zero would never end, so the open does not
    // wait and anything else is refused as if it were missing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

LoadStatus ReadReadingsFile(const std::string& path, ReadingSink& sink)
{
    return ReadReadingsFileWith(path, sink);
}

LoadStatus ReadReadingsStream(std::FILE* stream, ReadingSink& sink, std::size_t chunkBytes)
{
    return ReadReadingsStreamWith(stream, sink, chunkBytes);
}
