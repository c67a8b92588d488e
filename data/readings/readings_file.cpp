/*
 * Maps dates to the names of daily readings files and back, opens such files for raw reading, and
 * rebuilds a line that arrives in pieces. The name builder and the name parser share one prefix
 * and suffix, so a four-digit year survives the round trip. A handle owns its descriptor or stream
 * from constructor to destructor; callers test IsOpen before Read. KeptLine gathers pieces through
 * Add until Take parses them and clears the state for the next line.
 */
#include "readings_file.h"

#include "decimal_digits.h"
#include "os_paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

namespace {

constexpr std::string_view kNamePrefix = "vantrel";
constexpr std::string_view kNameSuffix = ".csv";

} // namespace

std::string ReadingsFileName(int year, int month, int day)
{
    // For 2024, 3, 5 this gives vantrel20240305.csv. The %s conversions need the NUL that ends the
    // literals behind both views.
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d%02d%02d%s", kNamePrefix.data(), year, month, day,
                  kNameSuffix.data());
    return name;
}

bool ParseReadingsFileName(std::string_view name, Date& date)
{
    if (name.size() != kNamePrefix.size() + 8 + kNameSuffix.size() ||
        !name.starts_with(kNamePrefix) || !name.ends_with(kNameSuffix))
        return false;
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = name[kNamePrefix.size() + i];
        if (!decimal_digits::IsDigit(c))
            return false;
        digits[i] = c - '0';
    }
    const std::chrono::year_month_day ymd{
        std::chrono::year{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3]},
        std::chrono::month{unsigned(digits[4] * 10 + digits[5])},
        std::chrono::day{unsigned(digits[6] * 10 + digits[7])}};
    // Eight digits need not be a date: 20230229 is refused here, 20240229 passes. `date` is
    // written only after this check.
    if (!ymd.ok())
        return false;
    date = Date{ymd};
    return true;
}

std::string BuildReadingsPath(const std::string& folder, int year, int month, int day)
{
    return folder + "/" + ReadingsFileName(year, month, day);
}

int ReadingsFileExists(const std::string& folder, int year, int month, int day)
{
    return ReadingsFileHandle(BuildReadingsPath(folder, year, month, day)).IsOpen() ? 1 : 0;
}

#if defined(__unix__) || defined(__APPLE__)

ReadingsFileHandle::ReadingsFileHandle(const std::string& path)
{
    // Opening does not wait, so a FIFO is seen and refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Checking the open descriptor rather than the path means the file examined is the one later
    // read. A folder can be opened read-only too, and is refused here.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

ReadingsFileHandle::~ReadingsFileHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReadingsFileHandle::IsOpen() const
{
    return m_fd >= 0;
}

std::ptrdiff_t ReadingsFileHandle::Read(char* into, std::size_t bytes)
{
    // A signal may interrupt the read before any byte arrives, so EINTR retries. Zero means the
    // end, -1 a failure.
    for (;;) {
        const ssize_t count = ::read(m_fd, into, bytes);
        if (count >= 0 || errno != EINTR)
            return count < 0 ? -1 : std::ptrdiff_t(count);
    }
}

#else

ReadingsFileHandle::ReadingsFileHandle(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_directory(OsPath(path), error))
        m_file = OpenOsFile(path, "rb");
}

ReadingsFileHandle::~ReadingsFileHandle()
{
    if (m_file)
        std::fclose(m_file);
}

bool ReadingsFileHandle::IsOpen() const
{
    return m_file != nullptr;
}

std::ptrdiff_t ReadingsFileHandle::Read(char* into, std::size_t bytes)
{
    return readings_detail::ReadStream(m_file, into, bytes);
}

#endif

std::ptrdiff_t readings_detail::ReadStream(std::FILE* stream, char* into, std::size_t bytes)
{
    const std::size_t count = std::fread(into, 1, bytes, stream);
    // Bytes read before an error are still handed over; -1 is for a call that got none.
    return count == 0 && std::ferror(stream) ? -1 : std::ptrdiff_t(count);
}

namespace {

// The white space of the line grammar.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

void readings_detail::KeptLine::Add(const char* from, const char* to)
{
    m_started = true;
    for (; from < to && !m_cut; ++from) {
        const bool space = IsSpace(*from);
        // A run of white space shrinks to its first byte, which the grammar treats alike. The flag
        // outlives the call, so a run split between two pieces shrinks too.
        if (space && std::exchange(m_afterSpace, true))
            continue;
        m_afterSpace = space;
        if (m_size == kMaxKeptLineBytes)
            m_cut = true;
        else
            m_bytes[m_size++] = *from;
    }
}

bool readings_detail::KeptLine::Take(ReadingLine& out)
{
    ReadingLine line;
    const char* const last = m_bytes + m_size;
    const char* const end = ParseReadingFields(m_bytes, last, line);
    // In a cut line, lost bytes might have continued the pressure: after "992.8e+" two bytes
    // remain past the number, and a lost digit would complete an exponent. Three bytes left over
    // rule that out.
    const bool taken = end && (!m_cut || last - end >= 3);
    if (taken)
        out = line;
    m_size = 0;
    m_started = false;
    m_cut = false;
    m_afterSpace = false;
    return taken;
}
