/*
 * Lists what is shown of the main station and then of the others, and hands the list to the
 * writers of stations_text.h. A station with nothing to give still takes its slot, as a null
 * pointer or an empty span, so that the stations after it keep their column numbers. The lists
 * point into the source's readings and copy none of them.
 */
#include "station_csv.h"

#include "loaded_readings.h"
#include "period_mode.h"
#include "stations.h"
#include "stations_text.h"

#include <vector>

std::string DayStationsCsv(const GraphSource& source)
{
    std::vector<const DaySeries*> days{source.readings.m_day.get()};
    for (const StationReadings& s : source.others)
        days.push_back(s.HasReadings() ? s.readings.m_day.get() : nullptr);
    return StationsDayCsv(days);
}

std::string PeriodStationsCsv(const GraphSource& source, Date start)
{
    std::vector<std::span<const PeriodBin>> bins{PeriodMode::ShownBins(source.readings)};
    for (const StationReadings& s : source.others)
        bins.push_back(s.HasReadings() ? PeriodMode::ShownBins(s.readings)
                                       : std::span<const PeriodBin>{});
    return StationsPeriodCsv(start, bins);
}

std::string LongRangeStationsCsv(const GraphSource& source)
{
    const LongRange& range = source.readings.m_longRange;
    std::vector<std::span<const DaySummary>> days{range.days};
    for (const StationReadings& s : source.others) {
        const LoadedReadings& r = s.readings;
        // Only a station that read the same days stands beside them.
        const bool same = r.m_longRangeStatus == LongRangeStatus::Loaded &&
                          r.m_longRange.first == range.first &&
                          r.m_longRange.days.size() == range.days.size();
        // The writer gets one first date for all stations, so a range begun a day later would put
        // its values one row too early.
        days.push_back(same ? std::span<const DaySummary>(r.m_longRange.days)
                            : std::span<const DaySummary>{});
    }
    return StationsLongRangeCsv(range.first, days);
}
