#pragma once

#include <chrono>

// Whole calendar dates. The zero value is the date a frame holds before any choice.
using Date = std::chrono::sys_days;

inline constexpr Date kZeroDate = Date{std::chrono::year{1899} / 12 / 30};

// A run of days, both counted: a range a picture reads, the days of a long range's column.
struct DayRange
{
    Date first{};
    Date last{};
    bool operator==(const DayRange&) const = default;
};

struct DateParts {
    int year;
    int month;
    int day;
};

inline DateParts SplitDate(Date date)
{
    const std::chrono::year_month_day ymd{date};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

inline Date MakeDate(int year, int month, int day)
{
    return Date{std::chrono::year{year} / month / day};
}
