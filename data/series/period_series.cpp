#include "period_series.h"

#include "readings_file.h"
#include "sea_level.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// `yes` when `condition` holds, else `no`, by bit masks: compilers turn a plain `?:` that
// guards two stores into a branch, which is what must be avoided here.
inline float Picked(bool condition, float yes, float no)
{
    const std::uint32_t mask = 0u - std::uint32_t(condition);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(yes) & mask) |
                                (std::bit_cast<std::uint32_t>(no) & ~mask));
}

// The five-minute bin of the day a line falls into, 0 to 287: a parsed line's hour and
// minute lie within 0..23 and 0..59.
inline std::size_t BinOfDay(const ReadingLine& l)
{
    return std::size_t(l.hour * 12 + l.minute / 5);
}

// While a day is read, a bin's sea-level fields hold the temperature of the sample that
// set its pressure extreme (see PeriodSink).
inline void FoldIntoBin(const ReadingLine& l, PeriodBin& bin)
{
    const float t = l.temperature, h = l.humidity, p = l.pressure;
    bin.present = 1;
    bin.maxHumidity = Raised(h, bin.maxHumidity);
    bin.maxTemperature = Raised(t, bin.maxTemperature);
    bin.seaLevelAtMaxPressure = Picked(RaisesMax(p, bin.maxPressure), t, bin.seaLevelAtMaxPressure);
    bin.maxPressure = Raised(p, bin.maxPressure);
    bin.minHumidity = Lowered(h, bin.minHumidity);
    bin.minTemperature = Lowered(t, bin.minTemperature);
    bin.seaLevelAtMinPressure = Picked(LowersMin(p, bin.minPressure), t, bin.seaLevelAtMinPressure);
    bin.minPressure = Lowered(p, bin.minPressure);
}

// Folds the files of a period, day after day, into fresh bins and extremes.
//
// A sea-level value belongs to the sample that set a pressure extreme, and that sample moves
// an extreme at random in noisy readings: deciding per sample whether to reduce costs a
// mispredicted branch about every other line. So while a day is read, the sea-level fields
// of its bins hold the temperature of the sample that set the extreme (NaN while none has,
// or when that sample had none), picked without a branch, and when the day is done each is turned
// into the sea-level value of that pressure and temperature: the same number, as the
// reduction depends on nothing else. The period's two work the same way, to the end.
class PeriodSink
{
public:
    PeriodSink(int altitude, ReadingExtremes& extremes, std::span<PeriodBin> bins)
        : m_reduce(float(altitude)), m_extremes(extremes), m_bins(bins)
    {
        m_period.values = extremes;
    }

    void BeginDay(int dayIndex)
    {
        m_dayIndex = dayIndex;
        for (PeriodBin& bin : DayBins()) {
            bin.seaLevelAtMaxPressure = kUnset;
            bin.seaLevelAtMinPressure = kUnset;
        }
    }

    // The lines of a batch, in file order. A run of lines in one bin (five in a row, as a
    // logger writes them) is folded into a copy of that bin, and every line into a copy of
    // the period's extremes: copies the compiler keeps in registers, stored once.
    void TakeAll(std::span<const ReadingLine> lines)
    {
        const std::span<PeriodBin> day = DayBins();
        Extremes period = m_period;
        for (std::size_t i = 0; i < lines.size();) {
            const std::size_t b = BinOfDay(lines[i]);
            PeriodBin bin = day[b];
            do {
                FoldIntoBin(lines[i], bin);
                period.Fold(lines[i]);
            } while (++i < lines.size() && BinOfDay(lines[i]) == b);
            day[b] = bin;
        }
        m_period = period;
    }

    void EndDay()
    {
        const PeriodBin reset;
        for (PeriodBin& bin : DayBins()) {
            bin.seaLevelAtMaxPressure =
                Reduced(bin.maxPressure, reset.maxPressure, bin.seaLevelAtMaxPressure,
                        reset.seaLevelAtMaxPressure);
            bin.seaLevelAtMinPressure =
                Reduced(bin.minPressure, reset.minPressure, bin.seaLevelAtMinPressure,
                        reset.seaLevelAtMinPressure);
            if (bin.present)
                ClearMissingQuantities(bin, reset);
        }
    }

    void EndPeriod()
    {
        const ReadingExtremes reset;
        ReadingExtremes& e = m_period.values;
        e.maxSeaLevelPressure =
            Reduced(e.maxPressure, reset.maxPressure, m_period.temperatureAtMaxPressure,
                    reset.maxSeaLevelPressure);
        e.minSeaLevelPressure =
            Reduced(e.minPressure, reset.minPressure, m_period.temperatureAtMinPressure,
                    reset.minSeaLevelPressure);
        // The period's extremes set the axes: a sea-level extreme whose sample had no
        // temperature is left out like a quantity without readings.
        if (std::isnan(e.maxSeaLevelPressure))
            e.maxSeaLevelPressure = reset.maxSeaLevelPressure;
        if (std::isnan(e.minSeaLevelPressure))
            e.minSeaLevelPressure = reset.minSeaLevelPressure;
        m_extremes = e;
    }

private:
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

    std::span<PeriodBin> DayBins() const
    {
        return m_bins.subspan(std::size_t(m_dayIndex) * kBinsPerDay, kBinsPerDay);
    }

    // The sea-level value of an extreme: none while the extreme is at its reset value (no
    // sample passed it), NaN when the sample that set it had no temperature.
    float Reduced(float pressure, float resetPressure, float temperature, float unsetValue)
    {
        return pressure == resetPressure ? unsetValue : m_reduce(pressure, temperature);
    }

    // A bin with readings of which none had this quantity: every number passes a reset
    // maximum or a reset minimum (each lies below the other), so both still at reset means
    // no value came. Its range is then NaN, which paints and counts as no value.
    static void ClearMissingQuantities(PeriodBin& bin, const PeriodBin& reset)
    {
        constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
        const auto clear = [&](float PeriodBin::*min, float PeriodBin::*max) {
            if (bin.*min == reset.*min && bin.*max == reset.*max) {
                bin.*min = kNone;
                bin.*max = kNone;
                return true;
            }
            return false;
        };
        clear(&PeriodBin::minTemperature, &PeriodBin::maxTemperature);
        clear(&PeriodBin::minHumidity, &PeriodBin::maxHumidity);
        if (clear(&PeriodBin::minPressure, &PeriodBin::maxPressure)) {
            bin.seaLevelAtMinPressure = kNone;
            bin.seaLevelAtMaxPressure = kNone;
        }
    }

    // The period's extremes, with the temperatures of the samples that set the pressure ones.
    struct Extremes
    {
        ReadingExtremes values;
        float temperatureAtMaxPressure = kUnset;
        float temperatureAtMinPressure = kUnset;

        void Fold(const ReadingLine& l)
        {
            const float t = l.temperature, h = l.humidity, p = l.pressure;
            ReadingExtremes& e = values;
            e.maxTemperature = Raised(t, e.maxTemperature);
            e.maxHumidity = Raised(h, e.maxHumidity);
            temperatureAtMaxPressure =
                Picked(RaisesMax(p, e.maxPressure), t, temperatureAtMaxPressure);
            e.maxPressure = Raised(p, e.maxPressure);
            e.minTemperature = Lowered(t, e.minTemperature);
            e.minHumidity = Lowered(h, e.minHumidity);
            temperatureAtMinPressure =
                Picked(LowersMin(p, e.minPressure), t, temperatureAtMinPressure);
            e.minPressure = Lowered(p, e.minPressure);
        }
    };

    int m_dayIndex = 0;
    SeaLevelReducer m_reduce;
    ReadingExtremes& m_extremes;
    std::span<PeriodBin> m_bins;
    Extremes m_period;
};

} // namespace

int PeriodDayCount(Date first, Date second)
{
    const Date start = first > second ? second : first;
    const Date end = first > second ? first : second;
    return int((end - start).count()) + 1;
}

LoadStatus LoadPeriodSeries(const std::string& folder, Date first, Date second, int altitude,
                            std::vector<PeriodBin>& bins, ReadingExtremes& extremes, int& dayCount,
                            RejectedCounts* rejected)
{
    const Date start = first > second ? second : first;
    dayCount = PeriodDayCount(first, second);
    if (dayCount > kMaxPeriodDays)
        return PeriodTooLong;

    // Every bin starts at its reset values. The array is allocated at its final size, or the
    // last one's memory is reused when it is large enough (a live period reloads every second).
    bins.assign(std::size_t(dayCount) * kBinsPerDay, PeriodBin{});
    extremes = ReadingExtremes{};
    PeriodSink sink(altitude, extremes, bins);
    RejectedCounts counted;
    Date date = start;
    for (int d = 0; d < dayCount; ++d) {
        const DateParts parts = SplitDate(date);
        sink.BeginDay(d);
        if (rejected) {
            RejectionCounter<PeriodSink> counter{sink, counted};
            ReadReadingsFileWith(BuildReadingsPath(folder, parts.year, parts.month, parts.day),
                                 counter);
        } else {
            ReadReadingsFileWith(BuildReadingsPath(folder, parts.year, parts.month, parts.day),
                                 sink);
        }
        sink.EndDay();
        date += std::chrono::days{1};
    }
    sink.EndPeriod();
    if (rejected)
        *rejected = counted;
    return Loaded;
}
