#pragma once

#include "calendar.h"

#include <cstdint>
#include <string_view>

// The time of a row of another logger's export, as written: a date, a clock time, or both
// ("2024-03-04T12:00:00Z", "2024/03/04 9:05", "04.03.2024 09:05:30", "03/04/2024 9:05 PM",
// "+09:00" offsets, "2026/10/1 24:00" for 0:00 of the next day), or Unix seconds.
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
    // Written as 24:00 (hour and minute are then 0): the time is 0:00 of the day after the
    // date. WrittenDate gives that day; a date read from a column of its own takes one day
    // more when its clock column says so.
    bool nextDay = false;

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
// day; a dotted one day first), the day after it for a clock written 24:00; false when it
// names no date.
bool WrittenDate(const WrittenTime& t, DateOrder order, Date& out);

// Gives `date`, read from a date column, the clock read from a time column of its own: hour,
// minute, offset, and 24:00's next day.
void TakeClock(WrittenTime& date, const WrittenTime& clock);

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
