#pragma once

#include "day_series.h"
#include "load_status.h"
#include "long_range.h"
#include "period_series.h"
#include "reading_extremes.h"

#include <memory>
#include <string>
#include <vector>

// What the last loads brought in: the day's minutes (kept from one day load to the next),
// the bins of the last period load that passed, the daily summaries of the last long range,
// and the status of the last load of any of them.
class LoadedReadings
{
public:
    LoadedReadings();
    LoadedReadings(const LoadedReadings& other);
    LoadedReadings& operator=(const LoadedReadings& other);
    LoadedReadings(LoadedReadings&&) noexcept = default;
    LoadedReadings& operator=(LoadedReadings&&) noexcept = default;

    // Clears the day and reads the day's file from `folder`.
    LoadStatus LoadDay(const std::string& folder, int year, int month, int day, int altitude);
    // Folds the period's files into bins; over 60 days the bins stay as they were.
    LoadStatus LoadPeriod(const std::string& folder, Date first, Date second, int altitude);
    // Summarises every day of a long range here and now (the command line; the window loads
    // off the UI thread and hands the result to TakeLongRange).
    LoadStatus LoadLongRange(const std::string& folder, Date first, Date second, int altitude);
    // Takes a long range loaded elsewhere and how its load ended: Loaded, PeriodTooLong when
    // the range was too long (with its day count), NoFile for a load that was cancelled.
    LoadStatus TakeLongRange(LongRange range, LongRangeStatus status);

    LoadStatus m_loadStatus = NoFile;
    std::unique_ptr<DaySeries> m_day;
    ReadingExtremes m_periodExtremes;
    std::vector<PeriodBin> m_period; // empty until the first period load that passes
    int m_dayCount = 0;              // days of the period last asked for, passed or not
    // The last long range taken: its first day and day count as asked for, the summaries
    // when it loaded, and the extremes over all its days for the axes (the reset values of
    // a period when no day has readings).
    LongRange m_longRange;
    LongRangeStatus m_longRangeStatus = LongRangeStatus::Cancelled;
    ReadingExtremes m_longRangeExtremes;

    // Days of the period whose bins the last successful period load holds.
    int LoadedPeriodDays() const { return int(m_period.size() / kBinsPerDay); }
};
