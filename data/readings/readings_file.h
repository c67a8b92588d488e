#pragma once

#include "calendar.h"
#include "line_shape.h"
#include "load_status.h"
#include "reading_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// "vantrel" + yyyymmdd + ".csv", zero padded.
std::string ReadingsFileName(int year, int month, int day);

// The date a file name gives when it is a readings file's name (the reverse of
// ReadingsFileName); false for any other name, and for digits that name no real date.
bool ParseReadingsFileName(std::string_view name, Date& date);

// The folder, one "/" (always added, even after a trailing one), then the file name.
std::string BuildReadingsPath(const std::string& folder, int year, int month, int day);

// 1 when the day's file can be opened for reading (a folder does not count), else 0.
int ReadingsFileExists(const std::string& folder, int year, int month, int day);

inline constexpr std::size_t kReadChunkBytes = 64 * 1024;

// Reads the file at `path` and hands every CR-terminated line that parses to `sink`, in file
// order. The byte after each CR is skipped unread; text after the last CR is never read, so a
// line the logger is still writing is not seen. Memory use is bounded whatever the size of
// the file. Returns NoFile, EmptyFile or Loaded.
//
// A sink has Take(const ReadingLine&), which is called directly and can be inlined into the
// loop over the lines, or TakeAll(std::span<const ReadingLine>), which is given the lines a
// batch at a time. A value outside the physical limits is read as an empty field; a line left
// with no value is not handed on. A sink with TakeRejected(const ReadingLine&) is shown each
// line that had such a value, with its `rejected` bits, as it is read.
template <class Sink> LoadStatus ReadReadingsFileWith(const std::string& path, Sink& sink);

// The same procedure on a stream that is already open, read `chunkBytes` at a time:
// EmptyFile when it yields no byte, NoFile when its first read fails.
template <class Sink>
LoadStatus ReadReadingsStreamWith(std::FILE* stream, Sink& sink,
                                  std::size_t chunkBytes = kReadChunkBytes);

// A readings file open for reading, closed with the object. Only a regular file opens: a
// FIFO named like one would block until some writer came and a device such as /dev/zero
// would never end, so anything else is refused as if it were missing.
class ReadingsFileHandle
{
public:
    explicit ReadingsFileHandle(const std::string& path);
    ~ReadingsFileHandle();
    ReadingsFileHandle(const ReadingsFileHandle&) = delete;
    ReadingsFileHandle& operator=(const ReadingsFileHandle&) = delete;

    bool IsOpen() const;

    // Reads up to `bytes` into `into`: the count read, 0 at the end of the file, -1 when the
    // read fails.
    std::ptrdiff_t Read(char* into, std::size_t bytes);

private:
#if defined(__unix__) || defined(__APPLE__)
    int m_fd = -1; // read directly: the file is read in large chunks, stdio would only copy
#else
    std::FILE* m_file = nullptr;
#endif
};

// A sink that hands every line on to `sink` as it is and counts the values left out for
// lying outside the physical limits.
template <class Sink> struct RejectionCounter
{
    Sink& sink;
    RejectedCounts& counts;

    void TakeAll(std::span<const ReadingLine> lines)
    {
        if constexpr (requires { sink.TakeAll(lines); }) {
            sink.TakeAll(lines);
        } else {
            for (const ReadingLine& line : lines)
                sink.Take(line);
        }
    }
    void TakeRejected(const ReadingLine& line)
    {
        counts.Count(line.rejected);
        if constexpr (requires { sink.TakeRejected(line); })
            sink.TakeRejected(line);
    }
};

namespace readings_detail {

// A logger line is about 30 bytes. Of a longer line this many bytes are kept, which holds
// any line the grammar can sensibly match; the rest is ignored like any text after the
// pressure.
inline constexpr std::size_t kMaxKeptLineBytes = 4096;

// A line that is longer than kMaxKeptLineBytes or does not lie whole in one chunk, gathered
// as it is read, so that where a line lies in the file never changes what it reads as. Each
// run of white space is kept as its first byte (the grammar takes any run where it takes
// one), so a padded line reads as it would in one piece. A line still longer than
// kMaxKeptLineBytes then is cut there, and it is a reading only when its pressure ends at
// least three bytes before the cut: no part of the number, an exponent included, can lie
// beyond it.
class KeptLine
{
public:
    bool IsEmpty() const { return !m_started; }
    void Add(const char* from, const char* to);
    // Parses the line gathered so far and starts the next.
    bool Take(ReadingLine& out);

private:
    char m_bytes[kMaxKeptLineBytes];
    std::size_t m_size = 0;
    bool m_started = false;
    bool m_cut = false;
    bool m_afterSpace = false;
};

// Reads up to `bytes` from `stream`, returning as ReadingsFileHandle::Read.
std::ptrdiff_t ReadStream(std::FILE* stream, char* into, std::size_t bytes);

// The reading procedure over `read(into, bytes)`, which returns as ReadingsFileHandle::Read.
template <class Read, class Sink>
LoadStatus ReadReadings(Read read, Sink& sink, std::size_t chunkBytes);

} // namespace readings_detail

template <class Sink> LoadStatus ReadReadingsFileWith(const std::string& path, Sink& sink)
{
    ReadingsFileHandle file(path);
    if (!file.IsOpen())
        return NoFile;
    auto read = [&file](char* into, std::size_t bytes) { return file.Read(into, bytes); };
    return readings_detail::ReadReadings(read, sink, kReadChunkBytes);
}

template <class Sink>
LoadStatus ReadReadingsStreamWith(std::FILE* stream, Sink& sink, std::size_t chunkBytes)
{
    auto read = [stream](char* into, std::size_t bytes) {
        return readings_detail::ReadStream(stream, into, bytes);
    };
    return readings_detail::ReadReadings(read, sink, chunkBytes);
}

template <class Read, class Sink>
LoadStatus readings_detail::ReadReadings(Read read, Sink& sink, std::size_t chunkBytes)
{
    chunkBytes = std::max<std::size_t>(chunkBytes, 1);
    // The chunk and a NUL after the bytes read into it.
    const auto buffer = std::make_unique_for_overwrite<char[]>(chunkBytes + 1);
    char* const chunk = buffer.get();
    const std::ptrdiff_t first = read(chunk, chunkBytes);
    if (first <= 0)
        return first < 0 ? NoFile : EmptyFile; // a folder fails its first read
    std::size_t count = std::size_t(first);

    KeptLine kept; // a line split across chunks (most lines never are), or a long one
    bool skipNextByte = false;
    LineShape shape;
    // Lines are parsed into a batch and handed on together, so that the parsing and the
    // sink's work each run as a loop of their own.
    constexpr std::size_t kBatchLines = 128;
    ReadingLine batch[kBatchLines];
    std::size_t batched = 0;
    auto handOn = [&] {
        if constexpr (requires { sink.TakeAll(std::span<const ReadingLine>()); }) {
            sink.TakeAll(std::span<const ReadingLine>(batch, batched));
        } else {
            for (std::size_t i = 0; i < batched; ++i)
                sink.Take(batch[i]);
        }
        batched = 0;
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
            ReadingLine& line = batch[batched];
            // A line in the layout of the last one, then a usual line, is parsed and its end
            // found in one pass; any other goes by its CR.
            const char* cr = nullptr;
            if (kept.IsEmpty()) {
                if (end - p >= LineShape::kReadBytes)
                    cr = shape.Parse(p, line);
                if (!cr && (cr = ParseUsualLineUntilCr(p, end, line)))
                    shape.Learn(p, cr);
            }
            bool parsed = cr != nullptr;
            if (!parsed) {
                cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
                if (!cr) {
                    kept.Add(p, end);
                    break;
                }
                if (kept.IsEmpty() && std::size_t(cr - p) <= kMaxKeptLineBytes) {
                    parsed = ParseReadingLine(p, cr, line);
                } else {
                    kept.Add(p, cr);
                    parsed = kept.Take(line);
                }
            }
            // A value no sensor can give is no reading. A sink that counts such values is shown
            // every line that had one; the line's other values are read as usual.
            if (parsed) {
                const bool hasValue = ScreenReadingLimits(line);
                if (line.rejected != 0) {
                    if constexpr (requires { sink.TakeRejected(line); })
                        sink.TakeRejected(line);
                }
                if (hasValue && ++batched == kBatchLines)
                    handOn();
            }
            // The byte after the CR (the LF) is skipped without being looked at.
            p = cr + 1;
            if (p < end)
                ++p;
            else
                skipNextByte = true;
        }
        count = std::size_t(std::max<std::ptrdiff_t>(read(chunk, chunkBytes), 0));
    }
    handOn();
    return Loaded;
}
