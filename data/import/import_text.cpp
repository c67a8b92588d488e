#include "import_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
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

bool IsCp932Lead(std::uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsCp932Trail(std::uint8_t b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The two-byte kanji and signs of the usual column names and units.
constexpr std::pair<std::uint16_t, char16_t> kCp932Kanji[] = {
    {0x8140, 0x3000}, {0x8141, 0x3001}, {0x8142, 0x3002}, {0x8145, 0x30FB}, {0x8146, 0xFF1A},
    {0x8160, 0xFF5E}, {0x8169, 0xFF08}, {0x816A, 0xFF09}, {0x816D, 0xFF3B}, {0x816E, 0xFF3D},
    {0x817C, 0xFF0D}, {0x818B, 0x00B0}, {0x818E, 0x2103}, {0x8193, 0xFF05}, {0x88B3, 0x5727},
    {0x89B7, 0x6E29}, {0x8A4F, 0x5916}, {0x8AD4, 0x9593}, {0x8B43, 0x6C17}, {0x8B4C, 0x8A18},
    {0x8BCF, 0x5747}, {0x8C8E, 0x6708}, {0x8D8F, 0x523B}, {0x8DC5, 0x6700}, {0x8E9E, 0x6642},
    {0x8EBA, 0x5BA4}, {0x8EBC, 0x6E7F}, {0x8FAC, 0x5C0F}, {0x90E2, 0x7D76}, {0x918A, 0x76F8},
    {0x91A4, 0x5074}, {0x91AA, 0x6E2C}, {0x91CE, 0x5BFE}, {0x91E5, 0x5927}, {0x926C, 0x5024},
    {0x92E8, 0x5B9A}, {0x935F, 0x70B9}, {0x9378, 0x5EA6}, {0x93E0, 0x5185}, {0x93FA, 0x65E5},
    {0x944E, 0x5E74}, {0x9562, 0x79D2}, {0x9574, 0x4ED8}, {0x95AA, 0x5206}, {0x95BD, 0x5E73},
    {0x9849, 0x9732}, {0x985E, 0x9332},
};

char32_t Cp932Pair(std::uint16_t code)
{
    if (code >= 0x824F && code <= 0x8258) // full-width digits
        return 0xFF10 + char32_t(code - 0x824F);
    if (code >= 0x8260 && code <= 0x8279) // full-width capitals
        return 0xFF21 + char32_t(code - 0x8260);
    if (code >= 0x8281 && code <= 0x829A) // full-width small letters
        return 0xFF41 + char32_t(code - 0x8281);
    if (code >= 0x829F && code <= 0x82F1) // hiragana
        return 0x3041 + char32_t(code - 0x829F);
    if (code >= 0x8340 && code <= 0x837E) // katakana, before the gap at 0x7F
        return 0x30A1 + char32_t(code - 0x8340);
    if (code >= 0x8380 && code <= 0x8396)
        return 0x30E0 + char32_t(code - 0x8380);
    if (code == 0x815B)
        return 0x30FC; // the long vowel mark of katakana words
    const auto found = std::lower_bound(std::begin(kCp932Kanji), std::end(kCp932Kanji), code,
                                        [](const std::pair<std::uint16_t, char16_t>& entry,
                                           std::uint16_t c) { return entry.first < c; });
    if (found != std::end(kCp932Kanji) && found->first == code)
        return found->second;
    return kReplacement;
}

void DecodeCp932(std::string_view s, std::string& out)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::uint8_t b = std::uint8_t(s[i]);
        if (b < 0x80) {
            out += char(b);
        } else if (b >= 0xA1 && b <= 0xDF) {
            AppendUtf8(out, 0xFF61 + char32_t(b - 0xA1));
        } else if (IsCp932Lead(b) && i + 1 < s.size() && IsCp932Trail(std::uint8_t(s[i + 1]))) {
            AppendUtf8(out, Cp932Pair(std::uint16_t(b << 8 | std::uint8_t(s[i + 1]))));
            ++i;
        } else {
            AppendUtf8(out, kReplacement);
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
