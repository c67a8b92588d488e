#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The floor of reading a readings file, which any reader of these files must at least do:
// the whole file into memory with plain read() calls, read until the end, then every CR
// found. `buffer` must hold the file and one byte more. Returns the count of CRs.
inline std::size_t ReadAndScan(const std::string& path, std::vector<char>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    std::size_t n = 0;
    for (ssize_t r; (r = ::read(fd, buffer.data() + n, buffer.size() - n)) > 0;)
        n += std::size_t(r);
    ::close(fd);
    std::size_t crs = 0;
    const char* p = buffer.data();
    const char* const end = p + n;
    while ((p = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p))))) {
        ++crs;
        ++p;
    }
    return crs;
}
