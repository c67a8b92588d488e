/*
 * Spreads a run of days over a fixed number of columns and folds each column's days into one
 * summary. SpreadColumnStart gives the column boundaries, and SpreadColumnOf is its inverse for
 * days inside the range. SummariseColumns takes both ends of a column from SpreadColumnStart, so
 * neighbouring columns meet without a gap or an overlap. No state is kept between calls.
 */
#include "long_range_columns.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

using Quantity = QuantitySummary DaySummary::*;
// SummariseColumns runs the same fold over each member listed here; a quantity left out would keep
// its default values in the columns.
constexpr std::array<Quantity, 4> kQuantities = {&DaySummary::temperature, &DaySummary::humidity,
                                                 &DaySummary::pressure,
                                                 &DaySummary::seaLevelPressure};

} // namespace

// Ten days in four columns start at 0, 2, 5 and 7, and column 4 gives 10, the end of the last one.
int SpreadColumnStart(int column, int dayCount, int columnCount)
{
    // The product is formed in 64 bits: 36600 days times 60000 columns is already more than a
    // 32-bit int holds.
    const std::int64_t columns = std::max(columnCount, 1);
    const std::int64_t i = std::clamp<std::int64_t>(column, 0, columns);
    return int(i * std::max(dayCount, 0) / columns);
}

// With ten days in four columns, day 5 gives (6·4 − 1) / 10 = 2, the column that starts at day 5,
// and day 4 gives 19 / 10 = 1.
int SpreadColumnOf(int day, int dayCount, int columnCount)
{
    if (dayCount <= 0)
        return 0;
    const std::int64_t columns = std::max(columnCount, 1);
    const std::int64_t d = std::clamp(day, 0, dayCount - 1);
    // The last column whose first day is at most `day`: i·dayCount < (day + 1)·columns.
    return int(((d + 1) * columns - 1) / dayCount);
}

std::vector<DaySummary> SummariseColumns(std::span<const DaySummary> days, int columnCount)
{
    // A range holds at most 36600 days.
    const int dayCount = int(std::min<std::size_t>(days.size(), std::size_t(INT_MAX)));
    const int count = std::max(columnCount, 1);
    std::vector<DaySummary> columns;
    columns.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const int start = SpreadColumnStart(i, dayCount, count);
        // The part is empty for some columns when there are more columns than days; such a column
        // keeps its defaults, and the result still has `count` entries.
        const std::span<const DaySummary> part = days.subspan(
            std::size_t(start), std::size_t(SpreadColumnStart(i + 1, dayCount, count) - start));
        DaySummary column;
        for (const Quantity quantity : kQuantities) {
            QuantitySummary& out = column.*quantity;
            double weighted = 0.0;
            std::int64_t minutes = 0;
            for (const DaySummary& day : part) {
                if (day.minutes == 0)
                    continue;
                const QuantitySummary& q = day.*quantity;
                // NaN never wins a comparison, so a day without a value leaves the column's.
                if (!std::isnan(q.min) && !(q.min >= out.min))
                    out.min = q.min;
                if (!std::isnan(q.max) && !(q.max <= out.max))
                    out.max = q.max;
                // The mean is weighted by the quantity's own minutes: 20.0 over 1440 minutes and
                // 10.0 over 480 give 33600 / 1920 = 17.5.
                if (!std::isnan(q.mean)) {
                    weighted += double(q.mean) * q.minutes;
                    minutes += q.minutes;
                }
            }
            if (minutes > 0) {
                out.mean = MeanAsFloat(weighted, int(minutes)); // at most 36600 days of 1440
                out.minutes = int(minutes);
            }
        }
        for (const DaySummary& day : part)
            column.minutes += day.minutes;
        columns.push_back(column);
    }
    return columns;
}
