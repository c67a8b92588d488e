#pragma once

#include "calendar.h"
#include "calendar_days.h"
#include "day_classes.h"
#include "day_summary.h"
#include "long_range_records.h"

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

// A value per calendar day of one year, 01-01 first; NaN where the year has none.
using CalendarLine = std::array<float, kCalendarDays>;

// A year's daily means by calendar day, a line per quantity (29 February stays NaN in a
// year that has none).
struct YearMeans
{
    CalendarLine temperature;
    CalendarLine humidity;
    CalendarLine pressure;
    CalendarLine seaLevelPressure;
};

// Consecutive days of a range, each with readings and of one class.
struct DayRun
{
    int days = 0; // 0: no run
    Date first{};
};

// One calendar year of a range, over the range's days of that year.
struct YearFigures
{
    int year = 0;
    int daysWithData = 0;
    // The mean of the daily mean temperatures; NaN with none.
    float temperatureMean = std::numeric_limits<float>::quiet_NaN();
    // temperatureMean minus AllYearsTemperatureMean of the range's years; NaN when either is.
    float temperatureMeanDifference = std::numeric_limits<float>::quiet_NaN();
    DatedValue highest; // the highest daily maximum temperature; ties to the earliest day
    DatedValue lowest;  // the lowest daily minimum temperature
    // Days of each class (kDayClasses order) in this year.
    std::array<int, kDayClassCount> classDays{};
    // The longest run of each class that starts in this year; it may end in the next. Ties
    // go to the earliest run.
    std::array<DayRun, kDayClassCount> longestRuns{};
    YearMeans dailyMeans;
};

// The mean of all years' temperature: the mean of the yearly means (each year with a mean
// weighs the same, however many of its days have readings), summed in year order; NaN when
// no year has one.
float AllYearsTemperatureMean(std::span<const YearFigures> years);

// Gathers the figures of each calendar year from days given one at a time, in date order
// and with no day left out (runs need the days without readings too). Memory is the figures
// of the years seen.
class YearFiguresFold
{
public:
    // `calendarDay` is the index of `date` (CalendarDayIndex), `year` its year.
    void Take(Date date, int year, int calendarDay, const DaySummary& day);

    // Every year from the first day's to the last day's, in order. A run still open at the
    // range's last day ends there. Called once, after the last day.
    std::vector<YearFigures> Finish();

private:
    struct OpenRun
    {
        int days = 0;
        Date first{};
        std::size_t year = 0; // index in m_years of the year of its first day
    };

    void CloseRun(std::size_t dayClass);
    void CloseYearMean();

    std::vector<YearFigures> m_years;
    std::array<OpenRun, kDayClassCount> m_runs{};
    // The daily mean temperatures of the last year so far.
    double m_meanSum = 0;
    int m_meanDays = 0;
};
