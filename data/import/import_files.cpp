#include "import_files.h"

#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Linux and other Unix systems.

MappedFile::~MappedFile()
{
    if (m_data)
        ::munmap(const_cast<char*>(m_data), m_size);
}

bool MappedFile::map(const std::string& path, std::size_t size)
{
    // The file's pages as they are in the page cache, mapped at once: no copy, and no fault
    // for each page as it is first read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = MAP_PRIVATE;
#if defined(MAP_POPULATE)
    flags |= MAP_POPULATE;
#endif
    void* const mapped = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        return false;
    m_data = static_cast<const char*>(mapped);
    m_size = size;
    return true;
}

bool LocalOffsetAt(std::int64_t utcSeconds, std::int64_t& offsetSeconds)
{
    const std::time_t at = std::time_t(utcSeconds);
    std::tm local{};
    if (!::localtime_r(&at, &local))
        return false;
    offsetSeconds = local.tm_gmtoff;
    return true;
}
