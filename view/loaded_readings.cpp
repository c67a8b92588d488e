/*
 * Runs the day and period loads into the members and keeps the status of whichever ran last.
 */
#include "loaded_readings.h"

LoadedReadings::LoadedReadings() : m_day(std::make_unique<DaySeries>()) {}

// The day series is cloned, so loading a day into one object leaves the other's as it was. `other`
// must not have been moved from, as its m_day would be null.
LoadedReadings::LoadedReadings(const LoadedReadings& other)
    : m_loadStatus(other.m_loadStatus), m_day(std::make_unique<DaySeries>(*other.m_day)),
      m_periodExtremes(other.m_periodExtremes), m_period(other.m_period),
      m_dayCount(other.m_dayCount)
{
}

LoadedReadings& LoadedReadings::operator=(const LoadedReadings& other)
{
    // The copy is complete before it is moved in, so an exception while copying leaves this object
    // unchanged.
    if (this != &other)
        *this = LoadedReadings(other);
    return *this;
}

LoadStatus LoadedReadings::LoadDay(const std::string& folder, int year, int month, int day,
                                   int altitude)
{
    m_loadStatus = LoadDaySeries(folder, year, month, day, altitude, *m_day);
    return m_loadStatus;
}

LoadStatus LoadedReadings::LoadPeriod(const std::string& folder, Date first, Date second,
                                      int altitude)
{
    m_loadStatus =
        LoadPeriodSeries(folder, first, second, altitude, m_period, m_periodExtremes, m_dayCount);
    return m_loadStatus;
}
