#pragma once

#include "almanac.h"
#include "long_range.h"

#include <string>

// The texts of the years side by side. No number is written as a negative zero.

// --csv: a header, then one row per calendar day, 01-01 to 12-31 with 02-29. For each of
// temperature, humidity, pressure and sea level: the normal with two decimals, the lowest
// daily minimum and its year, the highest daily maximum and its year; then the days with
// readings of that calendar day. A field with nothing to give is empty; extremes are the
// shortest text that reads back to the same float.
std::string YearsCsv(const Almanac& almanac);

// --stats: {"mode":"years","status":S,"years":[...]} and a newline, an object per calendar
// year of a loaded range (none unless `status` is Loaded). A year without readings has a
// null mean, highest and lowest.
std::string YearsStatsJson(LongRangeStatus status, const Almanac& almanac);
