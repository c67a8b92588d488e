/*
 * Converts between dates and places in a 366-day year through one table of month starts, so 29
 * February holds index 59 even in years that lack it.
 */
#include "calendar_days.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The index of each month's first day in a leap year, and one past December.
constexpr std::array<int, 13> kMonthStarts = {0,   31,  60,  91,  121, 152,          182,
                                              213, 244, 274, 305, 335, kCalendarDays};

} // namespace

int CalendarDayIndex(int month, int day)
{
    return kMonthStarts[std::size_t(month - 1)] + day - 1;
}

int CalendarDayIndex(Date date)
{
    const DateParts d = SplitDate(date);
    return CalendarDayIndex(d.month, d.day);
}

MonthDay CalendarMonthDay(int index)
{
    int month = 1;
    // Index 59 passes 31 but not 60, so the loop stops at month 2 and the day is 59 - 31 + 1 = 29.
    while (month < 12 && index >= kMonthStarts[std::size_t(month)])
        ++month;
    return {month, index - kMonthStarts[std::size_t(month - 1)] + 1};
}

std::optional<Date> CalendarDayInYear(int year, int index)
{
    const MonthDay md = CalendarMonthDay(index);
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month(unsigned(md.month)),
                                          std::chrono::day(unsigned(md.day))};
    // Index 59 in 2023 makes 29 February 2023, which is not ok.
    if (!ymd.ok())
        return std::nullopt;
    return Date{ymd};
}

int CalendarDistance(int a, int b)
{
    const int apart = std::abs(a - b);
    // The shorter way round: 0 and 365 are 365 apart directly, so the distance is 366 - 365 = 1.
    return apart <= kCalendarDays / 2 ? apart : kCalendarDays - apart;
}

std::string CalendarDayText(int index)
{
    const MonthDay md = CalendarMonthDay(index);
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d", md.month, md.day);
    return text;
}
