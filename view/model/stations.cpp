/*
 * Loads one selection from several stations' folders in parallel, each on a thread of its own.
 * StartLoads launches a task per station and Collect waits for them in launch order, so the
 * results line up with the stations given, whichever folder finishes first. LoadWithStations also
 * loads the main folder on the calling thread between those two steps.
 */
#include "stations.h"

#include <QDir>
#include <QFileInfo>

#include <future>

QString DefaultStationName(const QString& folder)
{
    // cleanPath drops a trailing slash, after which fileName() would be empty; a root such as "/"
    // still has no file name and is returned whole.
    const QString clean = QDir::cleanPath(folder);
    const QString name = QFileInfo(clean).fileName();
    return name.isEmpty() ? clean : name;
}

namespace {

StationReadings LoadStation(const SelectionState& selection, int mainAltitude,
                            const Station& station)
{
    StationReadings loaded{station, std::nullopt, {}};
    SelectionState ofStation = selection;
    ofStation.m_dataFolder = station.folder;
    loaded.status = LoadSelection(ofStation, AltitudeOf(station, mainAltitude), loaded.readings);
    return loaded;
}

std::vector<std::future<StationReadings>> StartLoads(const SelectionState& selection,
                                                     int mainAltitude,
                                                     std::span<const Station> stations)
{
    std::vector<std::future<StationReadings>> loads;
    if (!ShowsStations(selection))
        return loads;
    loads.reserve(stations.size());
    // std::async copies its arguments, so each task works on its own selection and station and
    // does not depend on the caller's references.
    for (const Station& station : stations)
        loads.push_back(std::async(std::launch::async, LoadStation, selection, mainAltitude,
                                   station));
    return loads;
}

std::vector<StationReadings> Collect(std::vector<std::future<StationReadings>>& loads)
{
    std::vector<StationReadings> loaded;
    loaded.reserve(loads.size());
    // get() blocks until that load is done and rethrows whatever exception it ended with.
    for (std::future<StationReadings>& load : loads)
        loaded.push_back(load.get());
    return loaded;
}

} // namespace

std::vector<StationReadings> LoadStations(const SelectionState& selection, int mainAltitude,
                                          std::span<const Station> stations)
{
    std::vector<std::future<StationReadings>> loads =
        StartLoads(selection, mainAltitude, stations);
    return Collect(loads);
}

std::optional<LoadStatus> LoadWithStations(const SelectionState& selection, int altitude,
                                           LoadedReadings& readings,
                                           std::span<const Station> stations,
                                           std::vector<StationReadings>& others, bool withHistory,
                                           const KnownReadings& known)
{
    // Started before the main load so that they overlap; calling Collect first would make the main
    // folder wait for the slowest station.
    std::vector<std::future<StationReadings>> loads = StartLoads(selection, altitude, stations);
    const std::optional<LoadStatus> status =
        LoadSelection(selection, altitude, readings, withHistory, known);
    // Replaces whatever `others` held, with an empty list when the selection shows no stations.
    others = Collect(loads);
    return status;
}
