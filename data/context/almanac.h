#pragma once

#include "calendar.h"
#include "calendar_day_figures.h"
#include "day_summary.h"
#include "year_figures.h"

#include <limits>
#include <span>
#include <vector>

// A range of daily summaries seen by calendar day and by calendar year: the station's own
// records and normals of each day of the year, and each year's figures and daily means.
struct Almanac
{
    std::vector<CalendarDayFigures> calendarDays; // kCalendarDays of them, 01-01 first
    std::vector<YearFigures> years;               // every calendar year the range touches
    // What each year's temperatureMeanDifference is taken from (AllYearsTemperatureMean).
    float allYearsTemperatureMean = std::numeric_limits<float>::quiet_NaN();
};

// The almanac of `days`, where days[i] is the summary of `first` + i days, in one pass over
// them. Memory is the figures of the 366 calendar days and of each year. It reads nothing
// but its arguments, so any number of threads may build almanacs at once.
Almanac BuildAlmanac(Date first, std::span<const DaySummary> days);
