/*
 * Groups consecutive days into columns of a fixed size and folds each group into one summary.
 * ColumnCount gives the number of columns SummariseColumns returns for the same number of days and
 * column size, because both round up and both treat a size below one as one.
 */
#include "long_range_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

using Quantity = QuantitySummary DaySummary::*;
// One loop serves the four quantities through these member pointers.
constexpr std::array<Quantity, 4> kQuantities = {&DaySummary::temperature, &DaySummary::humidity,
                                                 &DaySummary::pressure,
                                                 &DaySummary::seaLevelPressure};

} // namespace

// Rounds up, so a part-filled column counts: ten days at four a column give (10 + 3) / 4 = 3. No
// days give 0.
int ColumnCount(int dayCount, int daysPerColumn)
{
    // Held in 64 bits so that adding k − 1 to a large day count cannot overflow.
    const std::int64_t k = std::max(daysPerColumn, 1);
    return int((std::max(dayCount, 0) + k - 1) / k);
}

std::vector<DaySummary> SummariseColumns(std::span<const DaySummary> days, int daysPerColumn)
{
    const std::size_t k = std::size_t(std::max(daysPerColumn, 1));
    std::vector<DaySummary> columns;
    columns.reserve((days.size() + k - 1) / k);
    for (std::size_t start = 0; start < days.size(); start += k) {
        // The last column is cut to the days left: ten days at four a column make parts of 4, 4
        // and 2.
        const std::span<const DaySummary> part =
            days.subspan(start, std::min(k, days.size() - start));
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
                // The negated test also holds while out.max is NaN, so a first value can replace a
                // NaN start.
                if (!std::isnan(q.max) && !(q.max <= out.max))
                    out.max = q.max;
                if (!std::isnan(q.mean)) {
                    weighted += double(q.mean) * day.minutes;
                    minutes += day.minutes;
                }
            }
            if (minutes > 0)
                out.mean = MeanAsFloat(weighted, int(minutes)); // at most 36600 days of 1440
        }
        // Every day of the part is added here, whatever its quantities hold; days without readings
        // add zero.
        for (const DaySummary& day : part)
            column.minutes += day.minutes;
        columns.push_back(column);
    }
    return columns;
}
