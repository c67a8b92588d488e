#pragma once

#include "calendar.h"

#include <optional>

// Where the days of a long range lie on the time axis: a column per day, as wide as the
// client area allows, and a shift by whole calendar months when even one pixel a day does
// not fit. Plain arithmetic, so it can be checked without a window.

inline constexpr int kMinLongRangeColumn = 1;
inline constexpr int kMaxLongRangeColumn = 24;
// Day numbers are written under the columns from this width on (two digits and a margin).
inline constexpr int kDayLabelColumn = 18;

struct LongRangeColumns
{
    int width = kMinLongRangeColumn; // pixels per day
    int firstDay = 0;                // index of the day at the left edge of the plot
    int scrollMonth = 0;             // the shift in months that put it there
};

// Whole pixels per day, 1 to 24: as many as `dayCount` days fit into the plot area.
int LongRangeColumnWidth(int dayCount, int clientRight);

// Calendar months from the month of `first` to that of `first` + `day` days.
int MonthIndexOfDay(Date first, int day);

// The day index of the first day of the month `month` months after that of `first`; 0 for
// month 0 (the range may start in the middle of its month).
int MonthStartDay(Date first, int month);

// The largest shift in months: the first one at which the range's last day is shown. 0 when
// the whole range fits.
int LongRangeScrollLimit(Date first, int dayCount, int clientRight);

// The column width and the first day shown for the shift `scrollPos`, which is kept within
// 0 and the limit (a wider window may have lowered the limit since the shift was made).
LongRangeColumns LongRangeColumnsFor(Date first, int dayCount, int clientRight, int scrollPos);

// Left edge of day `day`'s column.
int DayColumnLeft(const LongRangeColumns& columns, int day);

// The day under client x; none left of the plot area and past the last day.
std::optional<int> DayUnderX(int x, const LongRangeColumns& columns, int dayCount);
