#pragma once

#include "day_summary.h"

#include <span>
#include <vector>

// A long range drawn whole where it has more days than the plot has pixels: its `dayCount` days
// are spread over `columnCount` columns, column i holding days ⌊i·dayCount/columnCount⌋ to
// ⌊(i+1)·dayCount/columnCount⌋ − 1, so that every column holds as many days as any other or one
// fewer and the last one ends with the range.

// The first day of column `column`, which is kept within 0..columnCount (the last gives
// dayCount, one past the range).
int SpreadColumnStart(int column, int dayCount, int columnCount);

// The column that holds day `day`, which is kept within the range.
int SpreadColumnOf(int day, int dayCount, int columnCount);

// The columns summarised like a day: each one's lowest minimum, highest maximum, and the mean
// over all the minutes of its days (each day's mean weighted by its minutes), with the minutes
// added up. A column without a day of data has no readings.
std::vector<DaySummary> SummariseColumns(std::span<const DaySummary> days, int columnCount);
