#pragma once

#include "date_selection.h"
#include "loaded_readings.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

// Other loggers' folders shown beside the main one: the thermo-hygrometer inside next to the
// station outside, another room, another site. The main folder is station 1; the others follow
// in the order the user gave them, which is the legend's order.

// The main folder and seven more.
inline constexpr int kMaxStations = 8;

struct Station
{
    QString folder;
    QString name;
    // None: the main station's altitude, whatever it is set to later.
    std::optional<int> altitude;

    bool operator==(const Station&) const = default;
};

// A station's name where the user gave none: the folder's own name ("outside" for
// /home/ann/outside/), or the whole path for a root.
QString DefaultStationName(const QString& folder);

// The altitude a station's pressure is reduced with.
inline int AltitudeOf(const Station& station, int mainAltitude)
{
    return station.altitude.value_or(mainAltitude);
}

// Another station's readings of the selection shown, loaded as the main folder's are but never
// with the other years of a day. `status` is none when nothing was chosen.
struct StationReadings
{
    Station station;
    std::optional<LoadStatus> status;
    LoadedReadings readings;

    // Whether the station has anything to show: a station whose folder lacks the day or could
    // not be read shows データなし in the legend, never a curve.
    bool HasReadings() const { return status == Loaded; }
};

// Loads the selection from every station's folder at the same time, each at its altitude (the
// main one's where it has none). None for a selection that shows no stations.
std::vector<StationReadings> LoadStations(const SelectionState& selection, int mainAltitude,
                                          std::span<const Station> stations);

// The main folder's load (LoadSelection) and the stations' at the same time: the main one here,
// each station on a thread of its own.
std::optional<LoadStatus> LoadWithStations(const SelectionState& selection, int altitude,
                                           LoadedReadings& readings,
                                           std::span<const Station> stations,
                                           std::vector<StationReadings>& others,
                                           bool withHistory = false,
                                           const KnownReadings& known = {});
