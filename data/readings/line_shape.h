#pragma once

#include "reading_line.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A logger writes line after line in one layout ("9:41:00,25.3,74.1,992.8" is followed by
// "9:42:00,25.4,73.9,992.8"): only the digits change, until a reading gains or loses a digit
// or a sign. LineShape remembers the layout of the last usual line and parses the next
// ones that have it with a few wide compares and fixed-position arithmetic, with no search
// for where a field ends. A line in another layout is left to ParseUsualLineUntilCr.
class LineShape
{
public:
    // Bytes from a line's first that Parse may read.
    static constexpr std::ptrdiff_t kReadBytes = 40;

    // Learns the layout of [first, cr], a line ParseUsualLineUntilCr has taken. A layout
    // that cannot be parsed this way (a long line, a number of 8 digits) is not kept.
    void Learn(const char* first, const char* cr);

    // When the line at `first` has the learned layout, stores it as ParseUsualLineUntilCr
    // would and returns its CR; otherwise null. kReadBytes from `first` must be readable.
    const char* Parse(const char* first, ReadingLine& out) const;

private:
    static constexpr int kMaxLineBytes = 32; // the CR included

    // A number at a fixed place: its digits (and point) in 8 bytes from `at`.
    struct Field
    {
        int at = 0;
        std::uint64_t integerBytes = 0; // the bytes before the point
        int shift = 0;                  // moves the digits to the top bytes
        float divisor = 1;              // 10 ^ digits after the point
        std::uint32_t sign = 0;         // the float sign bit when the number has a minus
        bool point = false;
    };

    float Value(const char* line, const Field& f) const;

    bool m_known = false;
    int m_length = 0; // the CR included
    int m_hourDigits = 1;
    int m_minuteAt = 2;
    int m_minuteDigits = 2;
    Field m_fields[3];
    // Over the first 32 bytes: the bytes that must equal m_text, and those that must be digits.
    std::uint32_t m_literalMask = 0;
    std::uint32_t m_digitMask = 0;
    alignas(16) char m_text[kMaxLineBytes] = {};
};

inline float LineShape::Value(const char* line, const Field& f) const
{
    std::uint64_t word;
    std::memcpy(&word, line + f.at, sizeof word);
    std::uint64_t digits = word ^ 0x3030303030303030u; // a digit's byte becomes 0..9
    if (f.point) // the fraction's digits close up over the point
        digits = (digits & f.integerBytes) | ((digits >> 8) & ~f.integerBytes);
    // Most significant digit in the lowest byte, moved to the top, then pairs, fours, eight.
    std::uint64_t v = digits << f.shift;
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
         ((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >>
        32;
    const float magnitude = float(std::uint32_t(v)) / f.divisor;
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) ^ f.sign);
}

inline const char* LineShape::Parse(const char* first, ReadingLine& out) const
{
#if defined(__SSE2__) && (defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
    if (!m_known)
        return nullptr;
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 16));
    const __m128i* text = reinterpret_cast<const __m128i*>(m_text);
    const std::uint32_t same =
        std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(low, _mm_load_si128(text)))) |
        std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_load_si128(text + 1)))) << 16;
    // A byte is a digit when byte - '0' is at most 9, unsigned.
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i lowValues = _mm_sub_epi8(low, zero);
    const __m128i highValues = _mm_sub_epi8(high, zero);
    const std::uint32_t digit =
        std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(lowValues, nine), lowValues))) |
        std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(highValues, nine), highValues)))
            << 16;
    if ((same & m_literalMask) != m_literalMask || (digit & m_digitMask) != m_digitMask)
        return nullptr;

    ReadingLine line;
    line.hour = first[0] - '0';
    if (m_hourDigits == 2)
        line.hour = line.hour * 10 + (first[1] - '0');
    line.minute = first[m_minuteAt] - '0';
    if (m_minuteDigits == 2)
        line.minute = line.minute * 10 + (first[m_minuteAt + 1] - '0');
    if (line.hour > 23 || line.minute > 59)
        return nullptr;
    line.temperature = Value(first, m_fields[0]);
    line.humidity = Value(first, m_fields[1]);
    line.pressure = Value(first, m_fields[2]);
    out = line;
    return first + m_length - 1;
#else
    (void)first;
    (void)out;
    return nullptr;
#endif
}
