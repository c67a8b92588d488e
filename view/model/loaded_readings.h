#pragma once

#include "almanac.h"
#include "column_summary_cache.h"
#include "day_history.h"
#include "day_series.h"
#include "load_status.h"
#include "long_range.h"
#include "period_series.h"
#include "reading_extremes.h"
#include "readings_folder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a load brought in: a day's minutes (with the same day in other years when asked), a
// period's five-minute bins, or a long range's daily summaries (with their almanac for the years
// side by side), and how the load ended. The readings model fills a fresh one for every load,
// so only the part of the selection's mode holds anything.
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
    // The same and the range's almanac, for the years side by side.
    LoadStatus LoadYears(const std::string& folder, Date first, Date second, int altitude);
    // Takes a long range loaded elsewhere and how its load ended: Loaded, PeriodTooLong when
    // the range was too long (with its day count), NoFile for a load that was cancelled; with
    // its almanac when one was built.
    LoadStatus TakeLongRange(LongRange range, LongRangeStatus status,
                             std::shared_ptr<const Almanac> almanac = nullptr);
    // Reads the calendar day of `date` in every other year of `folder`, after LoadDay: the
    // years from `files` when the folder was listed already, else from one listing of it.
    void LoadHistory(const std::string& folder, Date date, int altitude,
                     const ReadingsStamps* files = nullptr);
    // Takes the days `days` of a long range cut from the summaries of `span` (read at the
    // load's altitude), with the almanac when `withAlmanac`: `spanAlmanac` when the days are
    // the whole span, else one built from them. None when the days do not lie within what the
    // span could hold (no file before its first day was read because there is none).
    std::optional<LoadStatus> TakeFromSpan(const LongRange& span, DayRange days,
                                           const std::shared_ptr<const Almanac>& spanAlmanac,
                                           bool withAlmanac);

    LoadStatus m_loadStatus = NoFile;
    // The values the load left out for lying outside the physical limits, whatever it loaded.
    RejectedCounts m_rejected;
    std::unique_ptr<DaySeries> m_day;
    ReadingExtremes m_periodExtremes;
    std::vector<PeriodBin> m_period; // dayCount * 288 bins; none for a period too long
    // Days of the period or long range asked for, loaded or too long: the one day count of
    // what is shown.
    int m_dayCount = 0;
    // The long range taken: its first day and day count as asked for, the summaries when it
    // loaded, and the extremes over all its days for the axes (the reset values of a period
    // when no day has readings).
    LongRange m_longRange;
    LongRangeStatus m_longRangeStatus = LongRangeStatus::Cancelled;
    ReadingExtremes m_longRangeExtremes;
    // The long range's columns where the whole range shows several days a column.
    ColumnSummaryCache m_longRangeColumns;
    // The almanac of a loaded range shown as years side by side; none otherwise. Shared, as it
    // never changes once built.
    std::shared_ptr<const Almanac> m_almanac;
    // The same calendar day in the folder's other years, when the day was loaded with it.
    std::shared_ptr<const DayHistory> m_history;
};
