#pragma once

#include "import_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// One line of an export as UTF-8, without its end, with its number from 1. A line longer than
// kMaxImportLineBytes is no row of any logger's export: its text is not kept.
struct ImportLine
{
    std::string_view text;
    std::size_t number = 0;
    bool tooLong = false;
};

inline constexpr std::size_t kMaxImportLineBytes = std::size_t(1) << 18;

// Where the lines come from: text already in memory, or an export read block by block so
// that memory stays bounded whatever the file holds. Each stage of an import takes its lines
// from here, and a stage that needs a second look at every row rewinds.
class ImportLines
{
public:
    virtual ~ImportLines() = default;
    virtual bool Next(ImportLine& line) = 0;
    virtual bool Rewind() = 0;
    // How far the reading has come, 0 to 1000.
    virtual int Permille() const = 0;
    // False when the file could not be read to its end.
    virtual bool ReadWhole() const { return true; }
    // The bytes there are to read, as far as known (0 when not).
    virtual std::uint64_t Size() const = 0;
};

// The lines of UTF-8 text in memory. Lines end in LF or CR LF, or, in a file without LF, CR.
class ImportTextLines final : public ImportLines
{
public:
    explicit ImportTextLines(std::string_view text);
    bool Next(ImportLine& line) override;
    bool Rewind() override;
    int Permille() const override;
    std::uint64_t Size() const override { return m_text.size(); }

private:
    std::string_view m_text;
    char m_end;
    std::size_t m_at = 0;
    std::size_t m_number = 0;
};

// The bytes of an export: a file read in blocks, or bytes already in memory.
class ImportBytes
{
public:
    explicit ImportBytes(std::string_view bytes) : m_memory(bytes), m_size(bytes.size()) {}
    ImportBytes(const ImportBytes&) = delete;
    ImportBytes& operator=(const ImportBytes&) = delete;
    ~ImportBytes();

    // Opens the file at `path` (a UTF-8 path); false when it cannot be read.
    static bool Open(const std::string& path, ImportBytes& out);
    ImportBytes() = default;

    // Up to `count` bytes into `to`; 0 at the end or on an error (see failed()).
    std::size_t Read(char* to, std::size_t count);
    bool Rewind();
    std::uint64_t size() const { return m_size; }
    std::uint64_t position() const { return m_position; }
    bool failed() const { return m_failed; }

private:
    std::FILE* m_file = nullptr;
    std::string_view m_memory;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
    bool m_failed = false;
};

// The lines of an export's bytes in `encoding`, decoded to UTF-8 a block at a time. A block
// ends at a line end: LF is never part of a character in UTF-8, CP932 or Latin-1, and in
// UTF-16 it is a whole code unit at an even offset.
class ImportDecodedLines final : public ImportLines
{
public:
    // `decode` false reads UTF-8 without its mark as it is, the fast path.
    ImportDecodedLines(ImportBytes& bytes, ImportEncoding encoding, bool decode);
    bool Next(ImportLine& line) override;
    bool Rewind() override;
    int Permille() const override;
    bool ReadWhole() const override { return !m_bytes.failed(); }
    std::uint64_t Size() const override { return m_bytes.size(); }

private:
    bool NextBlock();
    // The offset just past the last line end in m_raw[from, size), or npos.
    std::size_t LastLineEnd(std::size_t from) const;
    std::size_t SkipPastLineEnd();

    ImportBytes& m_bytes;
    ImportEncoding m_encoding;
    bool m_decode;
    bool m_utf16;
    bool m_bigEndian;
    char m_end = '\n';
    bool m_endKnown = false;
    std::string m_raw;     // bytes read and not yet decoded
    std::string m_decoded; // the current block as UTF-8
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_number = 0;
    bool m_atEnd = false;
    bool m_dropLine = false; // the rest of an overlong line is still to come
};
