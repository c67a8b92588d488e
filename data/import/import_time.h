#pragma once

#include "calendar.h"

#include <cstdint>
#include <string_view>

// The time of a row of another logger's export, as written: a date, a clock time, or both
// ("2024-03-04T12:00:00Z", "2024/03/04 9:05", "04.03.2024 09:05:30", "03/04/2024 9:05 PM",
// "+09:00" offsets), or Unix seconds.
struct WrittenTime
{
    bool hasDate = false;
    // The date's three numbers as written; the year is first (YYYY-MM-DD, YYYY/MM/DD) or last.
    int first = 0;
    int second = 0;
    int third = 0;
    bool yearFirst = false;
    char dateSeparator = 0; // '-', '/' or '.'; a dot puts the day first

    bool hasClock = false;
    int hour = 0;
    int minute = 0; // seconds are read and dropped

    bool hasOffset = false; // Z or an offset: the time is converted to local time
    int offsetMinutes = 0;  // east of UTC

    bool unixSeconds = false;
    std::int64_t seconds = 0;
};

// Reads one cell (blanks around it allowed). False for anything that is no such time.
bool ParseWrittenTime(std::string_view cell, WrittenTime& out);

// How a date with the year last orders its day and month.
enum class DateOrder
{
    Unknown,
    DayFirst,   // DD/MM/YYYY, DD.MM.YYYY
    MonthFirst, // MM/DD/YYYY
};

// The calendar date of a written date in `order` (a year-first date is always year, month,
// day; a dotted one day first); false when it names no date.
bool WrittenDate(const WrittenTime& t, DateOrder order, Date& out);

// A local date and minute of the day.
struct LocalMinute
{
    Date date{};
    int minute = 0;
};

// Converts UTC seconds to local time (the TZ of the environment). Rows come in time order
// and a zone's offset changes at most on a quarter hour, so it asks the C library once per
// quarter hour it sees.
class LocalTimeZone
{
public:
    bool ToLocal(std::int64_t utcSeconds, LocalMinute& out);

private:
    std::int64_t m_block = INT64_MIN;
    std::int64_t m_offsetSeconds = 0;
};

// UTC seconds of a date and a clock time at a fixed offset (minutes east of UTC).
std::int64_t UtcSeconds(Date date, int hour, int minute, int offsetMinutes);
