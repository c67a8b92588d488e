#pragma once

// What the readings parsers share about decimal numbers.
namespace decimal_digits {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Powers of ten that are exact in float (5^10 < 2^24). With a mantissa below 2^24, also exact,
// the quotient float(mantissa) / 10^k is the decimal's exact value rounded once, to nearest
// even: the same float a full conversion gives.
inline constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                              1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

} // namespace decimal_digits
