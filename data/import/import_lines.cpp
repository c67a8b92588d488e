/*
 * Hands out an export's text one line at a time, either from text already in memory or from bytes
 * read in blocks. On the block path bytes gather in m_raw, NextBlock cuts them after their last
 * line end and puts that part, decoded if asked, into m_decoded, and Next walks it; the unfinished
 * line stays in m_raw for the following block. Each line is a view, and loading the next block
 * overwrites what the earlier decoded ones point to. Both readers count lines from 1, strip one CR
 * before the end and give an overlong line as empty text with its flag set.
 */
#include "import_lines.h"

#include "os_paths.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// The bytes decoded at a time: large enough that a block holds many rows, small enough that
// memory stays a few MB whatever the file holds.
constexpr std::size_t kBlockBytes = std::size_t(1) << 19;

// Rounds down, so 1000 means done: 1999 of 2000 gives 999. An unknown size arrives as 0 and counts
// as done, which also avoids the division by zero.
int PermilleOf(std::uint64_t done, std::uint64_t total)
{
    if (total == 0 || done >= total)
        return 1000;
    return int(done * 1000 / total);
}

} // namespace

// One LF anywhere makes LF the line end of the whole text; only a text without any is split at CR.
ImportTextLines::ImportTextLines(std::string_view text)
    : m_text(text), m_end(text.find('\n') == std::string_view::npos ? '\r' : '\n')
{
}

bool ImportTextLines::Next(ImportLine& line)
{
    // A text that ends in its line end yields no extra empty line: after "a\n" the position is 2,
    // the size.
    if (m_at >= m_text.size())
        return false;
    const char* const start = m_text.data() + m_at;
    const void* found = std::memchr(start, m_end, m_text.size() - m_at);
    const std::size_t stop =
        found ? std::size_t(static_cast<const char*>(found) - m_text.data()) : m_text.size();
    line.text = m_text.substr(m_at, stop - m_at);
    if (!line.text.empty() && line.text.back() == '\r')
        line.text.remove_suffix(1);
    m_at = stop + 1;
    line.number = ++m_number;
    line.tooLong = line.text.size() > kMaxImportLineBytes;
    // The line is still handed out and counted, so the numbers of the lines after it match the
    // file.
    if (line.tooLong)
        line.text = {};
    return true;
}

bool ImportTextLines::Rewind()
{
    m_at = 0;
    m_number = 0;
    return true;
}

int ImportTextLines::Permille() const
{
    // After a last line without its end, m_at is one past the size, hence the min.
    return PermilleOf(std::min<std::uint64_t>(m_at, m_text.size()), m_text.size());
}

ImportBytes::~ImportBytes()
{
    if (m_file)
        std::fclose(m_file);
}

bool ImportBytes::Open(const std::string& path, ImportBytes& out)
{
    // The size for the progress only; the reading goes on to the file's end whatever it is.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(OsPath(path), error);
    std::FILE* file = OpenOsFile(path, "rb");
    if (!file)
        return false;
    out.m_file = file;
    out.m_size = error ? 0 : std::uint64_t(size);
    return true;
}

std::size_t ImportBytes::Read(char* to, std::size_t count)
{
    std::size_t n = 0;
    if (m_file) {
        n = std::fread(to, 1, count, m_file);
        // A short read is either the end of the file or an error; only the flag tells them apart,
        // as the count looks the same.
        if (n < count && std::ferror(m_file))
            m_failed = true;
    } else if (m_position < m_memory.size()) {
        n = std::min<std::size_t>(count, m_memory.size() - std::size_t(m_position));
        std::memcpy(to, m_memory.data() + m_position, n);
    }
    m_position += n;
    return n;
}

bool ImportBytes::Rewind()
{
    m_position = 0;
    if (!m_file)
        return true;
    // rewind() seeks to the start whatever the file's size, and clears its error.
    std::rewind(m_file);
    return true;
}

ImportDecodedLines::ImportDecodedLines(ImportBytes& bytes, ImportEncoding encoding, bool decode)
    : m_bytes(bytes), m_encoding(encoding), m_decode(decode),
      m_utf16(encoding == ImportEncoding::Utf16Le || encoding == ImportEncoding::Utf16Be),
      m_bigEndian(encoding == ImportEncoding::Utf16Be)
{
}

// Gives the offset just past the last line end, so that it serves as a cut, or npos when there is
// none after `from`.
std::size_t ImportDecodedLines::LastLineEnd(std::size_t from) const
{
    if (!m_utf16) {
        for (std::size_t i = m_raw.size(); i > from; --i)
            if (m_raw[i - 1] == m_end)
                return i;
        return std::string::npos;
    }
    // Code units start at even offsets of the file, and every block starts at one.
    for (std::size_t i = (m_raw.size() & ~std::size_t(1)); i >= from + 2; i -= 2) {
        const char hi = m_raw[i - 2 + (m_bigEndian ? 0 : 1)];
        const char lo = m_raw[i - 2 + (m_bigEndian ? 1 : 0)];
        // Both halves are compared because a lone byte can belong to another character: U+010A has
        // the low byte of LF.
        if (hi == 0 && lo == m_end)
            return i;
    }
    return std::string::npos;
}

// Drops the bytes up to and past the next line end, reading on as needed; the end of the file
// ends the line too.
std::size_t ImportDecodedLines::SkipPastLineEnd()
{
    std::size_t dropped = 0;
    for (;;) {
        std::size_t at = std::string::npos;
        const std::size_t step = m_utf16 ? 2 : 1;
        for (std::size_t i = 0; i + step <= m_raw.size(); i += step) {
            const bool end = m_utf16 ? m_raw[i + (m_bigEndian ? 0 : 1)] == 0 &&
                                           m_raw[i + (m_bigEndian ? 1 : 0)] == m_end
                                     : m_raw[i] == m_end;
            if (end) {
                at = i + step;
                break;
            }
        }
        if (at != std::string::npos) {
            // What follows the line end stays in m_raw and begins the next block.
            m_raw.erase(0, at);
            return dropped + at;
        }
        // Keep an odd byte of UTF-16 so that code units stay aligned.
        const std::size_t keep = m_utf16 ? m_raw.size() % 2 : 0;
        dropped += m_raw.size() - keep;
        m_raw.erase(0, m_raw.size() - keep);
        const std::size_t had = m_raw.size();
        m_raw.resize(kBlockBytes);
        const std::size_t n = m_bytes.Read(m_raw.data() + had, kBlockBytes - had);
        m_raw.resize(had + n);
        if (n == 0) {
            m_raw.clear();
            return dropped;
        }
    }
}

bool ImportDecodedLines::NextBlock()
{
    const std::size_t had = m_raw.size();
    m_raw.resize(kBlockBytes);
    const std::size_t n = m_bytes.Read(m_raw.data() + had, kBlockBytes - had);
    m_raw.resize(had + n);
    if (m_raw.empty())
        return false;
    // Settled once, from the first block, and kept by Rewind. With neither LF nor CR in that
    // block, LF stands.
    if (!m_endKnown) {
        // A file without LF ends its lines in CR alone (an old Mac export).
        m_endKnown = true;
        const std::size_t lf = LastLineEnd(0);
        if (lf == std::string::npos) {
            m_end = '\r';
            if (LastLineEnd(0) == std::string::npos)
                m_end = '\n';
        }
    }
    // A block that could not be filled is the file's last, and its final line counts even without
    // a line end.
    const bool last = n == 0 || m_raw.size() < kBlockBytes;
    // Cutting after a line end keeps a line, and so a character, from being split between two
    // decodes: of "a\nb\nc" the first 4 bytes go on and "c" waits.
    std::size_t cut = last ? m_raw.size() : LastLineEnd(0);
    if (cut == std::string::npos) {
        // A whole block without a line end: one overlong line, told as such and dropped.
        SkipPastLineEnd();
        m_decoded.clear();
        m_text = {};
        m_at = 0;
        // There is no text to hand out, so this flag makes Next report the dropped line.
        m_dropLine = true;
        return true;
    }
    if (m_decode) {
        DecodeToUtf8(std::string_view(m_raw).substr(0, cut), m_encoding, m_decoded);
    } else {
        m_decoded.assign(m_raw, 0, cut);
    }
    m_raw.erase(0, cut);
    m_text = m_decoded;
    m_at = 0;
    return true;
}

bool ImportDecodedLines::Next(ImportLine& line)
{
    // Loops because a loaded block brings either text or just the dropped-line flag, and both are
    // handled at the top.
    for (;;) {
        if (m_dropLine) {
            m_dropLine = false;
            line.text = {};
            line.tooLong = true;
            line.number = ++m_number;
            return true;
        }
        if (m_at < m_text.size()) {
            const char* const start = m_text.data() + m_at;
            const void* found = std::memchr(start, m_end, m_text.size() - m_at);
            const std::size_t stop =
                found ? std::size_t(static_cast<const char*>(found) - m_text.data())
                      : m_text.size();
            line.text = m_text.substr(m_at, stop - m_at);
            if (!line.text.empty() && line.text.back() == '\r')
                line.text.remove_suffix(1);
            m_at = stop + 1;
            line.number = ++m_number;
            line.tooLong = line.text.size() > kMaxImportLineBytes;
            if (line.tooLong)
                line.text = {};
            return true;
        }
        if (m_atEnd || !NextBlock()) {
            // Remembered so that further calls return false without reading again.
            m_atEnd = true;
            return false;
        }
    }
}

bool ImportDecodedLines::Rewind()
{
    m_raw.clear();
    m_decoded.clear();
    m_text = {};
    m_at = 0;
    m_number = 0;
    m_atEnd = false;
    m_dropLine = false;
    return m_bytes.Rewind();
}

int ImportDecodedLines::Permille() const
{
    const std::uint64_t position = m_bytes.position();
    // Bytes read but not yet handed out are taken off, or progress would jump a block at a time.
    // The decoded rest is counted in its own bytes, which may outnumber the file's, so the
    // subtraction below is guarded. With 524288 read, 100000 pending and a size of 1048576 the
    // result is 404.
    const std::uint64_t pending = m_raw.size() + (m_text.size() - std::min(m_at, m_text.size()));
    return PermilleOf(position > pending ? position - pending : 0, m_bytes.size());
}
