// The encodings of other loggers' exports decoded to UTF-8: CP932 through the system's
// converter, the same on Linux and Windows, and a file decoded in pieces as the table reader
// streams it.

#include "import_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::string Decoded(const std::string& bytes, ImportEncoding encoding)
{
    std::string out;
    DecodeToUtf8(bytes, encoding, out);
    return out;
}

// The names of the JMA's download and of Japanese loggers' columns, stations and units, and the
// NEC and IBM extensions that names of people and places use (each of 﨑 and 髙 at both of
// its codes). The bytes are those of Microsoft's table of CP932, where 鷗 has none.
TEST(Cp932, DecodesNamesOfColumnsStationsAndPeople)
{
    const struct
    {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"\x8B\x43\x89\xB7(\x81\x8E)", "気温(℃)"},
        {"\x8C\xBB\x92n\x8B\x43\x88\xB3(hPa)", "現地気圧(hPa)"},
        {"\x8A\x43\x96\xCA\x8B\x43\x88\xB3", "海面気圧"},
        {"\x91\x8A\x91\xCE\x8E\xBC\x93x(\x81\x93)", "相対湿度(％)"},
        {"\x8F\xF6\x8B\x43\x88\xB3", "蒸気圧"},
        {"\x98I\x93_\x89\xB7\x93x", "露点温度"},
        {"\x95i\x8E\xBF\x8F\xEE\x95\xF1,\x8B\xCF\x8E\xBF\x94\xD4\x8D\x86", "品質情報,均質番号"},
        {"\x83_\x83\x45\x83\x93\x83\x8D\x81[\x83h\x82\xB5\x82\xBD\x8E\x9E\x8D\x8F\x81\x46"
         "2026/11/04 15:13:35",
         "ダウンロードした時刻：2026/11/04 15:13:35"},
        {",\x93\x8C\x8B\x9E,\x94\xAA\x89\xA4\x8Eq", ",東京,八王子"},
        {"\xED\x95\xFA\xB1\xEE\xE0\xFB\xFC", "﨑﨑髙髙"},
        {"\x87\x40\x87\x8A\xFA\x40", "①㈱ⅰ"},
        // Microsoft's signs, not JIS's: a wave dash and a minus as Windows shows them.
        {"\x81\x60\x81\x7C", "～－"},
        {"\xB1\xB2\xB3\x8B\x43", "ｱｲｳ気"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectImportEncoding(c.bytes), ImportEncoding::Cp932) << c.utf8;
        EXPECT_EQ(Decoded(c.bytes, ImportEncoding::Cp932), c.utf8);
    }
    // The two bytes that JIS X 0201 would read as a yen sign and an overline stay ASCII.
    EXPECT_EQ(Decoded("C:\\logs~\x8B\x43", ImportEncoding::Cp932), "C:\\logs~気");
}

// Every kanji of JIS X 0208, first and second level, is one character, never U+FFFD.
TEST(Cp932, DecodesEveryKanjiOfJisX0208)
{
    int replaced = 0;
    std::string first;
    // Rows 16 to 84, two rows to a lead byte; row 47 ends at 0x9872 and row 84 at 0xEAA4.
    for (int lead = 0x88; lead <= 0xEA; lead = lead == 0x9F ? 0xE0 : lead + 1) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const int code = lead << 8 | trail;
            if (trail == 0x7F || code < 0x889F || (code > 0x9872 && code < 0x989F) || code > 0xEAA4)
                continue;
            const std::string text = Decoded({char(lead), char(trail)}, ImportEncoding::Cp932);
            // One character of three bytes, between U+4E00 and U+9FFF.
            const bool kanji = text.size() == 3 && text >= "\xE4\xB8\x80" && text <= "\xE9\xBF\xBF";
            if (!kanji && replaced++ == 0)
                first = std::to_string(lead) + " " + std::to_string(trail);
        }
    }
    EXPECT_EQ(replaced, 0) << "the first at the bytes " << first;
}

// What names no character becomes U+FFFD, one for each byte that starts none and one for a
// pair that the table leaves empty, and never takes the delimiter or line end after it.
TEST(Cp932, ReplacesWhatNamesNoCharacter)
{
    const struct
    {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"\x80,\xA0;\xFD\xFE\xFF", "\uFFFD,\uFFFD;\uFFFD\uFFFD\uFFFD"},
        {"\x89,21.5\r\n", "\uFFFD,21.5\r\n"},               // a lead byte before a comma
        {"21.5\x93\n", "21.5\uFFFD\n"},                     // before a line end
        {"\x8B\x43\x89", "気\uFFFD"},                       // at the end of the bytes
        {"\x85\x40\x88\x9E\xEA\xA5", "\uFFFD\uFFFD\uFFFD"}, // pairs that name nothing
        {"\x85\x41\x8B\x43", "\uFFFD気"}, // a pair of that kind whose trail is a letter
        {"\x8B\x43\0\x8B\x43"s, "気\0気"s},
    };
    for (const auto& c : cases) {
        // After a replacement the converter goes on as new: the same line twice gives the
        // same text twice.
        EXPECT_EQ(Decoded(c.bytes + '\n' + c.bytes, ImportEncoding::Cp932), c.utf8 + '\n' + c.utf8)
            << c.utf8;
    }
}

// A file decoded piece by piece, cut after each line end, reads as the whole of it decoded at
// once, in every encoding.
TEST(ImportEncodings, PiecesCutAtLineEndsDecodeAsTheWhole)
{
    const struct
    {
        std::string bytes;
        ImportEncoding encoding;
        std::size_t lineEnd; // the bytes of a LF
    } cases[] = {
        {"\x93\xFA\x8E\x9E,\x8B\x43\x89\xB7\r\n2026/10/1 "
         "1:00:00,21.5\r\n\x89\n\xB1\xB2\r\n\x88\xB3",
         ImportEncoding::Cp932, 1},
        {"\xEF\xBB\xBF\xE6\x97\xA5\xE6\x99\x82,temp\n2024-03-04 09:05,21.5\n\xC3\n\xE2\x84\x83",
         ImportEncoding::Utf8, 1},
        {std::string("\xFF\xFE\x29\x6E\x0A\x00\x31\x00\x0A\x00\x3D\xD8\x00\xDE\x0A\x00\x32", 17),
         ImportEncoding::Utf16Le, 2},
        {std::string("\xFE\xFF\x6E\x29\x00\x0A\x00\x31\x00\x0A\xD8\x3D\xDE\x00\x00\x0A\x00", 17),
         ImportEncoding::Utf16Be, 2},
        {"Temp \xB0\x43\n21.5\n", ImportEncoding::Latin1, 1},
    };
    for (const auto& c : cases) {
        const std::string whole = Decoded(c.bytes, c.encoding);
        std::string pieces;
        std::vector<std::size_t> cuts;
        for (std::size_t i = 0; i + c.lineEnd <= c.bytes.size(); i += c.lineEnd) {
            const bool lf = c.lineEnd == 1 ? c.bytes[i] == '\n'
                            : c.encoding == ImportEncoding::Utf16Le
                                ? c.bytes[i] == '\n' && c.bytes[i + 1] == '\0'
                                : c.bytes[i] == '\0' && c.bytes[i + 1] == '\n';
            if (lf)
                cuts.push_back(i + c.lineEnd);
        }
        cuts.push_back(c.bytes.size());
        std::size_t start = 0;
        for (const std::size_t cut : cuts) {
            pieces += Decoded(c.bytes.substr(start, cut - start), c.encoding);
            start = cut;
        }
        EXPECT_GE(cuts.size(), 3u);
        EXPECT_EQ(pieces, whole) << ImportEncodingName(c.encoding);
        EXPECT_EQ(whole.find("\xEF\xBB\xBF"), std::string::npos);
    }
}

} // namespace
