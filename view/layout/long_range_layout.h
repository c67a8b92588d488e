#pragma once

#include "calendar.h"

#include <optional>

// Where the days of a long range lie on the time axis. The whole range shows at once: a column
// per day as wide as the client area allows, or several days a column where even one pixel a
// day does not fit. Zoomed in, a day takes a fixed number of pixels and the range is moved
// through by whole calendar months. Plain arithmetic, so it can be checked without a window.

inline constexpr int kMinLongRangeColumn = 1;
inline constexpr int kMaxLongRangeColumn = 24;
// Day numbers are written under the columns from this width on (two digits and a margin).
inline constexpr int kDayLabelColumn = 18;

struct LongRangeColumns
{
    int width = kMinLongRangeColumn; // pixels a column
    int daysPerColumn = 1;           // more than one only where the whole range is squeezed
    int firstDay = 0;                // index of the day at the left edge of the plot
};

// The days of one column: its first and one past its last.
struct ColumnDays
{
    int first = 0;
    int end = 0;
};

// Whole pixels per day, 1 to 24: as many as `dayCount` days fit into the plot area.
int LongRangeColumnWidth(int dayCount, int clientRight);

// Calendar months from the month of `first` to that of `first` + `day` days.
int MonthIndexOfDay(Date first, int day);

// The day index of the first day of the month `month` months after that of `first`; 0 for
// month 0 (the range may start in the middle of its month).
int MonthStartDay(Date first, int month);

// The largest shift, as the first day shown: the first month's start at which the range's last
// day is shown at `zoom` (see long_range_zoom.h). 0 when the whole range fits.
int LongRangeScrollLimit(Date first, int dayCount, int clientRight, int zoom);

// The columns for the shift `scrollPos` (the first day shown) at `zoom`; the shift is kept
// within 0 and the limit (a wider window may have lowered the limit since it was made).
LongRangeColumns LongRangeColumnsFor(Date first, int dayCount, int clientRight, int scrollPos,
                                     int zoom);

// One step of the shift: +1 to the start of the next month, -1 to the start of the month the
// first day shown lies in, or of the month before when it is a month's first day; within 0
// and `limit`.
int LongRangeStep(Date first, int scrollPos, int direction, int limit);

// The shift at `zoom` that puts day `day` under client x, as near as the limits allow.
int LongRangeShiftKeeping(Date first, int dayCount, int clientRight, int zoom, int day, int x);

// Left edge of the column of day `day`.
int DayColumnLeft(const LongRangeColumns& columns, int day);

// The right end of the last column of a range of `dayCount` days.
int ColumnsEnd(const LongRangeColumns& columns, int dayCount);

// The days of the column under client x; none left of the plot area and past the last day.
std::optional<ColumnDays> ColumnUnderX(int x, const LongRangeColumns& columns, int dayCount);
