#include "line_shape.h"

#include "decimal_digits.h"

namespace {

using decimal_digits::IsDigit;
using decimal_digits::kExactPowersOfTen;

// The low `n` bytes of a word, for n from 0 to 7.
std::uint64_t BytesBelow(int n)
{
    return (std::uint64_t(1) << (8 * n)) - 1;
}

} // namespace

void LineShape::Learn(const char* first, const char* cr)
{
    m_known = false;
    const std::ptrdiff_t length = cr - first + 1;
    if (length > kMaxLineBytes)
        return;
    m_length = int(length);
    m_literalMask = 0;
    m_digitMask = 0;
    std::memset(m_text, 0, sizeof m_text);
    for (int i = 0; i < m_length; ++i) {
        m_text[i] = first[i];
        (IsDigit(first[i]) ? m_digitMask : m_literalMask) |= std::uint32_t(1) << i;
    }

    // The line has the logger's form, so the places follow from the digit runs.
    int i = 0;
    auto digitsFrom = [&](int from) {
        int n = 0;
        while (from + n < m_length && IsDigit(first[from + n]))
            ++n;
        return n;
    };
    m_hourDigits = digitsFrom(0);
    m_minuteAt = m_hourDigits + 1;
    m_minuteDigits = digitsFrom(m_minuteAt);
    i = m_minuteAt + m_minuteDigits + 1;
    // The seconds' "00" are no digits to read: they must be these bytes.
    m_digitMask &= ~(std::uint32_t(3) << i);
    m_literalMask |= std::uint32_t(3) << i;
    i += 3; // "00,"
    for (Field& field : m_fields) {
        const bool minus = first[i] == '-';
        i += minus;
        field.at = i;
        field.sign = minus ? 0x80000000u : 0;
        const int integerDigits = digitsFrom(i);
        i += integerDigits;
        field.point = first[i] == '.';
        const int fractionDigits = field.point ? digitsFrom(i + 1) : 0;
        i += field.point + fractionDigits + 1; // and the comma or the CR
        const int digits = integerDigits + fractionDigits;
        // Up to 7 digits the value is below 2^24 and the division rounds it once; the
        // eight bytes read must lie within what Parse may read.
        if (digits < 1 || digits > 7 || field.at + 8 > kReadBytes)
            return;
        field.integerBytes = BytesBelow(integerDigits);
        field.shift = 8 * (8 - digits);
        field.divisor = kExactPowersOfTen[fractionDigits];
    }
    m_known = i == m_length;
}
