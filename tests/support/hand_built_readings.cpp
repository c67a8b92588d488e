/*
 * Folds single readings into a day's minute arrays or a period's five-minute bins, and updates the
 * running extremes in the same step. Both functions build on what the caller's objects already
 * hold, so the same objects must be passed for all samples of a day or period.
 */
#include "hand_built_readings.h"

#include "sea_level.h"

#include <cstddef>

void StoreMinuteSample(int hour, int minute, float temperature, float humidity, float pressure,
                       int altitude, DaySeries& day)
{
    // 13:45 gives index 825. A second sample for the same minute replaces the stored values, but
    // the extremes keep what the first one contributed.
    const int i = hour * 60 + minute;
    const float s = ReduceToSeaLevel(pressure, temperature, float(altitude));
    day.present[i] = 1;
    day.humidity[i] = humidity;
    day.temperature[i] = temperature;
    day.pressure[i] = pressure;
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

void FoldPeriodSample(int dayIndex, int hour, int minute, float temperature, float humidity,
                      float pressure, int altitude, ReadingExtremes& extremes,
                      std::span<PeriodBin> bins)
{
    // The division drops the remainder, so 02:15 to 02:19 on day 1 share bin 288 + 24 + 3 = 315.
    PeriodBin& bin =
        bins[std::size_t(dayIndex) * kBinsPerDay + std::size_t(hour * 12 + minute / 5)];
    auto seaLevel = [&] { return ReduceToSeaLevel(pressure, temperature, float(altitude)); };
    bin.present = 1;
    bin.maxHumidity = Raised(humidity, bin.maxHumidity);
    bin.maxTemperature = Raised(temperature, bin.maxTemperature);
    if (RaisesMax(pressure, bin.maxPressure)) {
        bin.maxPressure = pressure;
        bin.seaLevelAtMaxPressure = seaLevel();
    }
    bin.minHumidity = Lowered(humidity, bin.minHumidity);
    bin.minTemperature = Lowered(temperature, bin.minTemperature);
    // Not an else branch, since one sample can be both the highest and the lowest so far.
    if (LowersMin(pressure, bin.minPressure)) {
        bin.minPressure = pressure;
        bin.seaLevelAtMinPressure = seaLevel();
    }
    extremes.maxTemperature = Raised(temperature, extremes.maxTemperature);
    extremes.maxHumidity = Raised(humidity, extremes.maxHumidity);
    // The sea-level value follows the sample with the highest pressure: a later sample with lower
    // pressure but a higher sea-level value leaves it alone, unlike in StoreMinuteSample.
    if (RaisesMax(pressure, extremes.maxPressure)) {
        extremes.maxPressure = pressure;
        extremes.maxSeaLevelPressure = seaLevel();
    }
    extremes.minTemperature = Lowered(temperature, extremes.minTemperature);
    extremes.minHumidity = Lowered(humidity, extremes.minHumidity);
    if (LowersMin(pressure, extremes.minPressure)) {
        extremes.minPressure = pressure;
        extremes.minSeaLevelPressure = seaLevel();
    }
}
