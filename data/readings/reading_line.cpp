#include "reading_line.h"

#include "decimal_digits.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

using decimal_digits::IsDigit;
using decimal_digits::kExactPowersOfTen;

void SkipSpace(const char*& p, const char* last)
{
    while (p < last && IsSpace(*p))
        ++p;
}

bool Literal(const char*& p, const char* last, const char* text)
{
    for (; *text; ++text, ++p) {
        if (p == last || *p != *text)
            return false;
    }
    return true;
}

// White space, an optional sign, one or more digits; must fit a 32-bit int.
bool Integer(const char*& p, const char* last, int& out)
{
    SkipSpace(p, last);
    bool negative = false;
    if (p < last && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p == last || !IsDigit(*p))
        return false;
    std::int64_t value = 0;
    for (; p < last && IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > std::int64_t(INT_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    out = int(value);
    return true;
}

// The sign of the decimal exponent of a number's first nonzero digit, for a number that is
// out of the range of double: below zero it underflowed, otherwise it overflowed.
bool UnderflowsDouble(const char* p, const char* last)
{
    std::int64_t integerDigits = 0;
    std::int64_t zerosAfterPoint = 0;
    bool point = false;
    bool seen = false;
    for (; p < last && (IsDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            point = true;
        } else if (!point) {
            if (seen || *p != '0') {
                seen = true;
                ++integerDigits;
            }
        } else if (!seen) {
            if (*p == '0')
                ++zerosAfterPoint;
            else
                seen = true;
        }
    }
    std::int64_t exponent = 0;
    bool negative = false;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < last && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p < last && IsDigit(*p); ++p)
            exponent = std::min<std::int64_t>(exponent * 10 + (*p - '0'), 1000000);
    }
    const std::int64_t lead = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);
    return lead + (negative ? -exponent : exponent) < 0;
}

// White space, an optional sign, digits with at most one point (at least one digit), an
// optional exponent. Only finite results that fit a float are accepted.
bool Real(const char*& p, const char* last, float& out)
{
    SkipSpace(p, last);
    bool negative = false;
    if (p < last && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    const char* const start = p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int significant = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; p < last; ++p) {
        if (IsDigit(*p)) {
            ++digits;
            if (point)
                ++fractionDigits;
            if (significant < 19) {
                mantissa = mantissa * 10 + std::uint64_t(*p - '0');
                if (mantissa != 0)
                    ++significant;
            } else {
                significant = 20; // too long for the short path
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    bool exponent = false;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-'))
            ++q;
        if (q < last && IsDigit(*q)) {
            exponent = true;
            while (q < last && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    if (!exponent && significant <= 7 && mantissa < (1u << 24) && fractionDigits <= 10) {
        const float value = float(mantissa) / kExactPowersOfTen[fractionDigits];
        out = negative ? -value : value;
        return true;
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(start, p, value, std::chars_format::general);
    if (end != p)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Underflow rounds to zero or a subnormal as a C conversion would; overflow is not
        // a reading.
        double wide = 0;
        const auto wideResult = std::from_chars(start, p, wide, std::chars_format::general);
        if (wideResult.ec == std::errc::result_out_of_range && UnderflowsDouble(start, p))
            wide = 0;
        else if (wideResult.ec != std::errc() || !(std::fabs(wide) < 1.0))
            return false;
        value = float(wide);
    } else if (ec != std::errc() || !std::isfinite(value)) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

// The fast path below runs once per line; its pieces are forced inline, where the compiler
// would otherwise keep calls. It reads byte after byte and stops at the first that does not
// fit, so the NUL after the bytes stops it without a check against their end.
#if defined(__GNUC__)
#define VANTREL_INLINE [[gnu::always_inline]] inline
#else
#define VANTREL_INLINE inline
#endif

// One or two digits, then ':'.
VANTREL_INLINE bool UsualClockField(const char*& p, int& out)
{
    if (!IsDigit(*p))
        return false;
    int value = *p++ - '0';
    if (IsDigit(*p))
        value = value * 10 + (*p++ - '0');
    if (*p != ':')
        return false;
    ++p;
    out = value;
    return true;
}

// A number as the logger writes it: an optional minus, one to 8 digits with at most one
// point, no blank and no exponent, then `terminator`, which is passed. Anything else is left
// to Real, which gives the same value for these.
VANTREL_INLINE bool UsualReal(const char*& p, char terminator, float& out)
{
    const char* q = p;
    const bool negative = *q == '-';
    q += negative;
    const char* const integerStart = q;
    std::uint32_t mantissa = 0; // may wrap on a long number, which is refused below
    for (; IsDigit(*q); ++q)
        mantissa = mantissa * 10 + std::uint32_t(*q - '0');
    std::ptrdiff_t digits = q - integerStart;
    std::ptrdiff_t fractionDigits = 0;
    if (*q == '.') {
        const char* const fractionStart = ++q;
        for (; IsDigit(*q); ++q)
            mantissa = mantissa * 10 + std::uint32_t(*q - '0');
        fractionDigits = q - fractionStart;
        digits += fractionDigits;
    }
    if (digits == 0 || digits > 8 || mantissa >= (1u << 24) || *q != terminator)
        return false;
    const float value = float(mantissa) / kExactPowersOfTen[fractionDigits];
    out = negative ? -value : value;
    p = q + 1;
    return true;
}

// A reading that may be left out: when `emptyHere` (nothing at all before the comma after it,
// or before the line's end for the pressure) it is NaN; anything else must be a real number.
bool OptionalReal(const char*& p, const char* last, bool emptyHere, float& out)
{
    if (emptyHere) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    return Real(p, last, out);
}

} // namespace

const char* ParseUsualLineUntilCr(const char* first, const char* last, ReadingLine& out)
{
    assert(*last == '\0');
    (void)last;
    ReadingLine line;
    const char* p = first;
    if (!UsualClockField(p, line.hour) || !UsualClockField(p, line.minute))
        return nullptr;
    if (p[0] != '0' || p[1] != '0' || p[2] != ',')
        return nullptr;
    p += 3;
    if (!UsualReal(p, ',', line.temperature) || !UsualReal(p, ',', line.humidity) ||
        !UsualReal(p, '\r', line.pressure))
        return nullptr;
    if (line.hour > 23 || line.minute > 59)
        return nullptr;
    out = line;
    return p - 1;
}

const char* ParseReadingFields(const char* first, const char* last, ReadingLine& out)
{
    ReadingLine line;
    const char* p = first;
    if (!Integer(p, last, line.hour) || !Literal(p, last, ":") || !Integer(p, last, line.minute) ||
        !Literal(p, last, ":00,") ||
        !OptionalReal(p, last, p < last && *p == ',', line.temperature) || !Literal(p, last, ",") ||
        !OptionalReal(p, last, p < last && *p == ',', line.humidity) || !Literal(p, last, ",") ||
        !OptionalReal(p, last, p == last, line.pressure))
        return nullptr;
    if (line.hour < 0 || line.hour > 23 || line.minute < 0 || line.minute > 59)
        return nullptr;
    if (std::isnan(line.temperature) && std::isnan(line.humidity) && std::isnan(line.pressure))
        return nullptr;
    out = line;
    return p;
}

bool ParseReadingLine(const char* first, const char* last, ReadingLine& out)
{
    return ParseReadingFields(first, last, out) != nullptr;
}
