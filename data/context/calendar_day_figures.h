#pragma once

#include "calendar.h"
#include "calendar_days.h"
#include "day_summary.h"
#include "long_range_records.h"

#include <array>
#include <limits>
#include <vector>

// How far the normal of a calendar day reaches on either side: a window of 15 days on the
// circle of 366, which wraps from 31 December to 1 January.
inline constexpr int kNormalReach = 7;

// One quantity on one calendar day over the years of a range.
struct CalendarQuantity
{
    // The mean of the daily means of the range's days whose calendar day lies within
    // kNormalReach of this one, each day counted once; NaN with none.
    float normal = std::numeric_limits<float>::quiet_NaN();
    DatedValue lowest;  // the lowest daily minimum of this calendar day; ties to the earliest year
    DatedValue highest; // the highest daily maximum
};

// One calendar day (01-01 to 12-31 with 02-29) over the years of a range.
struct CalendarDayFigures
{
    int daysWithData = 0; // the range's days of this calendar day with readings
    CalendarQuantity temperature;
    CalendarQuantity humidity;
    CalendarQuantity pressure;
    CalendarQuantity seaLevelPressure;
};

// Gathers the calendar days' figures from days given one at a time in date order. Memory is
// fixed: sums of the 366 windows.
class CalendarDaysFold
{
public:
    CalendarDaysFold();

    // `calendarDay` is the index of `date` (CalendarDayIndex).
    void Take(Date date, int calendarDay, const DaySummary& day);

    // The figures of the 366 calendar days, 01-01 first.
    std::vector<CalendarDayFigures> Finish() const;

private:
    // Temperature, humidity, pressure, sea level.
    struct WindowSums
    {
        std::array<double, 4> sums{};
        std::array<int, 4> days{};
    };

    std::vector<CalendarDayFigures> m_days;
    std::vector<WindowSums> m_windows;
};
