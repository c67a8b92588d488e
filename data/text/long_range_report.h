#pragma once

#include "calendar.h"
#include "day_summary.h"
#include "long_range_records.h"

#include <span>
#include <string>

// --csv of a long range starting on `first`: a header, then one row per day in date order.
// A day without readings has minutes 0 and every other field empty; minimum and maximum are
// written as the shortest text that reads back to the same float (CsvNumber), the mean with two
// decimals. No value is written as a negative zero: "-0" is 0, "-0.00" is 0.00.
std::string LongRangeCsv(Date first, std::span<const DaySummary> days);

// A day's fields of that CSV after its date: ",minutes,temperature_min,...".
void AppendDaySummaryFields(std::string& out, const DaySummary& day);

// --stats of a loaded long range: one JSON object and a newline. Each record found is
// {"value":V,"date":"YYYY-MM-DD"}, V null when it is not finite and 0 for either zero; with
// no readings in the range, "records" is empty.
std::string LongRangeStatsJson(int dayCount, const LongRangeRecords& records,
                               const RejectedCounts& rejected = {});
