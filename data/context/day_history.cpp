/*
 * Gathers what the given other years measured at each minute of one calendar day. LoadDayHistory
 * resets the result, loads one year at a time into a single reused DaySeries, and passes the
 * present minutes through Fold, which keeps the extremes and sums. The means come last, once the
 * sums are complete.
 */
#include "day_history.h"

#include "day_summary.h"
#include "readings_file.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The sums of one quantity at each minute, for the means.
struct MinuteSums
{
    std::array<double, kMinutesPerDay> sums;
    std::array<int, kMinutesPerDay> values;
};

void Fold(std::size_t minute, float value, HistoryQuantity& q, MinuteSums& sums)
{
    // NaN must not reach the sum, where it would spoil the mean of the minute for good. A count of
    // 0 marks the first value; min and max start as NaN, which no comparison would replace.
    if (std::isnan(value))
        return;
    // Strictly passed only, so of equal values (-0 and +0) the earliest year's stays.
    if (sums.values[minute] == 0 || value < q.min[minute])
        q.min[minute] = value;
    if (sums.values[minute] == 0 || value > q.max[minute])
        q.max[minute] = value;
    sums.sums[minute] += double(value);
    ++sums.values[minute];
}

} // namespace

void LoadDayHistory(const std::string& folder, Date date, std::span<const Date> otherYears,
                    int altitude, DayHistory& history)
{
    history.years.clear();
    history.yearCount.fill(0);
    HistoryQuantity* const quantities[] = {&history.temperature, &history.humidity,
                                           &history.pressure, &history.seaLevelPressure};
    for (HistoryQuantity* q : quantities)
        *q = HistoryQuantity();

    // About 69 KB of sums, kept on the heap rather than the stack.
    const auto sums = std::make_unique<std::array<MinuteSums, 4>>();
    for (MinuteSums& s : *sums) {
        s.sums.fill(0);
        s.values.fill(0);
    }
    const auto series = std::make_unique<DaySeries>();
    const DateParts day = SplitDate(date);
    for (const Date other : otherYears) {
        const int year = SplitDate(other).year;
        // A year that does not load adds to no count or sum.
        if (LoadDaySeries(folder, year, day.month, day.day, altitude, *series) != Loaded)
            continue;
        bool any = false;
        for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
            if (!series->present[m])
                continue;
            any = true;
            ++history.yearCount[m];
            const float values[] = {series->temperature[m], series->humidity[m],
                                    series->pressure[m], series->seaLevelPressure[m]};
            for (std::size_t q = 0; q < 4; ++q)
                Fold(m, values[q], *quantities[q], (*sums)[q]);
        }
        // A file that loads without a single present minute leaves its year out.
        if (any)
            history.years.push_back(year);
    }
    for (std::size_t q = 0; q < 4; ++q) {
        const MinuteSums& s = (*sums)[q];
        for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
            if (s.values[m] > 0)
                quantities[q]->mean[m] = MeanAsFloat(s.sums[m], s.values[m]);
        }
    }
}
