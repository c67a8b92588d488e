#pragma once

#include "calendar.h"
#include "day_series.h"
#include "load_status.h"
#include "period_series.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

// The texts of --stats and --csv, also written by the window's "CSVとして保存...".

// A float for JSON: the shortest text that reads back to the same float; a non-finite value
// (an overflowing sea-level reduction) has no JSON number and is written null.
std::string JsonNumber(float value);

// A float for CSV: the shortest text that reads back to the same float; non-finite values
// as inf, -inf and nan.
std::string CsvNumber(float value);

// Each value as a CSV field after a comma; a NaN (a reading the line left out) is an empty one.
void AppendCsvFields(std::string& out, std::initializer_list<float> values);

// A row's time: "HH:MM" of a minute of the day, or "YYYY-MM-DD HH:MM" of the five-minute bin
// `bin` counted from the morning of `start`.
void AppendMinuteTime(std::string& out, int minute);
void AppendBinTime(std::string& out, Date start, std::size_t bin);

// A float with two decimals whatever the C locale ("2.25", "1005.00"); non-finite values as
// inf, -inf and nan.
std::string TwoDecimals(float value);

// A number's text without the sign of a zero: "-0" and "-0.00" (a small negative value
// rounded to two decimals) become "0" and "0.00"; every other text is kept.
std::string WithoutNegativeZero(std::string text);

// The --stats object of a day load: status, present minutes and the day's extremes; those of
// a quantity that none of the day's readings has are null (all of them for a day without
// readings). Where values were left out for
// lying outside the physical limits, "rejected" counts them per quantity.
std::string DayStatsJson(LoadStatus status, const DaySeries& day);

// The --stats object of a period load, its extremes null as a day's are; a period that was too
// long carries only its length.
std::string PeriodStatsJson(LoadStatus status, int dayCount, std::span<const PeriodBin> bins,
                            const ReadingExtremes& extremes, const RejectedCounts& rejected = {});

// ',"rejected":{"temperature":N,"humidity":N,"pressure":N}' when any value was left out,
// else nothing: a load of sound readings prints as it always has.
void AppendRejected(std::string& out, const RejectedCounts& rejected);

// --csv of a day: a header and one row per present minute; a reading the line left out (and
// a sea-level value without the pressure or the temperature) is an empty field.
std::string DayCsv(const DaySeries& day);

// --csv of a period starting on `start`: a header and one row per present bin; a quantity
// that none of the bin's readings has is empty.
std::string PeriodCsv(Date start, std::span<const PeriodBin> bins);

// "2018-08-10".
std::string IsoDate(Date date);
