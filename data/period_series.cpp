/*
 * Builds the series of a period: five-minute bins for every day, and the extremes over the whole
 * period. LoadPeriodSeries resets both and then loads day after day; each day's file is read into
 * a PeriodSink, which folds every line it takes into the bins and extremes. FoldPeriodSample
 * offers the same fold for single samples, so both routes give the same result. The folds only add
 * to what is there, so the reset has to come first.
 */
#include "period_series.h"

#include "readings_file.h"
#include "sea_level.h"

#include <cstddef>

namespace {

// Expects a day index within `bins`, an hour of 0 to 23 and a minute of 0 to 59, as the bin is
// indexed directly.
inline void FoldSample(int dayIndex, int hour, int minute, float temperature, float humidity,
                       float pressure, int altitude, ReadingExtremes& extremes,
                       std::span<PeriodBin> bins)
{
    // Twelve bins an hour: 13:47 falls in bin 13·12 + 47 / 5 = 156 + 9 = 165 of its day.
    const std::size_t b = std::size_t(dayIndex) * kBinsPerDay + std::size_t(hour * 12 + minute / 5);
    PeriodBin& bin = bins[b];
    bin.present = 1;
    bin.maxHumidity = Raised(humidity, bin.maxHumidity);
    bin.maxTemperature = Raised(temperature, bin.maxTemperature);
    bin.minHumidity = Lowered(humidity, bin.minHumidity);
    bin.minTemperature = Lowered(temperature, bin.minTemperature);
    extremes.maxTemperature = Raised(temperature, extremes.maxTemperature);
    extremes.maxHumidity = Raised(humidity, extremes.maxHumidity);
    extremes.minTemperature = Lowered(temperature, extremes.minTemperature);
    extremes.minHumidity = Lowered(humidity, extremes.minHumidity);

    // The four outcomes are kept before anything is stored, so a pressure and its sea-level value
    // are replaced by the same decision and always come from the same sample.
    const bool binMax = RaisesMax(pressure, bin.maxPressure);
    const bool binMin = LowersMin(pressure, bin.minPressure);
    const bool periodMax = RaisesMax(pressure, extremes.maxPressure);
    const bool periodMin = LowersMin(pressure, extremes.minPressure);
    // A sea-level value is kept only with a pressure extreme it belongs to; most samples
    // move none, so it is worked out only when one moves.
    if (!(binMax || binMin || periodMax || periodMin))
        return;
    const float s = ReduceToSeaLevel(pressure, temperature, float(altitude));
    bin.maxPressure = binMax ? pressure : bin.maxPressure;
    bin.seaLevelAtMaxPressure = binMax ? s : bin.seaLevelAtMaxPressure;
    bin.minPressure = binMin ? pressure : bin.minPressure;
    bin.seaLevelAtMinPressure = binMin ? s : bin.seaLevelAtMinPressure;
    extremes.maxPressure = periodMax ? pressure : extremes.maxPressure;
    // This is the sea-level value of the sample with the highest station pressure, not the highest
    // sea-level value; the reduction also depends on temperature, so the two can differ.
    extremes.maxSeaLevelPressure = periodMax ? s : extremes.maxSeaLevelPressure;
    extremes.minPressure = periodMin ? pressure : extremes.minPressure;
    extremes.minSeaLevelPressure = periodMin ? s : extremes.minSeaLevelPressure;
}

} // namespace

void FoldPeriodSample(int dayIndex, int hour, int minute, float temperature, float humidity,
                      float pressure, int altitude, ReadingExtremes& extremes,
                      std::span<PeriodBin> bins)
{
    FoldSample(dayIndex, hour, minute, temperature, humidity, pressure, altitude, extremes, bins);
}

namespace {

// Ties the day index, altitude and targets to a reader that hands over only lines. It holds a
// reference and a span, so the extremes and the bins must outlive it.
class PeriodSink
{
public:
    PeriodSink(int dayIndex, int altitude, ReadingExtremes& extremes, std::span<PeriodBin> bins)
        : m_dayIndex(dayIndex), m_altitude(altitude), m_extremes(extremes), m_bins(bins)
    {
    }
    void Take(const ReadingLine& l)
    {
        FoldSample(m_dayIndex, l.hour, l.minute, l.temperature, l.humidity, l.pressure, m_altitude,
                   m_extremes, m_bins);
    }

private:
    int m_dayIndex;
    int m_altitude;
    ReadingExtremes& m_extremes;
    std::span<PeriodBin> m_bins;
};

} // namespace

// Adds one day's file to bins and extremes that the caller has already reset; nothing is cleared
// here.
LoadStatus LoadPeriodDayFile(const std::string& folder, int dayIndex, Date date, int altitude,
                             ReadingExtremes& extremes, std::span<PeriodBin> bins)
{
    // Only whole days of bins count: a span of two days accepts indices 0 and 1. Any other index
    // returns NoFile before a file is touched.
    if (dayIndex < 0 || std::size_t(dayIndex) >= bins.size() / kBinsPerDay)
        return NoFile;
    const DateParts d = SplitDate(date);
    PeriodSink sink(dayIndex, altitude, extremes, bins);
    return ReadReadingsFileWith(BuildReadingsPath(folder, d.year, d.month, d.day), sink);
}

// Counts both ends, in either order: the 3rd to the 5th is 3 days, and a date with itself is 1.
int PeriodDayCount(Date first, Date second)
{
    const Date start = first > second ? second : first;
    const Date end = first > second ? first : second;
    return int((end - start).count()) + 1;
}

// Bin 0 belongs to the earlier date, whichever way round the dates come. When the period is too
// long, `dayCount` is still set, but `bins` and `extremes` keep their former contents.
LoadStatus LoadPeriodSeries(const std::string& folder, Date first, Date second, int altitude,
                            std::vector<PeriodBin>& bins, ReadingExtremes& extremes,
                            int& dayCount)
{
    const Date start = first > second ? second : first;
    dayCount = PeriodDayCount(first, second);
    if (dayCount > kMaxPeriodDays)
        return PeriodTooLong;

    // Every bin starts at its reset values. The array is allocated at its final size, or the
    // last one's memory is reused when it is large enough (a live period reloads every second).
    bins.assign(std::size_t(dayCount) * kBinsPerDay, PeriodBin{});
    // Extremes left from an earlier load would otherwise survive, since a fold replaces them only
    // with more extreme values.
    extremes = ReadingExtremes{};
    Date date = start;
    for (int d = 0; d < dayCount; ++d) {
        // The day's status is not looked at: a day without a file keeps its reset bins, and the
        // period still counts as Loaded.
        LoadPeriodDayFile(folder, d, date, altitude, extremes, bins);
        date += std::chrono::days{1};
    }
    return Loaded;
}
