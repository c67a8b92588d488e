#include "written_difference.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

// mantissa * 10^exponent, the mantissa with at most 9 digits (a float's shortest text).
struct Decimal
{
    std::int64_t mantissa = 0;
    int exponent = 0;
};

Decimal ShortestDecimal(float value)
{
    // "-2.19e+01": std::to_chars, unlike printf, ignores the C locale.
    char text[32];
    const char* const end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    Decimal d;
    for (bool point = false; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        d.mantissa = d.mantissa * 10 + (*p - '0');
        if (point)
            --d.exponent;
    }
    int exponent = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    d.exponent += exponent;
    if (negative)
        d.mantissa = -d.mantissa;
    return d;
}

std::int64_t PowerOfTen(int n)
{
    std::int64_t power = 1;
    while (n-- > 0)
        power *= 10;
    return power;
}

// The double rounded to float; beyond the float range an infinity (the narrowing itself would
// be undefined there).
float RoundToFloat(double value)
{
    if (value > double(FLT_MAX))
        return std::numeric_limits<float>::infinity();
    if (value < -double(FLT_MAX))
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// The texts read as doubles and subtracted there: for numbers whose last digits lie too far
// apart for 64-bit integers, and results beyond the float range.
float DifferenceInDouble(float high, float low)
{
    const auto asWritten = [](float value) {
        char text[32];
        const char* const end = std::to_chars(text, text + sizeof text, value).ptr;
        double wide = 0;
        std::from_chars(text, end, wide);
        return wide;
    };
    return RoundToFloat(asWritten(high) - asWritten(low));
}

} // namespace

float WrittenDifference(float high, float low)
{
    if (!std::isfinite(high) || !std::isfinite(low))
        return high - low;
    const Decimal h = ShortestDecimal(high);
    const Decimal l = ShortestDecimal(low);
    const int exponent = std::min(h.exponent, l.exponent);
    // Below 10^9 times 10^9 both fit, and so does their difference.
    constexpr int kWidestShift = 9;
    if (h.exponent - exponent > kWidestShift || l.exponent - exponent > kWidestShift)
        return DifferenceInDouble(high, low);
    const std::int64_t difference = h.mantissa * PowerOfTen(h.exponent - exponent) -
                                    l.mantissa * PowerOfTen(l.exponent - exponent);
    if (difference == 0)
        return 0.0f;
    const std::string text = std::to_string(difference) + 'e' + std::to_string(exponent);
    float value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return DifferenceInDouble(high, low);
    return value;
}
