#pragma once

#include "load_status.h"
#include "reading_line.h"

#include <cstdio>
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
