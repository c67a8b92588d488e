/*
 * Maps days to pixel columns for long date ranges and back again. Each day has a column of its
 * own, except when the whole range is shown and has more days than the plot has pixels; then
 * spread is above 0 and days share columns. LongRangeColumnsFor builds the LongRangeColumns value
 * from the window, shift and zoom, and the position functions work from that value. Shifts are day
 * offsets from the first date, and their limit and steps fall on month starts.
 */
#include "long_range_layout.h"

#include "band_layout.h"
#include "long_range_columns.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

std::chrono::year_month MonthOf(Date date)
{
    const std::chrono::year_month_day ymd{date};
    return ymd.year() / ymd.month();
}

// Zero when the window is narrower than the label margin.
std::int64_t PlotWidth(int clientRight)
{
    return std::max<std::int64_t>(std::int64_t(clientRight) - kPlotLeft, 0);
}

// Pixels a day at `zoom` where days do not share columns.
int DayWidth(int dayCount, int clientRight, int zoom)
{
    return zoom == kWholeRange ? LongRangeColumnWidth(dayCount, clientRight)
                               : std::clamp(zoom, kMinLongRangeColumn, kMaxLongRangeColumn);
}

} // namespace

// The whole range's share per day, rounded down: 300 days on 1000 pixels give 3, before clamping
// to the allowed widths.
int LongRangeColumnWidth(int dayCount, int clientRight)
{
    const std::int64_t plot = PlotWidth(clientRight);
    if (dayCount <= 0 || plot <= 0)
        return kMinLongRangeColumn;
    return int(std::clamp<std::int64_t>(plot / dayCount, kMinLongRangeColumn, kMaxLongRangeColumn));
}

LongRangeColumns WholeRangeColumns(int dayCount, int clientRight)
{
    LongRangeColumns columns;
    columns.dayCount = std::max(dayCount, 0);
    // At least 1, because a spread of 0 would mean that days do not share columns.
    const std::int64_t plot = std::max<std::int64_t>(PlotWidth(clientRight), 1);
    // On 800 pixels, 1000 days are spread over 800 columns, while exactly 800 days still get one
    // each.
    if (columns.dayCount > plot)
        columns.spread = int(plot);
    else
        columns.width = LongRangeColumnWidth(dayCount, clientRight);
    return columns;
}

int ColumnCount(const LongRangeColumns& columns)
{
    return columns.spread > 0 ? columns.spread : columns.dayCount;
}

int ColumnOfDay(const LongRangeColumns& columns, int day)
{
    return columns.spread > 0 ? SpreadColumnOf(day, columns.dayCount, columns.spread) : day;
}

int ColumnFirstDay(const LongRangeColumns& columns, int column)
{
    return columns.spread > 0 ? SpreadColumnStart(column, columns.dayCount, columns.spread)
                              : column;
}

// Counted from the column of the first shown day, so columns before the shift land left of
// kPlotLeft. With width 4 and firstDay 31, column 33 starts at 60 + 2 * 4 = 68.
int ColumnLeft(const LongRangeColumns& columns, int column)
{
    const std::int64_t first = ColumnOfDay(columns, columns.firstDay);
    return ClampPixel(kPlotLeft + (std::int64_t(column) - first) * columns.width);
}

// An average below 1 when days share columns: 800 columns for 1000 days give 0.8.
double PixelsPerDay(const LongRangeColumns& columns)
{
    if (columns.spread > 0)
        return double(columns.spread) / columns.dayCount;
    return columns.width;
}

// Counts calendar months, not spans of 30 days: from 15 January, day 20 is 4 February and gives 1.
int MonthIndexOfDay(Date first, int day)
{
    return int((MonthOf(first + std::chrono::days{day}) - MonthOf(first)).count());
}

// Month 0 starts at day 0 even when the range begins mid-month. From 15 January, month 1 starts at
// day 17.
int MonthStartDay(Date first, int month)
{
    if (month <= 0)
        return 0;
    const std::chrono::year_month ym = MonthOf(first) + std::chrono::months{month};
    return int((Date{ym / 1} - first).count());
}

int LongRangeScrollLimit(Date first, int dayCount, int clientRight, int zoom)
{
    if (dayCount <= 0 || zoom == kWholeRange)
        return 0;
    // Counts whole columns, and at least one even in a window without room for it, so firstNeeded
    // stays inside the range.
    const std::int64_t fit =
        std::max<std::int64_t>(PlotWidth(clientRight) / DayWidth(dayCount, clientRight, zoom), 1);
    if (dayCount <= fit)
        return 0;
    // The first month that starts no earlier than the first day that leaves room for the last.
    const int firstNeeded = int(dayCount - fit);
    // With 100 days from 1 January of a common year and room for 30, day 70 is needed first. It
    // lies in March, which starts at day 59, so the limit moves on to 1 April, day 90.
    int month = MonthIndexOfDay(first, firstNeeded);
    if (MonthStartDay(first, month) < firstNeeded)
        ++month;
    // If the next month would start after the range's end, the range's last month is used.
    return MonthStartDay(first, std::min(month, MonthIndexOfDay(first, dayCount - 1)));
}

LongRangeColumns LongRangeColumnsFor(Date first, int dayCount, int clientRight, int scrollPos,
                                     int zoom)
{
    // The whole range does not scroll, so scrollPos is ignored.
    if (zoom == kWholeRange)
        return WholeRangeColumns(dayCount, clientRight);
    LongRangeColumns columns;
    columns.dayCount = std::max(dayCount, 0);
    columns.width = DayWidth(dayCount, clientRight, zoom);
    // A shift kept from a narrower window or another zoom is pulled back to the current limit.
    columns.firstDay =
        std::clamp(scrollPos, 0, LongRangeScrollLimit(first, dayCount, clientRight, zoom));
    return columns;
}

// Steps to the next or previous month start. From day 40 of a range starting on 1 January, back
// goes to 31, the start of the current month, and back again to 0. A direction of 0 just clamps
// the shift.
int LongRangeStep(Date first, int scrollPos, int direction, int limit)
{
    const int month = MonthIndexOfDay(first, std::max(scrollPos, 0));
    int next = scrollPos;
    if (direction > 0)
        next = MonthStartDay(first, month + 1);
    else if (direction < 0)
        next = MonthStartDay(first, MonthStartDay(first, month) < scrollPos ? month : month - 1);
    return std::clamp(next, 0, std::max(limit, 0));
}

// Finds the shift that keeps a day under x at a new zoom: day 100 at x 460 with 8 pixels a day
// gives 100 - 400 / 8 = 50. The result need not be a month start.
int LongRangeShiftKeeping(Date first, int dayCount, int clientRight, int zoom, int day, int x)
{
    if (zoom == kWholeRange)
        return 0;
    const std::int64_t shift =
        day - (std::int64_t(x) - kPlotLeft) / DayWidth(dayCount, clientRight, zoom);
    const int limit = LongRangeScrollLimit(first, dayCount, clientRight, zoom);
    return int(std::clamp<std::int64_t>(shift, 0, limit));
}

int DayColumnLeft(const LongRangeColumns& columns, int day)
{
    return ColumnLeft(columns, ColumnOfDay(columns, day));
}

// The x just past the last column, as ColumnCount is one more than the last index.
int ColumnsEnd(const LongRangeColumns& columns)
{
    return ColumnLeft(columns, ColumnCount(columns));
}

// Gives nothing in the margin, kPlotLeft itself included, or past the last column. The second day
// returned is the next column's first, so it is exclusive: with width 4 and firstDay 31, x 70
// gives column 33 and days 33 to 34.
std::optional<ColumnDays> ColumnUnderX(int x, const LongRangeColumns& columns)
{
    if (x <= kPlotLeft)
        return std::nullopt;
    const std::int64_t column = ColumnOfDay(columns, columns.firstDay) +
                                (std::int64_t(x) - kPlotLeft) / std::max(columns.width, 1);
    if (column >= ColumnCount(columns))
        return std::nullopt;
    const int i = int(column);
    return ColumnDays{i, ColumnFirstDay(columns, i), ColumnFirstDay(columns, i + 1)};
}

// Unlike ColumnUnderX it answers for x outside the columns too: left of the plot it takes the
// first shown column, past the end the last one.
int FirstDayNearX(int x, const LongRangeColumns& columns)
{
    // An empty range has no last day to clamp to; the upper bound below would be -1.
    if (columns.dayCount <= 0)
        return 0;
    const std::int64_t offset = std::max<std::int64_t>(std::int64_t(x) - kPlotLeft, 0);
    const std::int64_t column = std::min<std::int64_t>(ColumnOfDay(columns, columns.firstDay) +
                                                           offset / std::max(columns.width, 1),
                                                       ColumnCount(columns) - 1);
    return std::clamp(ColumnFirstDay(columns, int(column)), 0, columns.dayCount - 1);
}
