#pragma once

#include "day_series.h"
#include "reading_line.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// The plain reading procedure the loads are held against: every CR-terminated line parsed
// by the full grammar, the byte after each CR skipped, a value outside -90 to 70 degrees,
// 0 to 100 % or 300 to 1100 hPa left out (and a line left without values), and the
// barometric formula worked out for every sample in double.

// The station pressure reduced to sea level, without remembered factors.
float PlainSeaLevel(float pressure, float temperature, float altitude);

// The lines of a file's bytes that parse, in file order.
std::vector<ReadingLine> PlainLines(const std::string& bytes);

// Stores one line as its minute of `day` (a later line of a minute replaces an earlier one)
// and raises or lowers the day's extremes.
void PlainStore(const ReadingLine& line, float altitude, DaySeries& day);

// Equal to the bit: -0 is not +0, and a NaN equals the same NaN.
inline bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
