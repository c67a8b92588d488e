#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// CP932 through the system's own converter: iconv on Linux, code page 932 on Windows. Both know
// the whole of it (JIS X 0208, the NEC and IBM extensions, the user-defined area), which a
// table of our own never did.

// Appends the characters of `run` to `out` as UTF-8. `run` holds whole characters only (the
// caller has cut it: a byte below 0x80 or from 0xA1 to 0xDF, or a lead byte and its trail); a
// pair the system's table does not have becomes one U+FFFD.
void AppendCp932AsUtf8(std::string_view run, std::string& out);

constexpr bool IsCp932Lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr bool IsCp932Trail(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The bytes of the character starting with `lead`, in a run already cut into whole characters.
constexpr std::size_t Cp932CharLength(unsigned char lead)
{
    return IsCp932Lead(lead) ? 2 : 1;
}

inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD"; // U+FFFD
