// The 366-day calendar of the years side by side: indices, their month and day, the dates
// they name in a year, and distances on the circle that joins 31 December to 1 January.

#include "calendar_days.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A month and day's place in the leap year 2000, counted by the standard library's calendar.
int PlainIndex(int month, int day)
{
    return int((MakeDate(2000, month, day) - MakeDate(2000, 1, 1)).count());
}

TEST(CalendarDays, IndicesMonthsAndDaysGoBothWays)
{
    const struct
    {
        int month, day, index;
        const char* text;
    } cases[] = {
        {1, 1, 0, "01-01"},   {1, 31, 30, "01-31"}, {2, 1, 31, "02-01"},   {2, 28, 58, "02-28"},
        {2, 29, 59, "02-29"}, {3, 1, 60, "03-01"},  {12, 1, 335, "12-01"}, {12, 31, 365, "12-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarDayIndex(c.month, c.day), c.index) << c.text;
        EXPECT_EQ(CalendarMonthDay(c.index).month, c.month) << c.text;
        EXPECT_EQ(CalendarMonthDay(c.index).day, c.day) << c.text;
        EXPECT_EQ(CalendarDayText(c.index), c.text);
    }
    for (int i = 0; i < kCalendarDays; ++i) {
        const MonthDay md = CalendarMonthDay(i);
        ASSERT_EQ(PlainIndex(md.month, md.day), i);
        ASSERT_EQ(CalendarDayIndex(md.month, md.day), i);
    }
}

TEST(CalendarDays, ADateHasTheIndexOfItsMonthAndDayInEveryYear)
{
    EXPECT_EQ(CalendarDayIndex(MakeDate(2023, 2, 28)), 58);
    EXPECT_EQ(CalendarDayIndex(MakeDate(2023, 3, 1)), 60); // 59 is left to 29 February
    EXPECT_EQ(CalendarDayIndex(MakeDate(2024, 3, 1)), 60);
    EXPECT_EQ(CalendarDayIndex(MakeDate(2023, 12, 31)), 365);
    EXPECT_EQ(CalendarDayIndex(MakeDate(2024, 12, 31)), 365);
}

TEST(CalendarDays, TwentyNinthOfFebruaryIsADateOnlyInLeapYears)
{
    const struct
    {
        int year, index;
        std::optional<Date> date;
    } cases[] = {
        {2024, 59, MakeDate(2024, 2, 29)}, {2023, 59, std::nullopt},
        {2000, 59, MakeDate(2000, 2, 29)}, {1900, 59, std::nullopt},
        {2023, 60, MakeDate(2023, 3, 1)},  {2023, 365, MakeDate(2023, 12, 31)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarDayInYear(c.year, c.index), c.date) << c.year << " " << c.index;
}

TEST(CalendarDays, DistanceWrapsFromTheYearsEndToItsStart)
{
    const struct
    {
        int a, b, distance;
    } cases[] = {
        {0, 365, 1}, {365, 0, 1},   {0, 7, 7},     {359, 0, 7},
        {52, 59, 7}, {0, 183, 183}, {0, 184, 182}, {10, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
}

} // namespace
