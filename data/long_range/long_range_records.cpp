/*
 * Finds the extremes of a run of daily summaries, once for the whole range and once for each
 * calendar month. Both searches walk the days in order and carry the date along, since a summary
 * is matched to its date by position alone. The Take functions settle ties by that order. The
 * monthly search also gathers sums on the way and turns them into means after the last day.
 */
#include "long_range_records.h"

#include "written_difference.h"

#include <cmath>
#include <cstddef>

namespace {

// Sums of daily maxima and minima of one quantity in one month, for their means.
struct MonthSums
{
    // Summed as double so that adding many float values over a long range loses little precision.
    double maxima = 0;
    double minima = 0;
    // Days that gave this quantity a value, which can be fewer than the month's daysWithData.
    int days = 0;
};

// Adds one day to a month's extremes and sums. Only a day with a value raises the divisor, so
// maxima of 10, 14 and NaN average 24 / 2 = 12.
void FoldMonthQuantity(const QuantitySummary& day, Date date, MonthQuantity& month, MonthSums& sums)
{
    TakeHigher(day.max, date, month.highest);
    TakeLower(day.min, date, month.lowest);
    // min and max are NaN together (a sea level that never reduced to a number).
    if (!std::isnan(day.max)) {
        sums.maxima += double(day.max);
        sums.minima += double(day.min);
        ++sums.days;
    }
}

// Must run after the last day is folded. Without a counted day the means stay NaN, and the
// division by zero is avoided.
void FinishMonthQuantity(const MonthSums& sums, MonthQuantity& month)
{
    if (sums.days > 0) {
        month.meanOfDailyMaxima = MeanAsFloat(sums.maxima, sums.days);
        month.meanOfDailyMinima = MeanAsFloat(sums.minima, sums.days);
    }
}

} // namespace

LongRangeRecords FindLongRangeRecords(Date first, std::span<const DaySummary> days)
{
    LongRangeRecords r;
    Date date = first;
    for (const DaySummary& d : days) {
        // A day without minutes offers no record, but the date below still moves on; otherwise
        // each later record would carry too early a date.
        if (d.minutes > 0) {
            ++r.daysWithData;
            TakeHigher(d.temperature.max, date, r.maxTemperature);
            TakeLower(d.temperature.min, date, r.minTemperature);
            TakeHigher(d.humidity.max, date, r.maxHumidity);
            TakeLower(d.humidity.min, date, r.minHumidity);
            TakeHigher(d.pressure.max, date, r.maxPressure);
            TakeLower(d.pressure.min, date, r.minPressure);
            TakeHigher(d.seaLevelPressure.max, date, r.maxSeaLevelPressure);
            TakeLower(d.seaLevelPressure.min, date, r.minSeaLevelPressure);
            // The warmest and coldest days are ranked by daily mean, so they may differ from the
            // dates of the highest and lowest temperature.
            TakeHigher(d.temperature.mean, date, r.warmestDay);
            TakeLower(d.temperature.mean, date, r.coldestDay);
            // As the two are written, so that 21.9 - 6.6 is 15.3 and ties with a day of 15.3.
            TakeHigher(WrittenDifference(d.temperature.max, d.temperature.min), date,
                       r.largestTemperatureRange);
        }
        date += std::chrono::days{1};
    }
    return r;
}

std::array<MonthRecords, 12> FindMonthRecords(Date first, std::span<const DaySummary> days)
{
    std::array<MonthRecords, 12> months;
    // temperature, humidity, pressure, sea level of each month
    std::array<std::array<MonthSums, 4>, 12> sums{};
    // Numbered before the walk, so that a month the range never reaches still has its number.
    for (std::size_t m = 0; m < months.size(); ++m)
        months[m].month = int(m) + 1;

    Date date = first;
    for (const DaySummary& d : days) {
        if (d.minutes > 0) {
            // The year is dropped here: January of one year and January of the next both fold into
            // index 0.
            const std::size_t m = std::size_t(SplitDate(date).month - 1);
            MonthRecords& month = months[m];
            ++month.daysWithData;
            FoldMonthQuantity(d.temperature, date, month.temperature, sums[m][0]);
            FoldMonthQuantity(d.humidity, date, month.humidity, sums[m][1]);
            FoldMonthQuantity(d.pressure, date, month.pressure, sums[m][2]);
            FoldMonthQuantity(d.seaLevelPressure, date, month.seaLevelPressure, sums[m][3]);
        }
        date += std::chrono::days{1};
    }
    // The second index follows the order used in the walk above; the two lists must change
    // together.
    for (std::size_t m = 0; m < months.size(); ++m) {
        FinishMonthQuantity(sums[m][0], months[m].temperature);
        FinishMonthQuantity(sums[m][1], months[m].humidity);
        FinishMonthQuantity(sums[m][2], months[m].pressure);
        FinishMonthQuantity(sums[m][3], months[m].seaLevelPressure);
    }
    return months;
}
