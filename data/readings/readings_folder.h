#pragma once

#include "calendar.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The readings files of a folder, listed once per load: what a load reads, which other years
// have a day, and what the site knows of a file without reading it (a new reading changes its
// size and its modification time).
struct FileStamp
{
    std::int64_t bytes = 0;
    std::int64_t modifiedSeconds = 0; // since the epoch
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The readings files of a folder by their day.
using ReadingsStamps = std::map<Date, FileStamp>;

// Lists `folder` once: every regular file named as a day's readings file, with its stamp. Anything
// else in the folder, the site's own folder among them, is passed over. None when the folder cannot
// be listed.
std::optional<ReadingsStamps> ListReadingsFiles(const std::string& folder);

// The day of the earliest file dated no later than `day` and at most a long range's days
// before it; `day` itself when there is none.
Date FirstReadingsDay(const ReadingsStamps& files, Date day);

// The stamps of the files of the days first..last.
ReadingsStamps StampsWithin(const ReadingsStamps& files, Date first, Date last);

// Whether `a` and `b` hold the same files with the same stamps within the days first..last.
bool SameStampsWithin(const ReadingsStamps& a, const ReadingsStamps& b, Date first, Date last);

// The days of the files of `day`'s month and day in the other years (29 February: the leap
// years), ascending: what the same day in other years reads.
std::vector<Date> SameDayInOtherYears(const ReadingsStamps& files, Date day);
