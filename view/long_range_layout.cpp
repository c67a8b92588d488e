/*
 * Converts between day indexes, calendar months and pixels for a range with one column a day.
 * LongRangeColumnsFor settles the width first, then clamps the shift in months and turns it into
 * the first day shown. DayColumnLeft and DayUnderX both work from that result, so drawing and hit
 * testing agree as long as they get the same columns.
 */
#include "long_range_layout.h"

#include "band_layout.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

std::chrono::year_month MonthOf(Date date)
{
    const std::chrono::year_month_day ymd{date};
    return ymd.year() / ymd.month();
}

} // namespace

int LongRangeColumnWidth(int dayCount, int clientRight)
{
    const std::int64_t plot = std::int64_t(clientRight) - kPlotLeft;
    if (dayCount <= 0 || plot <= 0)
        return kMinLongRangeColumn;
    // A plot of 1000 pixels gives 90 days 11 pixels each; for 2000 days the quotient is 0 and is
    // raised to 1.
    return int(std::clamp<std::int64_t>(plot / dayCount, kMinLongRangeColumn, kMaxLongRangeColumn));
}

int MonthIndexOfDay(Date first, int day)
{
    return int((MonthOf(first + std::chrono::days{day}) - MonthOf(first)).count());
}

int MonthStartDay(Date first, int month)
{
    if (month <= 0)
        return 0;
    const std::chrono::year_month ym = MonthOf(first) + std::chrono::months{month};
    // For a range from 15 March, month 1 starts on 1 April, day 17.
    return int((Date{ym / 1} - first).count());
}

int LongRangeScrollLimit(Date first, int dayCount, int clientRight)
{
    if (dayCount <= 0)
        return 0;
    const std::int64_t plot = std::max<std::int64_t>(std::int64_t(clientRight) - kPlotLeft, 0);
    const std::int64_t fit =
        std::max<std::int64_t>(plot / LongRangeColumnWidth(dayCount, clientRight), 1);
    if (dayCount <= fit)
        return 0;
    // The first month that starts no earlier than the first day that leaves room for the last.
    const int firstNeeded = int(dayCount - fit);
    // If day 20 of that range is the first needed, it lies in month 1, which starts too early at
    // day 17, so month 2 is taken.
    int month = MonthIndexOfDay(first, firstNeeded);
    if (MonthStartDay(first, month) < firstNeeded)
        ++month;
    // Rounding up can pass the range's end; the last day's month is the furthest shift.
    return std::min(month, MonthIndexOfDay(first, dayCount - 1));
}

LongRangeColumns LongRangeColumnsFor(Date first, int dayCount, int clientRight, int scrollPos)
{
    LongRangeColumns columns;
    columns.width = LongRangeColumnWidth(dayCount, clientRight);
    columns.scrollMonth =
        std::clamp(scrollPos, 0, LongRangeScrollLimit(first, dayCount, clientRight));
    columns.firstDay = MonthStartDay(first, columns.scrollMonth);
    return columns;
}

int DayColumnLeft(const LongRangeColumns& columns, int day)
{
    return ClampPixel(kPlotLeft + (std::int64_t(day) - columns.firstDay) * columns.width);
}

std::optional<int> DayUnderX(int x, const LongRangeColumns& columns, int dayCount)
{
    if (x <= kPlotLeft)
        return std::nullopt;
    const std::int64_t day = columns.firstDay + (std::int64_t(x) - kPlotLeft) / columns.width;
    if (day >= dayCount)
        return std::nullopt;
    return int(day);
}
