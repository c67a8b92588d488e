#pragma once

#include "day_series.h"
#include "stations.h"

#include <QStringList>

#include <optional>
#include <span>

// What the readout adds for the stations shown beside the main one.

// Two lines for each other station at `minute` of the day (the reading that its own join
// distance for `joinMinutes` names there): "内: 温度 21.3 ℃ (差 -3.2)  湿度 45.0 % (差 -15.0)",
// then its pressures likewise; 差 is the station's value minus the main station's at
// `mainReading`, left out where the main station has no value. "内: データなし" for a station
// without a reading there; "湿度 ---" for a quantity its reading lacks.
QStringList StationDayReadoutLines(const DaySeries& main, std::optional<int> mainReading,
                                   std::span<const StationReadings> others, int minute,
                                   int joinMinutes);
