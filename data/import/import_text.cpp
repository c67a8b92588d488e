#include "import_text.h"

#include "import_cp932.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the UTF-8 sequence at `i`, or 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return std::uint8_t(s[k]); };
    const std::uint8_t lead = b(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// Cuts the bytes into runs of whole characters for the system's converter. What starts no
// character (0x80, 0xA0, 0xFD to 0xFF, a lead byte without its trail) becomes U+FFFD here, the
// same on every system, and never takes the delimiter or line end after it. A run ends at each
// line end, so that the lines of plain ASCII, most of a file, are copied as they are.
void DecodeCp932(std::string_view s, std::string& out)
{
    std::size_t start = 0;
    bool ascii = true;
    const auto flush = [&](std::size_t end) {
        const std::string_view run = s.substr(start, end - start);
        if (ascii)
            out.append(run);
        else
            AppendCp932AsUtf8(run, out);
        start = end;
        ascii = true;
    };
    for (std::size_t i = 0; i < s.size();) {
        const std::uint8_t b = std::uint8_t(s[i]);
        std::size_t length = 1;
        if (b >= 0x80) {
            if (IsCp932Lead(b) && i + 1 < s.size() && IsCp932Trail(std::uint8_t(s[i + 1]))) {
                length = 2;
            } else if (b < 0xA1 || b > 0xDF) {
                flush(i);
                AppendUtf8(out, kReplacement);
                start = ++i;
                continue;
            }
        }
        if (i + length - start > kCp932RunLimit)
            flush(i);
        ascii = ascii && b < 0x80;
        i += length;
        if (b == '\n')
            flush(i);
    }
    flush(s.size());
}

void DecodeUtf16(std::string_view s, bool bigEndian, std::string& out)
{
    const auto unit = [&](std::size_t i) -> char32_t {
        const std::uint8_t a = std::uint8_t(s[i]), b = std::uint8_t(s[i + 1]);
        return bigEndian ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < s.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    if (i < s.size())
        AppendUtf8(out, kReplacement); // an odd byte at the end
}

void DecodeUtf8(std::string_view s, std::string& out)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = Utf8SequenceAt(s, i);
        if (length == 0) {
            AppendUtf8(out, kReplacement);
            ++i;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

const char* ImportEncodingName(ImportEncoding encoding)
{
    switch (encoding) {
    case ImportEncoding::Utf8:
        return "UTF-8";
    case ImportEncoding::Cp932:
        return "CP932";
    case ImportEncoding::Utf16Le:
        return "UTF-16LE";
    case ImportEncoding::Utf16Be:
        return "UTF-16BE";
    case ImportEncoding::Latin1:
        return "Latin-1";
    }
    return "";
}

bool ParseImportEncoding(std::string_view name, ImportEncoding& encoding)
{
    std::string lower;
    for (const char c : name)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    const std::pair<const char*, ImportEncoding> names[] = {
        {"utf-8", ImportEncoding::Utf8},       {"utf8", ImportEncoding::Utf8},
        {"cp932", ImportEncoding::Cp932},      {"shift_jis", ImportEncoding::Cp932},
        {"sjis", ImportEncoding::Cp932},       {"utf-16le", ImportEncoding::Utf16Le},
        {"utf-16be", ImportEncoding::Utf16Be}, {"utf-16", ImportEncoding::Utf16Le},
        {"latin1", ImportEncoding::Latin1},    {"latin-1", ImportEncoding::Latin1},
    };
    for (const auto& [text, value] : names) {
        if (lower == text) {
            encoding = value;
            return true;
        }
    }
    return false;
}

ImportEncoding DetectImportEncoding(std::string_view bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        return ImportEncoding::Utf8;
    if (StartsWith(bytes, "\xFF\xFE"))
        return ImportEncoding::Utf16Le;
    if (StartsWith(bytes, "\xFE\xFF"))
        return ImportEncoding::Utf16Be;
    bool utf8 = true;
    for (std::size_t i = 0; i < bytes.size();) {
        // Runs of ASCII, eight bytes at a time: most of an export is digits and commas.
        if (bytes.size() - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0) {
            utf8 = false;
            break;
        }
        i += length;
    }
    if (utf8)
        return ImportEncoding::Utf8;
    // Shift_JIS: some two-byte characters and no byte it cannot have. A European file's
    // "°C" (0xB0 'C') is no two-byte character, so a file of single high bytes is Latin-1.
    bool pairs = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = std::uint8_t(bytes[i]);
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF))
            continue;
        if (IsCp932Lead(b) && i + 1 < bytes.size() && IsCp932Trail(std::uint8_t(bytes[i + 1]))) {
            pairs = true;
            ++i;
            continue;
        }
        return ImportEncoding::Latin1;
    }
    return pairs ? ImportEncoding::Cp932 : ImportEncoding::Latin1;
}

void DecodeToUtf8(std::string_view bytes, ImportEncoding encoding, std::string& out)
{
    out.clear();
    out.reserve(bytes.size() + bytes.size() / 8);
    switch (encoding) {
    case ImportEncoding::Utf8:
        if (StartsWith(bytes, "\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        DecodeUtf8(bytes, out);
        return;
    case ImportEncoding::Cp932:
        DecodeCp932(bytes, out);
        return;
    case ImportEncoding::Utf16Le:
    case ImportEncoding::Utf16Be:
        if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF"))
            bytes.remove_prefix(2);
        DecodeUtf16(bytes, encoding == ImportEncoding::Utf16Be, out);
        return;
    case ImportEncoding::Latin1:
        for (const char c : bytes)
            AppendUtf8(out, char32_t(std::uint8_t(c)));
        return;
    }
}
