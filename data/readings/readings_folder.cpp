/*
 * Answers questions about an already listed folder from its date-ordered map, without touching the
 * disk.
 */
#include "readings_folder.h"

#include "long_range.h"
#include "readings_file.h"

#include <algorithm>
#include <chrono>

Date FirstReadingsDay(const ReadingsStamps& files, Date day)
{
    // `day` itself counts, hence the minus one: a 10-day limit ending on the 20th would start on
    // the 11th.
    const Date earliest = day - std::chrono::days{kMaxLongRangeDays - 1};
    const auto first = files.lower_bound(earliest);
    if (first == files.end() || first->first > day)
        return day;
    return first->first;
}

ReadingsStamps StampsWithin(const ReadingsStamps& files, Date first, Date last)
{
    // Reversed days could put the start iterator past the end one, an invalid range.
    if (last < first)
        return {};
    return ReadingsStamps(files.lower_bound(first), files.upper_bound(last));
}

std::vector<Date> SameDayInOtherYears(const ReadingsStamps& files, Date day)
{
    const std::chrono::year_month_day wanted{day};
    std::vector<Date> days;
    for (const auto& [file, stamp] : files) {
        const std::chrono::year_month_day d{file};
        if (d.month() == wanted.month() && d.day() == wanted.day() && d.year() != wanted.year())
            days.push_back(file);
    }
    return days;
}

bool SameStampsWithin(const ReadingsStamps& a, const ReadingsStamps& b, Date first, Date last)
{
    if (last < first)
        return true;
    // Both ends are given, so a file on one side only makes this false.
    return std::equal(a.lower_bound(first), a.upper_bound(last), b.lower_bound(first),
                      b.upper_bound(last));
}
