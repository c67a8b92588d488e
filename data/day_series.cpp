/*
 * Loads one day's readings file into arrays of 1440 minutes. LoadDaySeries clears the series and
 * calls LoadDayFile, whose DaySink passes each reading line it is given to StoreMinuteSample.
 * Every sample writes its minute and is tested against the day's extremes.
 */
#include "day_series.h"

#include "readings_file.h"
#include "sea_level.h"


void StoreMinuteSample(int hour, int minute, float temperature, float humidity, float pressure,
                       int altitude, DaySeries& day)
{
    // 00:00 is 0 and 23:59 is 1439; there is no range check here.
    const int i = hour * 60 + minute;
    day.present[i] = 1;
    day.humidity[i] = humidity;
    day.temperature[i] = temperature;
    day.pressure[i] = pressure;
    const float s = ReduceToSeaLevel(pressure, temperature, float(altitude));
    day.seaLevelPressure[i] = s;

    // Tested per sample, not per minute: a second reading at 12:30 replaces index 750, but an
    // extreme set by the first one remains.
    ReadingExtremes& e = day.extremes;
    if (RaisesMax(temperature, e.maxTemperature))
        e.maxTemperature = temperature;
    if (RaisesMax(humidity, e.maxHumidity))
        e.maxHumidity = humidity;
    if (RaisesMax(pressure, e.maxPressure))
        e.maxPressure = pressure;
    if (RaisesMax(s, e.maxSeaLevelPressure))
        e.maxSeaLevelPressure = s;
    if (LowersMin(temperature, e.minTemperature))
        e.minTemperature = temperature;
    if (LowersMin(humidity, e.minHumidity))
        e.minHumidity = humidity;
    if (LowersMin(pressure, e.minPressure))
        e.minPressure = pressure;
    if (LowersMin(s, e.minSeaLevelPressure))
        e.minSeaLevelPressure = s;
}

namespace {

class DaySink final : public ReadingSink
{
public:
    DaySink(DaySeries& day, int altitude) : m_day(day), m_altitude(altitude) {}
    void Take(const ReadingLine& l) override
    {
        StoreMinuteSample(l.hour, l.minute, l.temperature, l.humidity, l.pressure, m_altitude,
                          m_day);
    }

private:
    // A reference, so the series must outlive the sink.
    DaySeries& m_day;
    int m_altitude;
};

} // namespace

LoadStatus LoadDayFile(const std::string& folder, int year, int month, int day, int altitude,
                       DaySeries& series)
{
    // Nothing is cleared here; samples are added on top of what the series holds.
    DaySink sink(series, altitude);
    return ReadReadingsFile(BuildReadingsPath(folder, year, month, day), sink);
}

LoadStatus LoadDaySeries(const std::string& folder, int year, int month, int day, int altitude,
                         DaySeries& series)
{
    series.extremes = ReadingExtremes{};
    // A value of 0 is also a possible reading, so `present` tells whether a minute has one.
    series.present.fill(0);
    series.humidity.fill(0);
    series.temperature.fill(0);
    series.pressure.fill(0);
    series.seaLevelPressure.fill(0);
    return LoadDayFile(folder, year, month, day, altitude, series);
}
