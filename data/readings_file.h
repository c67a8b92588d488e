#pragma once

#include "load_status.h"
#include "reading_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// "vantrel" + yyyymmdd + ".csv", zero padded.
std::string ReadingsFileName(int year, int month, int day);

// The folder, one "/" (always added, even after a trailing one), then the file name.
std::string BuildReadingsPath(const std::string& folder, int year, int month, int day);

// 1 when the day's file can be opened for reading (a folder does not count), else 0.
int ReadingsFileExists(const std::string& folder, int year, int month, int day);

// Receives every well-formed line of a readings file, in file order.
class ReadingSink
{
public:
    virtual void Take(const ReadingLine& line) = 0;

protected:
    ~ReadingSink() = default;
};

// Reads the file at `path` and hands every CR-terminated line that parses to `sink`.
// The byte after each CR is skipped unread; text after the last CR is never read, so a
// line the logger is still writing is not seen. Memory use is bounded whatever the size
// of the file. Returns NoFile, EmptyFile or Loaded.
LoadStatus ReadReadingsFile(const std::string& path, ReadingSink& sink);

inline constexpr std::size_t kReadChunkBytes = 64 * 1024;

// The same procedure on a stream that is already open, read `chunkBytes` at a time:
// EmptyFile when it yields no byte, NoFile when its first read fails.
LoadStatus ReadReadingsStream(std::FILE* stream, ReadingSink& sink,
                              std::size_t chunkBytes = kReadChunkBytes);

// The two procedures above for any sink with Take(const ReadingLine&), which is called
// directly and can be inlined into the loop over the lines.
template <class Sink>
LoadStatus ReadReadingsStreamWith(std::FILE* stream, Sink& sink,
                                  std::size_t chunkBytes = kReadChunkBytes);
template <class Sink> LoadStatus ReadReadingsFileWith(const std::string& path, Sink& sink);

// The file at `path` opened for binary reading, or null.
std::FILE* OpenReadingsFile(const std::string& path);

namespace readings_detail {

// A logger line is about 30 bytes. Longer lines are kept up to this many bytes, which
// holds any line the grammar can sensibly match; the rest is ignored like any text after
// the pressure.
inline constexpr std::size_t kMaxKeptLineBytes = 4096;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace readings_detail

template <class Sink> LoadStatus ReadReadingsFileWith(const std::string& path, Sink& sink)
{
    const std::unique_ptr<std::FILE, readings_detail::FileCloser> file(OpenReadingsFile(path));
    if (!file)
        return NoFile;
    return ReadReadingsStreamWith(file.get(), sink);
}

template <class Sink>
LoadStatus ReadReadingsStreamWith(std::FILE* stream, Sink& sink, std::size_t chunkBytes)
{
    using readings_detail::kMaxKeptLineBytes;
    chunkBytes = std::max<std::size_t>(chunkBytes, 1);
    // The chunk, a NUL after the bytes read into it, then room to gather a line split across
    // two chunks (most lines never are).
    const auto buffer = std::make_unique_for_overwrite<char[]>(chunkBytes + 1 + kMaxKeptLineBytes);
    char* const chunk = buffer.get();
    char* const pending = chunk + chunkBytes + 1;
    std::size_t count = std::fread(chunk, 1, chunkBytes, stream);
    if (count == 0)
        return std::ferror(stream) ? NoFile : EmptyFile; // a folder fails its first read

    std::size_t pendingBytes = 0;
    bool skipNextByte = false;
    ReadingLine line;

    auto keep = [&](const char* from, const char* to) {
        const std::size_t room = kMaxKeptLineBytes - pendingBytes;
        const std::size_t take = std::min<std::size_t>(room, std::size_t(to - from));
        std::memcpy(pending + pendingBytes, from, take);
        pendingBytes += take;
    };

    while (count > 0) {
        chunk[count] = '\0';
        const char* p = chunk;
        const char* const end = p + count;
        if (skipNextByte && p < end) {
            ++p;
            skipNextByte = false;
        }
        while (p < end) {
            // A usual line is parsed and its end found in one pass; any other goes by its CR.
            const char* cr = pendingBytes == 0 ? ParseUsualLineUntilCr(p, end, line) : nullptr;
            bool parsed = cr != nullptr;
            if (!parsed) {
                cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
                if (!cr) {
                    keep(p, end);
                    break;
                }
                if (pendingBytes == 0) {
                    parsed = ParseReadingLine(p, cr, line);
                } else {
                    keep(p, cr);
                    parsed = ParseReadingLine(pending, pending + pendingBytes, line);
                    pendingBytes = 0;
                }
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
        count = std::fread(chunk, 1, chunkBytes, stream);
    }
    return Loaded;
}
