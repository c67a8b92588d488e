/*
 * Writes an ImportRecord as text and reads it back, and supplies the hash and the blanked bytes
 * that an undo works with. ParseImportRecord takes exactly the layout that ImportRecordText
 * writes: the fixed first line, then a line a part. It consumes its view from the front through
 * ReadNumber and Skip, so its checks must keep the order in which the fields are written.
 */
#include "import_record.h"

#include <charconv>

namespace {

constexpr std::string_view kFirstLine = "vantrel import record 1\n";

bool ReadNumber(std::string_view& text, std::uint64_t& value, int base = 10)
{
    // from_chars takes no leading space or plus sign, and no minus for an unsigned type; a number
    // beyond 64 bits sets an error and is refused too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

bool Skip(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::uint64_t ImportBytesHash(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which
        // would change the upper bits of the hash.
        hash ^= std::uint8_t(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

std::string ImportRecordText(const ImportRecord& record)
{
    // A line a part: "made" or "appended", offset, length, hash, then the name to the line's end.
    std::string text(kFirstLine);
    // 64 bits take at most 16 hex digits. to_chars writes no terminating zero, so the text is
    // built from the pointer to its end.
    char hash[17];
    for (const ImportRecordPart& p : record.parts) {
        const auto end = std::to_chars(hash, hash + sizeof hash, p.hash, 16).ptr;
        text += (p.madeFile ? "made " : "appended ") + std::to_string(p.offset) + ' ' +
                std::to_string(p.length) + ' ' + std::string(hash, end) + ' ' + p.name + '\n';
    }
    return text;
}

bool ParseImportRecord(std::string_view text, ImportRecord& record)
{
    // Parts are added as they are read, so after a false return `record` may hold the ones before
    // the bad line.
    record = {};
    if (!text.starts_with(kFirstLine))
        return false;
    text.remove_prefix(kFirstLine.size());
    while (!text.empty()) {
        ImportRecordPart p;
        if (text.starts_with("made "))
            p.madeFile = true;
        else if (!text.starts_with("appended "))
            return false;
        text.remove_prefix(p.madeFile ? 5 : 9);
        if (!ReadNumber(text, p.offset) || !Skip(text, ' ') || !ReadNumber(text, p.length) ||
            !Skip(text, ' ') || !ReadNumber(text, p.hash, 16) || !Skip(text, ' '))
            return false;
        // The name runs to the line's end and may contain spaces. A last line without its newline,
        // as in a file cut short, is refused.
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos || end == 0)
            return false;
        p.name.assign(text.substr(0, end));
        // Only a plain name in the folder: a record that names another place is refused.
        if (p.name.find_first_of("/\\") != std::string::npos || p.name == "." || p.name == "..")
            return false;
        text.remove_prefix(end + 1);
        record.parts.push_back(std::move(p));
    }
    return true;
}

std::string BlankedBytes(std::string_view bytes)
{
    std::string blank(bytes);
    for (char& c : blank)
        if (c != '\r' && c != '\n')
            c = ' ';
    return blank;
}
