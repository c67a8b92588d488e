/*
 * Turns the text of a time cell into its written numbers, and those into a calendar date, UTC
 * seconds or a local minute. ParseWrittenTime tries Unix seconds first, then an optional date,
 * clock, AM/PM mark and offset in that order, with one index `i` moving past what has been read.
 * The date's numbers stay as written, because a date with the year last needs the DateOrder given
 * to WrittenDate. A helper that fails may leave `i` and `out` half changed, so the caller restores
 * both before trying another reading.
 */
#include "import_time.h"

#include "import_files.h"

#include <cctype>
#include <climits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void SkipBlanks(std::string_view s, std::size_t& i)
{
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
}

// Up to `maxDigits` digits at `i` as a number; `digits` how many there were.
bool Number(std::string_view s, std::size_t& i, int maxDigits, int& out, int& digits)
{
    digits = 0;
    int value = 0;
    while (i < s.size() && IsDigit(s[i]) && digits < maxDigits) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    // A digit still waiting means the run is longer than allowed: with maxDigits 4, "12345" is
    // refused instead of being read as 1234. `out` then keeps its old value, while `i` has moved.
    if (digits == 0 || (i < s.size() && IsDigit(s[i])))
        return false;
    out = value;
    return true;
}

bool Date3(std::string_view s, std::size_t& i, WrittenTime& out)
{
    int a = 0, b = 0, c = 0, da = 0, db = 0, dc = 0;
    if (!Number(s, i, 4, a, da) || i >= s.size())
        return false;
    const char sep = s[i];
    if (sep != '-' && sep != '/' && sep != '.')
        return false;
    ++i;
    if (!Number(s, i, 2, b, db) || i >= s.size() || s[i] != sep)
        return false;
    ++i;
    if (!Number(s, i, 4, c, dc))
        return false;
    // The digit counts pick the layout: 2024/3/4 has da = 4 and dc = 1, 04.03.2024 has da = 2 and
    // dc = 4. 24-3-4 and 123/4/2024 fit neither and fail.
    out.yearFirst = da == 4;
    if (out.yearFirst ? dc > 2 : dc != 4 || da > 2)
        return false;
    out.hasDate = true;
    out.first = a;
    out.second = b;
    out.third = c;
    out.dateSeparator = sep;
    return true;
}

bool Clock(std::string_view s, std::size_t& i, WrittenTime& out)
{
    int hour = 0, minute = 0, second = 0, digits = 0;
    bool fraction = false; // a fraction of a second other than zero
    if (!Number(s, i, 2, hour, digits) || i >= s.size() || s[i] != ':')
        return false;
    ++i;
    if (!Number(s, i, 2, minute, digits) || digits != 2)
        return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!Number(s, i, 2, second, digits) || digits != 2 || second > 60)
            return false;
        if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
            ++i;
            if (i >= s.size() || !IsDigit(s[i]))
                return false;
            // The fraction matters only for the 24th hour: 24:00:00.0 is the end of the day,
            // 24:00:00.5 is refused.
            while (i < s.size() && IsDigit(s[i]))
                fraction |= s[i++] != '0';
        }
    }
    // 24:00 is the end of the day: the JMA's exports and ISO 8601 write it for 0:00 of the
    // next one. Any later time of the 24th hour is no time.
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && !fraction;
    if ((hour > 23 && !endOfDay) || minute > 59)
        return false;
    out.hasClock = true;
    out.hour = endOfDay ? 0 : hour;
    out.minute = minute;
    out.nextDay = endOfDay;
    return true;
}

// Needs i <= s.size(), or the unsigned subtraction wraps, and `word` in lower case, since only the
// cell's characters are lowered.
bool EqualsNoCase(std::string_view s, std::size_t i, std::string_view word)
{
    if (s.size() - i < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(s[i + k])) != word[k])
            return false;
    }
    return true;
}

// " AM" / " PM" after a clock of 1 to 12.
bool AmPm(std::string_view s, std::size_t& i, WrittenTime& out)
{
    const bool am = EqualsNoCase(s, i, "am");
    const bool pm = EqualsNoCase(s, i, "pm");
    if (!am && !pm)
        return true;
    if (out.nextDay || out.hour < 1 || out.hour > 12)
        return false;
    i += 2;
    // 12 is the hour that wraps: 12 AM gives 12 % 12 + 0 = 0, 12 PM gives 0 + 12 = 12, and 9 PM
    // gives 21.
    out.hour = out.hour % 12 + (pm ? 12 : 0);
    return true;
}

// The offset is optional: with none, this returns true and leaves hasOffset false, and
// ParseWrittenTime's last check refuses any other text left in the cell.
bool Offset(std::string_view s, std::size_t& i, WrittenTime& out)
{
    if (i < s.size() && (s[i] == 'Z' || s[i] == 'z')) {
        ++i;
        out.hasOffset = true;
        return true;
    }
    if (EqualsNoCase(s, i, "utc")) {
        i += 3;
        out.hasOffset = true;
        if (i >= s.size() || (s[i] != '+' && s[i] != '-'))
            return true;
    }
    if (i >= s.size() || (s[i] != '+' && s[i] != '-'))
        return true;
    const bool negative = s[i] == '-';
    ++i;
    // +HH, +HH:MM or +HHMM.
    const auto twoDigits = [&](int& out) {
        if (s.size() - i < 2 || !IsDigit(s[i]) || !IsDigit(s[i + 1]))
            return false;
        out = (s[i] - '0') * 10 + (s[i + 1] - '0');
        i += 2;
        return true;
    };
    int hours = 0, minutes = 0;
    if (!twoDigits(hours) || hours > 14)
        return false;
    if (i < s.size() && s[i] == ':')
        ++i;
    if (i < s.size() && IsDigit(s[i]) && (!twoDigits(minutes) || minutes > 59))
        return false;
    if (i < s.size() && IsDigit(s[i]))
        return false;
    out.hasOffset = true;
    // The sign covers the minutes too: +09:00 gives 540 and -0330 gives -210.
    out.offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

bool UnixSeconds(std::string_view s, WrittenTime& out)
{
    std::size_t i = 0;
    std::int64_t value = 0;
    int digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) {
        // Stops at a fourteenth digit, so `value` stays below 10^13 and cannot overflow.
        if (digits >= 13)
            return false;
        value = value * 10 + (s[i] - '0');
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
    }
    // Nine or ten digits are seconds (from 1973 on), thirteen milliseconds.
    if (i != s.size() || (digits != 9 && digits != 10 && digits != 13))
        return false;
    out.unixSeconds = true;
    out.seconds = digits == 13 ? value / 1000 : value;
    return true;
}

} // namespace

bool ParseWrittenTime(std::string_view cell, WrittenTime& out)
{
    out = WrittenTime{};
    std::size_t i = 0;
    SkipBlanks(cell, i);
    std::size_t end = cell.size();
    while (end > i && (cell[end - 1] == ' ' || cell[end - 1] == '\t'))
        --end;
    // Cut at the end only, so that `i` indexes `s` as it did `cell`. A cell of blanks leaves
    // nothing to read and fails at the last check.
    const std::string_view s = cell.substr(0, end);
    if (UnixSeconds(s.substr(i), out))
        return true;
    out = WrittenTime{};
    const std::size_t start = i;
    // A clock alone fails here after its hour has been read: in "9:05" the ':' is no date
    // separator, so `i` goes back to the 9 for Clock.
    if (!Date3(s, i, out)) {
        out = WrittenTime{};
        i = start;
    }
    if (out.hasDate) {
        if (i < s.size() && (s[i] == 'T' || s[i] == 't'))
            ++i;
        else
            SkipBlanks(s, i);
    }
    if (i < s.size()) {
        if (!Clock(s, i, out))
            return false;
        SkipBlanks(s, i);
        if (!AmPm(s, i, out))
            return false;
        SkipBlanks(s, i);
        if (!Offset(s, i, out))
            return false;
        SkipBlanks(s, i);
    }
    return i == s.size() && (out.hasDate || out.hasClock);
}

bool WrittenDate(const WrittenTime& t, DateOrder order, Date& out)
{
    int year = 0, month = 0, day = 0;
    if (t.yearFirst) {
        year = t.first;
        month = t.second;
        day = t.third;
    } else {
        year = t.third;
        // Unknown counts as day first: 03/04/2024 is 3 April unless `order` is MonthFirst, which
        // makes it 4 March.
        const bool dayFirst = t.dateSeparator == '.' || order != DateOrder::MonthFirst;
        day = dayFirst ? t.first : t.second;
        month = dayFirst ? t.second : t.first;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{unsigned(month)},
                                          std::chrono::day{unsigned(day)}};
    // ok() refuses days such as 30 February. A WrittenTime without a date has year 0 and fails
    // here too.
    if (year < 1 || !ymd.ok())
        return false;
    out = Date{ymd};
    if (t.nextDay)
        out += std::chrono::days{1};
    return true;
}

void TakeClock(WrittenTime& date, const WrittenTime& clock)
{
    date.hasClock = clock.hasClock;
    date.hour = clock.hour;
    date.minute = clock.minute;
    date.nextDay = clock.nextDay;
    date.hasOffset = clock.hasOffset;
    date.offsetMinutes = clock.offsetMinutes;
}

std::int64_t UtcSeconds(Date date, int hour, int minute, int offsetMinutes)
{
    const std::int64_t days = date.time_since_epoch().count();
    // East of UTC is ahead, so the offset is subtracted: 09:05 at 540 leaves 545 - 540 = 5 minutes
    // past 0:00 UTC. A negative result falls on the day before.
    return days * 86400 + (std::int64_t(hour) * 60 + minute - offsetMinutes) * 60;
}

bool LocalTimeZone::ToLocal(std::int64_t utcSeconds, LocalMinute& out)
{
    // Far outside any calendar a logger writes; keeps the arithmetic below in range.
    constexpr std::int64_t kLimit = std::int64_t(1) << 40;
    if (utcSeconds < -kLimit || utcSeconds > kLimit)
        return false;
    // Rounds down for negative times too: second -1 is in block -1, where plain division would
    // give block 0.
    const std::int64_t block = utcSeconds >= 0 ? utcSeconds / 900 : (utcSeconds - 899) / 900;
    if (block != m_block) {
        if (!LocalOffsetAt(block * 900, m_offsetSeconds))
            return false;
        // Set only after the lookup succeeds, so a block that failed is asked for again. Calls
        // change these members without a lock, so threads need an object each.
        m_block = block;
    }
    const std::int64_t localSeconds = utcSeconds + m_offsetSeconds;
    const std::int64_t days =
        localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    out.date = Date{std::chrono::days{days}};
    out.minute = int((localSeconds - days * 86400) / 60);
    return true;
}
