/*
 * Finds the other years that have a file for the same month and day, and merges their readings
 * minute by minute. OtherYearsOfDay lists the folder and picks years by file name alone;
 * LoadDayHistory loads those files one after another into one reused DaySeries. Fold updates
 * extremes and sums for each present minute, and the means are worked out after the last year.
 */
#include "day_history.h"

#include "day_summary.h"
#include "decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kPrefix = "vantrel";
constexpr std::string_view kSuffix = ".csv";

// The date in a readings file's name ("vantrel" + yyyymmdd + ".csv"), if it is one and
// names a real date.
bool DateOfFileName(std::string_view name, std::chrono::year_month_day& date)
{
    // 7 + 8 + 4 = 19 characters exactly, which makes the digit positions below certain to exist.
    if (name.size() != kPrefix.size() + 8 + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return false;
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = name[kPrefix.size() + i];
        if (!decimal_digits::IsDigit(c))
            return false;
        digits[i] = c - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const unsigned month = unsigned(digits[4] * 10 + digits[5]);
    const unsigned day = unsigned(digits[6] * 10 + digits[7]);
    date = {std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // The calendar decides: 20240229 is ok, 20230229 is not.
    return date.ok();
}

// The sums of one quantity at each minute, for the means.
struct MinuteSums
{
    std::array<double, kMinutesPerDay> sums;
    std::array<int, kMinutesPerDay> values;
};

void Reset(HistoryQuantity& q)
{
    // NaN stays at minutes where no year gives a value, and filling with it also clears what an
    // earlier load left.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    q.min.fill(kNaN);
    q.max.fill(kNaN);
    q.mean.fill(kNaN);
}

void Fold(std::size_t minute, float value, HistoryQuantity& q, MinuteSums& sums)
{
    // A NaN would turn the minute's sum into NaN. The count of 0 has to stand for the first value,
    // since comparing with the initial NaN is false both ways.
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

std::vector<int> OtherYearsOfDay(const std::string& folder, Date date)
{
    const std::chrono::year_month_day wanted{date};
    std::vector<int> years;
    std::error_code error;
    // Errors in opening and stepping go to `error` instead of being thrown: a folder that cannot
    // be opened gives an empty list, and a failure midway keeps the years found so far.
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::chrono::year_month_day named;
        // DateOfFileName comes first, as `named` has no value until a name has been parsed.
        if (DateOfFileName(entry->path().filename().string(), named) &&
            named.month() == wanted.month() && named.day() == wanted.day() &&
            named.year() != wanted.year())
            years.push_back(int(named.year()));
    }
    // Directory order is unspecified. Ascending years let the earliest keep a tie in Fold and fix
    // the order of the sums.
    std::sort(years.begin(), years.end());
    return years;
}

void LoadDayHistory(const std::string& folder, Date date, int altitude, DayHistory& history)
{
    history.years.clear();
    history.yearCount.fill(0);
    HistoryQuantity* const quantities[] = {&history.temperature, &history.humidity,
                                           &history.pressure, &history.seaLevelPressure};
    for (HistoryQuantity* q : quantities)
        Reset(*q);

    // The sums take about 69 KB, so they live on the heap.
    const auto sums = std::make_unique<std::array<MinuteSums, 4>>();
    for (MinuteSums& s : *sums) {
        s.sums.fill(0);
        s.values.fill(0);
    }
    const auto series = std::make_unique<DaySeries>();
    const DateParts day = SplitDate(date);
    for (const int year : OtherYearsOfDay(folder, date)) {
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
        // Only years that gave at least one minute are listed.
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
