#pragma once

#include "calendar.h"

#include <optional>

// Where the days of a long range lie on the time axis. The whole range shows at once: a column
// per day as wide as the client area allows, or where even one pixel a day does not fit, its
// days spread over the plot's pixels, a column each. Zoomed in, a day takes a fixed number of
// pixels and the range is moved through by whole calendar months. Plain arithmetic, so it can
// be checked without a window. The zoom levels (long_range_zoom.h) step through these columns.

// The zoom level that shows the whole range on one screen; any other level is pixels a day.
inline constexpr int kWholeRange = 0;

inline constexpr int kMinLongRangeColumn = 1;
inline constexpr int kMaxLongRangeColumn = 24;
// Day numbers are written under the columns from this width on (two digits and a margin).
inline constexpr int kDayLabelColumn = 18;

struct LongRangeColumns
{
    int width = kMinLongRangeColumn; // pixels a column
    int firstDay = 0;                // index of the day at the left edge of the plot
    int dayCount = 0;                // the range's days
    // Where the whole range is squeezed, the one-pixel columns its days are spread over, the
    // plot's width (long_range_columns.h: k or k - 1 days each, the last ending with the
    // range); 0 where every day has a column of its own.
    int spread = 0;
};

// The days of one column: its index, its first day and one past its last.
struct ColumnDays
{
    int column = 0;
    int first = 0;
    int end = 0;
};

// Whole pixels per day, 1 to 24: as many as `dayCount` days fit into the plot area.
int LongRangeColumnWidth(int dayCount, int clientRight);

// The whole range: a column a day as wide as fits, or, where a pixel a day does not fit, the days
// spread over every pixel of the plot.
LongRangeColumns WholeRangeColumns(int dayCount, int clientRight);

// The columns' count: a day each, or the spread.
int ColumnCount(const LongRangeColumns& columns);

// The column that holds day `day` (a day each: the day itself, whatever its index).
int ColumnOfDay(const LongRangeColumns& columns, int day);

// The first day of column `column`; the range's day count for the column past the last.
int ColumnFirstDay(const LongRangeColumns& columns, int column);

// Left edge of column `column`.
int ColumnLeft(const LongRangeColumns& columns, int column);

// Pixels a day, a fraction where days share columns.
double PixelsPerDay(const LongRangeColumns& columns);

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

// The right end of the last column.
int ColumnsEnd(const LongRangeColumns& columns);

// The days of the column under client x; none left of the plot area and past the last day.
std::optional<ColumnDays> ColumnUnderX(int x, const LongRangeColumns& columns);

// The first day of the column under client x, or of the nearest column where x lies left of
// the plot or past the last day; 0 for a range without days.
int FirstDayNearX(int x, const LongRangeColumns& columns);
