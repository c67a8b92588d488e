#pragma once

#include "calendar.h"

#include <optional>
#include <string>

// The days of a calendar year as the years side by side show them: 1 January to 31 December
// with 29 February, 366 days whatever the year. A day's index is its place in a leap year:
// 01-01 is 0, 02-29 is 59, 03-01 is 60, 12-31 is 365.
inline constexpr int kCalendarDays = 366;

struct MonthDay
{
    int month; // 1 to 12
    int day;   // 1 to the month's length in a leap year
};

// The index of a month and day; the caller gives a day that exists in a leap year.
int CalendarDayIndex(int month, int day);

// The index of a date's month and day: 1 March is 60 in every year.
int CalendarDayIndex(Date date);

// The month and day of an index from 0 to 365.
MonthDay CalendarMonthDay(int index);

// The date of an index in `year`; none for 29 February of a year that is not a leap year.
std::optional<Date> CalendarDayInYear(int year, int index);

// How many days apart two indices lie on the circle of 366 days, where 31 December and
// 1 January are neighbours: 0 to 183.
int CalendarDistance(int a, int b);

// "01-01" to "12-31".
std::string CalendarDayText(int index);
