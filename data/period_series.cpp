#include "period_series.h"

#include "readings_file.h"
#include "sea_level.h"

#include <cstddef>

void FoldPeriodSample(int dayIndex, int hour, int minute, float temperature, float humidity,
                      float pressure, int altitude, ReadingExtremes& extremes,
                      std::span<PeriodBin> bins)
{
    const std::size_t b = std::size_t(dayIndex) * kBinsPerDay + std::size_t(hour * 12 + minute / 5);
    PeriodBin& bin = bins[b];
    bin.present = 1;
    if (RaisesMax(humidity, bin.maxHumidity))
        bin.maxHumidity = humidity;
    if (RaisesMax(temperature, bin.maxTemperature))
        bin.maxTemperature = temperature;
    if (RaisesMax(pressure, bin.maxPressure)) {
        bin.maxPressure = pressure;
        bin.seaLevelAtMaxPressure = ReduceToSeaLevel(pressure, temperature, float(altitude));
    }
    if (LowersMin(humidity, bin.minHumidity))
        bin.minHumidity = humidity;
    if (LowersMin(temperature, bin.minTemperature))
        bin.minTemperature = temperature;
    if (LowersMin(pressure, bin.minPressure)) {
        bin.minPressure = pressure;
        bin.seaLevelAtMinPressure = ReduceToSeaLevel(pressure, temperature, float(altitude));
    }

    if (RaisesMax(temperature, extremes.maxTemperature))
        extremes.maxTemperature = temperature;
    if (RaisesMax(humidity, extremes.maxHumidity))
        extremes.maxHumidity = humidity;
    if (RaisesMax(pressure, extremes.maxPressure)) {
        extremes.maxPressure = pressure;
        extremes.maxSeaLevelPressure = ReduceToSeaLevel(pressure, temperature, float(altitude));
    }
    if (LowersMin(temperature, extremes.minTemperature))
        extremes.minTemperature = temperature;
    if (LowersMin(humidity, extremes.minHumidity))
        extremes.minHumidity = humidity;
    if (LowersMin(pressure, extremes.minPressure)) {
        extremes.minPressure = pressure;
        extremes.minSeaLevelPressure = ReduceToSeaLevel(pressure, temperature, float(altitude));
    }
}

namespace {

class PeriodSink final : public ReadingSink
{
public:
    PeriodSink(int dayIndex, int altitude, ReadingExtremes& extremes, std::span<PeriodBin> bins)
        : m_dayIndex(dayIndex), m_altitude(altitude), m_extremes(extremes), m_bins(bins)
    {
    }
    void Take(const ReadingLine& l) override
    {
        FoldPeriodSample(m_dayIndex, l.hour, l.minute, l.temperature, l.humidity, l.pressure,
                         m_altitude, m_extremes, m_bins);
    }

private:
    int m_dayIndex;
    int m_altitude;
    ReadingExtremes& m_extremes;
    std::span<PeriodBin> m_bins;
};

} // namespace

LoadStatus LoadPeriodDayFile(const std::string& folder, int dayIndex, Date date, int altitude,
                             ReadingExtremes& extremes, std::span<PeriodBin> bins)
{
    if (dayIndex < 0 || std::size_t(dayIndex) >= bins.size() / kBinsPerDay)
        return NoFile;
    const DateParts d = SplitDate(date);
    PeriodSink sink(dayIndex, altitude, extremes, bins);
    return ReadReadingsFile(BuildReadingsPath(folder, d.year, d.month, d.day), sink);
}

int PeriodDayCount(Date first, Date second)
{
    const Date start = first > second ? second : first;
    const Date end = first > second ? first : second;
    return int((end - start).count()) + 1;
}

LoadStatus LoadPeriodSeries(const std::string& folder, Date first, Date second, int altitude,
                            std::vector<PeriodBin>& bins, ReadingExtremes& extremes,
                            int& dayCount)
{
    const Date start = first > second ? second : first;
    dayCount = PeriodDayCount(first, second);
    if (dayCount > kMaxPeriodDays)
        return PeriodTooLong;

    // One allocation at the final size; every bin starts at its reset values.
    std::vector<PeriodBin> fresh(std::size_t(dayCount) * kBinsPerDay);
    bins.swap(fresh);
    extremes = ReadingExtremes{};
    Date date = start;
    for (int d = 0; d < dayCount; ++d) {
        LoadPeriodDayFile(folder, d, date, altitude, extremes, bins);
        date += std::chrono::days{1};
    }
    return Loaded;
}
