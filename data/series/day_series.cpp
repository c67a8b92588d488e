/*
 * Turns one day's readings file into per-minute arrays and running extremes. LoadDaySeries clears
 * the series, then LoadDayFile streams the file through a DaySink, which stores each line's values
 * and notes rejected ones apart.
 */
#include "day_series.h"

#include "readings_file.h"
#include "sea_level.h"

namespace {

template <class Reduce>
inline void StoreSample(int hour, int minute, float temperature, float humidity, float pressure,
                        Reduce& reduce, DaySeries& day)
{
    // 13:05 is slot 785. A later line for the same minute overwrites it, while the extremes still
    // count both.
    const int i = hour * 60 + minute;
    day.present[i] = 1;
    day.humidity[i] = humidity;
    day.temperature[i] = temperature;
    day.pressure[i] = pressure;
    const float s = reduce(pressure, temperature);
    day.seaLevelPressure[i] = s;

    ReadingExtremes& e = day.extremes;
    e.maxTemperature = Raised(temperature, e.maxTemperature);
    e.maxHumidity = Raised(humidity, e.maxHumidity);
    e.maxPressure = Raised(pressure, e.maxPressure);
    e.maxSeaLevelPressure = Raised(s, e.maxSeaLevelPressure);
    e.minTemperature = Lowered(temperature, e.minTemperature);
    e.minHumidity = Lowered(humidity, e.minHumidity);
    e.minPressure = Lowered(pressure, e.minPressure);
    e.minSeaLevelPressure = Lowered(s, e.minSeaLevelPressure);
}

class DaySink
{
public:
    DaySink(DaySeries& day, int altitude) : m_day(day), m_reduce(float(altitude)) {}
    void Take(const ReadingLine& l)
    {
        StoreSample(l.hour, l.minute, l.temperature, l.humidity, l.pressure, m_reduce, m_day);
    }
    void TakeRejected(const ReadingLine& l)
    {
        // Or-ed, since several lines can share a minute. A line left with no value comes only here
        // and does not set `present`.
        m_day.rejected[std::size_t(l.hour * 60 + l.minute)] |= l.rejected;
        m_day.rejectedCounts.Count(l.rejected);
    }

private:
    DaySeries& m_day;
    SeaLevelReducer m_reduce;
};

} // namespace

// Clears nothing, and the arrays have no initializers, so a fresh series goes through
// LoadDaySeries.
LoadStatus LoadDayFile(const std::string& folder, int year, int month, int day, int altitude,
                       DaySeries& series)
{
    DaySink sink(series, altitude);
    return ReadReadingsFileWith(BuildReadingsPath(folder, year, month, day), sink);
}

LoadStatus LoadDaySeries(const std::string& folder, int year, int month, int day, int altitude,
                         DaySeries& series)
{
    // Cleared before the open, so a missing file leaves an empty day, not the previous one.
    series.extremes = ReadingExtremes{};
    series.present.fill(0);
    series.humidity.fill(0);
    series.temperature.fill(0);
    series.pressure.fill(0);
    series.seaLevelPressure.fill(0);
    series.rejected.fill(0);
    series.rejectedCounts = {};
    return LoadDayFile(folder, year, month, day, altitude, series);
}
