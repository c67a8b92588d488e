#include "import_text.h"

#include "import_cp932.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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

// What the system's converter made of each CP932 character this thread has met: its UTF-8 in
// the low three bytes (every character of CP932 is in the Basic Multilingual Plane) and their
// count in the top one, 0 for a character not met yet. An export repeats a few characters over
// many rows (a station's name in each), so the converter is asked once for each.
class Cp932Memo
{
public:
    void Append(std::string_view character, std::string& out)
    {
        std::uint32_t& entry = m_utf8[Index(character)];
        if (entry == 0) {
            std::string utf8;
            AppendCp932AsUtf8(character, utf8);
            if (utf8.empty() || utf8.size() > 3) {
                out += utf8;
                return;
            }
            entry = std::uint32_t(utf8.size()) << 24;
            for (std::size_t k = 0; k < utf8.size(); ++k)
                entry |= std::uint32_t(std::uint8_t(utf8[k])) << (8 * k);
        }
        const char bytes[3] = {char(entry & 0xFF), char(entry >> 8 & 0xFF),
                               char(entry >> 16 & 0xFF)};
        out.append(bytes, entry >> 24);
    }

private:
    // The half-width kana 0xA1 to 0xDF first, then the pairs: 60 lead bytes, each with the
    // trail bytes 0x40 to 0xFC.
    static constexpr std::size_t kKana = 0xDF - 0xA1 + 1;
    static constexpr std::size_t kTrails = 0xFC - 0x40 + 1;
    static constexpr std::size_t kSize = kKana + 60 * kTrails;

    static std::size_t Index(std::string_view character)
    {
        const std::uint8_t lead = std::uint8_t(character[0]);
        if (character.size() == 1)
            return lead - 0xA1;
        const std::size_t leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
        return kKana + leadIndex * kTrails + (std::uint8_t(character[1]) - 0x40);
    }

    std::vector<std::uint32_t> m_utf8 = std::vector<std::uint32_t>(kSize, 0);
};

// ASCII, most of an export, is copied as it is; every other character is the system
// converter's. What starts no character (0x80, 0xA0, 0xFD to 0xFF, a lead byte without its
// trail) becomes U+FFFD here, the same on every system, and never takes the delimiter or line
// end after it.
void DecodeCp932(std::string_view s, std::string& out)
{
    thread_local Cp932Memo memo;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t end = i;
        while (end < s.size()) {
            // Eight bytes at a time while they are all ASCII.
            if (s.size() - end >= 8) {
                std::uint64_t word;
                std::memcpy(&word, s.data() + end, sizeof word);
                if ((word & 0x8080808080808080u) == 0) {
                    end += 8;
                    continue;
                }
            }
            if (std::uint8_t(s[end]) >= 0x80)
                break;
            ++end;
        }
        out.append(s.substr(i, end - i));
        i = end;
        if (i == s.size())
            break;
        const std::uint8_t b = std::uint8_t(s[i]);
        if (IsCp932Lead(b) && i + 1 < s.size() && IsCp932Trail(std::uint8_t(s[i + 1]))) {
            memo.Append(s.substr(i, 2), out);
            i += 2;
        } else if (b >= 0xA1 && b <= 0xDF) {
            memo.Append(s.substr(i, 1), out);
            ++i;
        } else {
            AppendUtf8(out, kReplacement);
            ++i;
        }
    }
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
