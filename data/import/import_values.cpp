#include "import_values.h"

#include "decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <type_traits>

namespace {

bool EqualsNoCase(std::string_view cell, std::string_view lower)
{
    if (cell.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i] >= 'A' && cell[i] <= 'Z' ? char(cell[i] - 'A' + 'a') : cell[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The usual cell, a few digits with a decimal mark ("21.5", "-3", "1003,2"), as the readings
// reader takes the logger's numbers: the mantissa and the power of ten are exact floats, so
// their quotient is the decimal rounded once, the float a full conversion gives. False for
// anything else, which the full conversion then reads.
bool ShortDecimal(std::string_view cell, char mark, float& out)
{
    std::size_t i = cell[0] == '-' || cell[0] == '+' ? 1 : 0;
    std::uint32_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 7)
                return false;
            mantissa = mantissa * 10 + std::uint32_t(c - '0');
            fraction += point;
        } else if (c == mark && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    const float value = float(mantissa) / decimal_digits::kExactPowersOfTen[fraction];
    out = cell[0] == '-' ? -value : value;
    return true;
}

template <class Number> bool ParseValue(std::string_view cell, bool decimalComma, Number& out)
{
    if constexpr (std::is_same_v<Number, float>) {
        if (!cell.empty() && ShortDecimal(cell, decimalComma ? ',' : '.', out))
            return true;
    }
    char buffer[64];
    if (cell.empty() || cell.size() >= sizeof buffer)
        return false;
    std::size_t n = 0;
    std::size_t start = 0;
    if (cell[0] == '+')
        start = 1; // from_chars takes no plus sign
    for (std::size_t i = start; i < cell.size(); ++i) {
        char c = cell[i];
        if (decimalComma && c == ',')
            c = '.';
        else if (c == ',' || c == 'n' || c == 'N' || c == 'i' || c == 'I')
            return false; // no grouping commas, no nan or inf
        buffer[n++] = c;
    }
    Number value = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + n, value);
    if (ec != std::errc() || end != buffer + n || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace

bool IsMissingMark(std::string_view cell)
{
    if (cell.empty() || cell == "-" || cell == "--" || cell == "---")
        return true;
    // Numbers start with a digit, a sign or a point; only then is a word looked at.
    if ((cell[0] >= '0' && cell[0] <= '9') || cell[0] == '.')
        return false;
    return EqualsNoCase(cell, "na") || EqualsNoCase(cell, "n/a") || EqualsNoCase(cell, "nan") ||
           EqualsNoCase(cell, "null");
}

bool ParseImportNumber(std::string_view cell, bool decimalComma, float& out)
{
    return ParseValue(cell, decimalComma, out);
}

bool ParseImportNumber(std::string_view cell, bool decimalComma, double& out)
{
    return ParseValue(cell, decimalComma, out);
}

bool LooksNumeric(std::string_view cell, bool decimalComma)
{
    double value = 0;
    return ParseValue(Trimmed(cell), decimalComma, value);
}
