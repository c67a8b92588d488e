#pragma once

#include "day_series.h"
#include "day_summary.h"
#include "period_series.h"
#include "stations.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <span>

// What the readout adds for the stations shown beside the main one.

// Two lines for each other station at `minute` of the day (its reading nearest to it within
// its join distance for `joinMinutes`, StationJoinDistance):
// "内: 温度 21.3 ℃ (差 -3.2)  湿度 45.0 % (差 -15.0)", then its pressures likewise, the
// station's name followed by the reading's own time, "内 (10:05): ", where that is another
// minute than the readout's (`mainReading`, or `minute` where the main station has none); 差 is
// the station's value minus the main station's at `mainReading`, left out where the main
// station has no value. "内: データなし" for a station without a reading there; "湿度 ---" for
// a quantity its reading lacks.
QStringList StationDayReadoutLines(const DaySeries& main, std::optional<int> mainReading,
                                   std::span<const StationReadings> others, int minute,
                                   int joinMinutes);

// Two lines for each other station's bin `index` of a period, its lowest and highest readings
// there: "内: 温度 20.1～21.3 ℃  湿度 44.0～45.0 %", then its pressures; "内: データなし" for a
// station without readings in that bin.
QStringList StationPeriodReadoutLines(std::span<const StationReadings> others, int index);

// Two lines for each other station's summary of a long range's column (`columnOf` gives it, or
// none for a station without the range): its means, each with 差 from the main station's
// (`main`), "内 平均: 温度 21.3 ℃ (差 -3.2)  湿度 45.0 % (差 -15.0)", then its pressures;
// "内: データなし" for a station without readings in the column.
QStringList StationColumnReadoutLines(
    const DaySummary& main, std::span<const StationReadings> others,
    const std::function<std::optional<DaySummary>(const StationReadings&)>& columnOf);
