/*
 * Fills one result object from a day's file, a period's files, a long range read here or
 * elsewhere, or days cut out of a span already summarised. A long range, whichever way it was
 * obtained, ends in TakeLongRange, which sets the range, its extremes, rejected counts, day count,
 * almanac and status together, so they describe the same load. LoadHistory only adds to what is
 * held and leaves the status as it was.
 */
#include "loaded_readings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The true extremes of the range, from its first value on: a day colder than the period's
// reset values shows on the axis. With no value at all the reset values stay, and the axes
// come out empty as for a period without readings.
ReadingExtremes RangeExtremes(std::span<const DaySummary> days)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Span
    {
        // The inverted start lets the first value replace both ends: a lone -12.5 gives low = high
        // = -12.5. With no value low stays above high, which is what Found tests.
        float low = kInf;
        float high = -kInf;
        void Take(const QuantitySummary& q)
        {
            if (!std::isnan(q.min))
                low = std::min(low, q.min);
            if (!std::isnan(q.max))
                high = std::max(high, q.max);
        }
        bool Found() const { return low <= high; }
    };
    Span temperature, humidity, pressure, seaLevel;
    for (const DaySummary& day : days) {
        // A day without readings is left out whatever its summary fields hold, so it can't widen
        // an axis.
        if (day.minutes == 0)
            continue;
        temperature.Take(day.temperature);
        humidity.Take(day.humidity);
        pressure.Take(day.pressure);
        seaLevel.Take(day.seaLevelPressure);
    }
    ReadingExtremes e;
    // Decided per quantity: a range with temperatures but no pressures gets true temperature
    // extremes and keeps the reset values for pressure.
    auto put = [](const Span& span, float& minimum, float& maximum) {
        if (span.Found()) {
            minimum = span.low;
            maximum = span.high;
        }
    };
    put(temperature, e.minTemperature, e.maxTemperature);
    put(humidity, e.minHumidity, e.maxHumidity);
    put(pressure, e.minPressure, e.maxPressure);
    put(seaLevel, e.minSeaLevelPressure, e.maxSeaLevelPressure);
    return e;
}

} // namespace

LoadedReadings::LoadedReadings() : m_day(std::make_unique<DaySeries>()) {}

// The day is copied deeply, while the almanac and history are shared because they are const.
// m_longRangeColumns is not in the list, so a copy starts with a fresh cache. A new member must be
// added here by hand. `other` must still own its day, which a moved-from object does not.
LoadedReadings::LoadedReadings(const LoadedReadings& other)
    : m_loadStatus(other.m_loadStatus), m_rejected(other.m_rejected),
      m_day(std::make_unique<DaySeries>(*other.m_day)), m_periodExtremes(other.m_periodExtremes),
      m_period(other.m_period), m_dayCount(other.m_dayCount), m_longRange(other.m_longRange),
      m_longRangeStatus(other.m_longRangeStatus), m_longRangeExtremes(other.m_longRangeExtremes),
      m_almanac(other.m_almanac), m_history(other.m_history)
{
}

LoadedReadings& LoadedReadings::operator=(const LoadedReadings& other)
{
    // The temporary selects the move assignment, so this does not call itself; if copying throws,
    // the target is still unchanged.
    if (this != &other)
        *this = LoadedReadings(other);
    return *this;
}

LoadStatus LoadedReadings::LoadDay(const std::string& folder, int year, int month, int day,
                                   int altitude)
{
    m_loadStatus = LoadDaySeries(folder, year, month, day, altitude, *m_day);
    m_rejected = m_day->rejectedCounts;
    return m_loadStatus;
}

LoadStatus LoadedReadings::LoadPeriod(const std::string& folder, Date first, Date second,
                                      int altitude)
{
    m_loadStatus = LoadPeriodSeries(folder, first, second, altitude, m_period, m_periodExtremes,
                                    m_dayCount, &m_rejected);
    return m_loadStatus;
}

LoadStatus LoadedReadings::LoadLongRange(const std::string& folder, Date first, Date second,
                                         int altitude)
{
    LongRange range;
    // The `::` is needed: inside the class the plain name finds the member function and hides the
    // free one.
    const LongRangeStatus status = ::LoadLongRange(folder, first, second, altitude, range);
    return TakeLongRange(std::move(range), status);
}

LoadStatus LoadedReadings::LoadYears(const std::string& folder, Date first, Date second,
                                     int altitude)
{
    LongRange range;
    const LongRangeStatus status = ::LoadLongRange(folder, first, second, altitude, range);
    std::shared_ptr<const Almanac> almanac;
    // Built before the call below moves `range` away, and only from a complete load.
    if (status == LongRangeStatus::Loaded)
        almanac = std::make_shared<const Almanac>(BuildAlmanac(range.first, range.days));
    return TakeLongRange(std::move(range), status, std::move(almanac));
}

void LoadedReadings::LoadHistory(const std::string& folder, Date date, int altitude,
                                 const ReadingsStamps* files)
{
    std::vector<Date> otherYears;
    // When the folder can't be listed, the list of years stays empty but m_history is still set.
    // ReadingsModel::Reload reads a non-null history as one already fetched.
    if (files) {
        otherYears = SameDayInOtherYears(*files, date);
    } else if (const std::optional<ReadingsStamps> listed = ListReadingsFiles(folder)) {
        otherYears = SameDayInOtherYears(*listed, date);
    }
    auto history = std::make_shared<DayHistory>();
    LoadDayHistory(folder, date, otherYears, altitude, *history);
    m_history = std::move(history);
}

std::optional<LoadStatus>
LoadedReadings::TakeFromSpan(const LongRange& span, DayRange days,
                             const std::shared_ptr<const Almanac>& spanAlmanac, bool withAlmanac)
{
    const Date end = span.first + std::chrono::days{span.dayCount - 1};
    // Refuses before any member changes, so the caller can still load from disk. The summaries
    // must match the day count. The first day may precede the span's, but by no more than a range
    // of kMaxLongRangeDays ending on the span's last day would reach.
    if (int(span.days.size()) != span.dayCount || days.last > end ||
        days.first < end - std::chrono::days{kMaxLongRangeDays - 1} || days.first > days.last)
        return std::nullopt;
    LongRange slice;
    slice.first = days.first;
    slice.dayCount = PeriodDayCount(days.first, days.last);
    slice.days.resize(std::size_t(slice.dayCount));
    // Days before the span keep their default summaries. With a span from 2018-03-01 and days from
    // 2018-02-27, slots 0 and 1 stay default and slot 2 takes the span's day 0.
    for (Date day = std::max(days.first, span.first); day <= days.last; day += std::chrono::days{1})
        slice.days[std::size_t((day - days.first).count())] =
            span.days[std::size_t((day - span.first).count())];
    std::shared_ptr<const Almanac> almanac;
    if (withAlmanac) {
        // The ready almanac covers the whole span, so it fits only a slice with the same first day
        // and length.
        const bool whole = slice.first == span.first && slice.dayCount == span.dayCount;
        almanac = whole && spanAlmanac
                      ? spanAlmanac
                      : std::make_shared<const Almanac>(BuildAlmanac(slice.first, slice.days));
    }
    return TakeLongRange(std::move(slice), LongRangeStatus::Loaded, std::move(almanac));
}

LoadStatus LoadedReadings::TakeLongRange(LongRange range, LongRangeStatus status,
                                         std::shared_ptr<const Almanac> almanac)
{
    m_almanac = status == LongRangeStatus::Loaded ? std::move(almanac) : nullptr;
    // The extremes and rejected counts are read from `range` before it is moved into the member;
    // the day count is then taken from the member.
    m_longRangeExtremes = RangeExtremes(range.days);
    m_rejected = {};
    for (const DaySummary& day : range.days)
        m_rejected += day.rejected;
    m_longRange = std::move(range);
    m_longRangeStatus = status;
    m_dayCount = m_longRange.dayCount;
    switch (status) {
    case LongRangeStatus::Loaded:
        m_loadStatus = Loaded;
        break;
    case LongRangeStatus::TooLong:
        m_loadStatus = PeriodTooLong;
        break;
    // ReadingsModel::AwaitLongRange also comes this way, with an empty range, to show a long range
    // that is still being read.
    case LongRangeStatus::Cancelled:
        m_loadStatus = NoFile;
        break;
    }
    return m_loadStatus;
}
