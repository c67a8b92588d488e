/*
 * Hands each day once, in date order, to two independent folds, then takes the mean over the years
 * from the finished year figures.
 */
#include "almanac.h"

#include <chrono>

Almanac BuildAlmanac(Date first, std::span<const DaySummary> days)
{
    CalendarDaysFold calendar;
    YearFiguresFold years;
    Date date = first;
    for (const DaySummary& day : days) {
        const DateParts parts = SplitDate(date);
        const int calendarDay = CalendarDayIndex(parts.month, parts.day);
        calendar.Take(date, calendarDay, day);
        years.Take(date, parts.year, calendarDay, day);
        // Days without readings advance the date too, which keeps days[i] on first + i.
        date += std::chrono::days{1};
    }
    Almanac almanac;
    almanac.calendarDays = calendar.Finish();
    almanac.years = years.Finish();
    almanac.allYearsTemperatureMean = AllYearsTemperatureMean(almanac.years);
    return almanac;
}
