#pragma once

#include "calendar.h"
#include "day_summary.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

// A century: the longest range the long-range load takes.
inline constexpr int kMaxLongRangeDays = 36600;

enum class LongRangeStatus
{
    Loaded,    // every day of the range was read
    Cancelled, // the progress callback asked to stop; no day is kept
    TooLong,   // more than kMaxLongRangeDays days; nothing was read
};

// Name as printed by the command line's --stats ("Loaded", "Cancelled", "TooLong").
const char* LongRangeStatusName(LongRangeStatus status);

// The daily summaries of a range of days.
struct LongRange
{
    Date first{};                 // the earlier date
    int dayCount = 0;             // days from the earlier to the later date, both counted
    std::vector<DaySummary> days; // days[i] is first + i days; empty unless Loaded
};

// Told the days done so far and the days in all; returns false to stop the load. It is
// called on the thread that called LoadLongRange, at the start, every few hundredths of a
// second while the days are read, and once all are done.
using LongRangeProgress = std::function<bool(int done, int total)>;

// Summarises every day from `first` to `last` (in either order) on all cores, each day's
// file read straight into its summary. Memory is a DaySummary per day and a fixed amount
// per thread. Sets `range.first` and `range.dayCount` in every case; `range.days` holds the
// summaries only when the result is Loaded. A stop asked for by `progress` ends every read
// within one chunk of its file.
LongRangeStatus LoadLongRange(const std::string& folder, Date first, Date last, int altitude,
                              LongRange& range, const LongRangeProgress& progress = {});

// Summarises the days `first` + d for each offset d of `which` (each within `days`, none
// twice) on all cores, each day's file read straight into days[d]; the other days are left as
// they are. A day without a readable file has no readings, as in LoadLongRange. Returns the
// offsets of `which` whose file was not read to its end (it could not be opened, or a read
// failed part-way), ascending: their summaries stand for nothing.
std::vector<int> SummariseDays(const std::string& folder, Date first, int altitude,
                               std::span<const int> which, std::vector<DaySummary>& days);
