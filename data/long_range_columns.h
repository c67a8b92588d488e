#pragma once

#include "day_summary.h"

#include <span>
#include <vector>

// A long range drawn whole where it has more days than the plot has pixels: each column holds
// `daysPerColumn` consecutive days, counted from the first day, and the last column what is
// left. A column is summarised like a day: its lowest minimum, its highest maximum, and the
// mean over all the minutes of its days (each day's mean weighted by its minutes), with the
// minutes added up. A column without a day of data has no readings.
std::vector<DaySummary> SummariseColumns(std::span<const DaySummary> days, int daysPerColumn);

// The columns `dayCount` days take at `daysPerColumn` days a column (at least one a column).
int ColumnCount(int dayCount, int daysPerColumn);
