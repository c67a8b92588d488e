#pragma once

#include "calendar.h"
#include "day_summary.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

// A value and the day it was reached; `found` false when no day of the range gave one.
struct DatedValue
{
    bool found = false;
    float value = std::numeric_limits<float>::quiet_NaN();
    Date date{};
};

// Takes `value` of `date` as the record when it passes it strictly (or is the first), so
// ties keep the earliest of days offered in date order. A NaN never counts.
inline void TakeHigher(float value, Date date, DatedValue& record)
{
    if (!std::isnan(value) && (!record.found || value > record.value))
        record = {true, value, date};
}

inline void TakeLower(float value, Date date, DatedValue& record)
{
    if (!std::isnan(value) && (!record.found || value < record.value))
        record = {true, value, date};
}

// The records of a range of daily summaries. Each is the first day that reached it: a later
// day only takes a record by passing it strictly, so ties go to the earliest date. Values
// that are NaN never count. With no readings in the range, no record is found.
struct LongRangeRecords
{
    int daysWithData = 0; // days with at least one minute of readings
    DatedValue maxTemperature;
    DatedValue minTemperature;
    DatedValue maxHumidity;
    DatedValue minHumidity;
    DatedValue maxPressure;
    DatedValue minPressure;
    DatedValue maxSeaLevelPressure;
    DatedValue minSeaLevelPressure;
    DatedValue warmestDay;              // highest daily mean temperature
    DatedValue coldestDay;              // lowest daily mean temperature
    DatedValue largestTemperatureRange; // highest daily maximum minus minimum, as written
};

// `days[i]` is the summary of `first` + i days.
LongRangeRecords FindLongRangeRecords(Date first, std::span<const DaySummary> days);

// One quantity in one calendar month: the means of its daily maxima and minima over the days
// with a value (NaN with none), and the month's extremes.
struct MonthQuantity
{
    float meanOfDailyMaxima = std::numeric_limits<float>::quiet_NaN();
    float meanOfDailyMinima = std::numeric_limits<float>::quiet_NaN();
    DatedValue highest;
    DatedValue lowest;
};

// One calendar month (January to December) over every year of the range.
struct MonthRecords
{
    int month = 0; // 1 to 12
    int daysWithData = 0;
    MonthQuantity temperature;
    MonthQuantity humidity;
    MonthQuantity pressure;
    MonthQuantity seaLevelPressure;
};

// The table of the twelve calendar months, January first. A month the range does not
// reach, or reaches only on days without readings, has daysWithData 0 and nothing found.
std::array<MonthRecords, 12> FindMonthRecords(Date first, std::span<const DaySummary> days);
