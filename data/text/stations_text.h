#pragma once

#include "calendar.h"
#include "day_series.h"
#include "day_summary.h"
#include "period_series.h"

#include <span>
#include <string>

// The parts of --csv and --stats that several loggers' folders add: the columns of stations
// 2, 3, ... after the main station's, and each station's differences from the main one.
// Station 1 is the first of every list; a station that could not be loaded is an empty
// series (nullptr, or no bins or days) and leaves its fields empty.

// --csv of a day: the main station's columns, then each station k's suffixed "_k"; a row for
// every minute that any station has.
std::string StationsDayCsv(std::span<const DaySeries* const> stations);

// --csv of a period starting on `start`: a row for every five-minute bin that any station has.
std::string StationsPeriodCsv(Date start, std::span<const std::span<const PeriodBin>> stations);

// --csv of a long range starting on `first`: a row for every day of station 1's range; a
// station without the day writes nothing in its fields, not even its minutes.
std::string StationsLongRangeCsv(Date first, std::span<const std::span<const DaySummary>> stations);

// Another station's values minus station 1's, over the times both have a value (NaN is
// none; a value that is no finite number is none either).
class DifferenceFold
{
public:
    void Add(float station1, float other);
    int Count() const { return m_count; }
    double Mean() const { return m_sum / m_count; }
    double Min() const { return m_min; }
    double Max() const { return m_max; }

private:
    int m_count = 0;
    double m_sum = 0;
    double m_min = 0;
    double m_max = 0;
};

// {"mean":M,"min":L,"max":H,"minutes":N}, the numbers with two decimals, or {"minutes":0}
// when the two share no time; `countName` names the count ("minutes", "days").
std::string DifferenceJson(const DifferenceFold& fold, const char* countName);

// {"temperature":{..},"humidity":{..},"pressure":{..}}: station k's minute values minus station
// 1's over the minutes both have (the pressure as measured).
std::string DayDifferencesJson(const DaySeries& station1, const DaySeries& other);

// The same over the days both have a mean of, of the daily means: {"temperature":{.., "days":N},
// ..}. `other` may be shorter (a station without the range): its missing days are none.
std::string LongRangeDifferencesJson(std::span<const DaySummary> station1,
                                     std::span<const DaySummary> other);
