#include "readings_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// A logger line is about 30 bytes. Longer lines are kept up to this many bytes, which
// holds any line the grammar can sensibly match; the rest is ignored like any text after
// the pressure.
constexpr std::size_t kMaxKeptLineBytes = 4096;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle OpenForReading(const std::string& path)
{
    return FileHandle(std::fopen(path.c_str(), "rb"));
}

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
    return OpenForReading(path) && !IsDirectory(path) ? 1 : 0;
}

LoadStatus ReadReadingsFile(const std::string& path, ReadingSink& sink)
{
    FileHandle file = OpenForReading(path);
    if (!file)
        return NoFile;
    return ReadReadingsStream(file.get(), sink);
}

LoadStatus ReadReadingsStream(std::FILE* stream, ReadingSink& sink, std::size_t chunkBytes)
{
    chunkBytes = std::max<std::size_t>(chunkBytes, 1);
    auto chunk = std::make_unique<char[]>(chunkBytes);
    std::size_t count = std::fread(chunk.get(), 1, chunkBytes, stream);
    if (count == 0)
        return std::ferror(stream) ? NoFile : EmptyFile; // a folder fails its first read

    // A line split across two chunks is gathered here; most lines never touch it.
    auto pending = std::make_unique<char[]>(kMaxKeptLineBytes);
    std::size_t pendingBytes = 0;
    bool skipNextByte = false;
    ReadingLine line;

    auto keep = [&](const char* from, const char* to) {
        const std::size_t room = kMaxKeptLineBytes - pendingBytes;
        const std::size_t take = std::min<std::size_t>(room, std::size_t(to - from));
        std::memcpy(pending.get() + pendingBytes, from, take);
        pendingBytes += take;
    };

    while (count > 0) {
        const char* p = chunk.get();
        const char* const end = p + count;
        if (skipNextByte && p < end) {
            ++p;
            skipNextByte = false;
        }
        while (p < end) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
            if (!cr) {
                keep(p, end);
                break;
            }
            bool parsed;
            if (pendingBytes == 0) {
                parsed = ParseReadingLine(p, cr, line);
            } else {
                keep(p, cr);
                parsed = ParseReadingLine(pending.get(), pending.get() + pendingBytes, line);
                pendingBytes = 0;
            }
            if (parsed)
                sink.Take(line);
            // The byte after the CR (the LF) is skipped without being looked at.
            p = cr + 1;
            if (p < end)
                ++p;
            else
                skipNextByte = true;
        }
        count = std::fread(chunk.get(), 1, chunkBytes, stream);
    }
    return Loaded;
}
