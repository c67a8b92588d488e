#include "readings_model.h"

#include <utility>

ReadingsModel::ReadingsModel() : m_shown(std::make_shared<const ShownReadings>()) {}

void ReadingsModel::SetStations(QString mainStationName, std::vector<Station> stations)
{
    m_mainStationName = std::move(mainStationName);
    m_stations = std::move(stations);
}

std::shared_ptr<ShownReadings> ReadingsModel::NewShown(const SelectionState& selection) const
{
    auto next = std::make_shared<ShownReadings>();
    next->selection = selection;
    if (!m_stations.empty())
        next->mainStationName = m_mainStationName;
    return next;
}

void ReadingsModel::Load(const SelectionState& selection, int altitude, bool withHistory)
{
    auto next = NewShown(selection);
    const std::optional<LoadStatus> status =
        LoadWithStations(selection, altitude, next->readings, m_stations, next->others);
    m_altitude = altitude;
    NewLoad();
    ++m_stationLoads;
    Show(next, status == PeriodTooLong);
    if (withHistory && LoadsHistory(selection))
        LoadHistoryOf(*next, altitude);
}

void ReadingsModel::Reload(int altitude, bool withHistory)
{
    auto next = NewShown(m_shown->selection);
    // The other years' files of the day do not change while today's grows: the live follow
    // keeps what they gave at the same altitude instead of reading them all again, and one
    // still on its way is left to arrive.
    const std::shared_ptr<const DayHistory>& history = m_shown->readings.m_history;
    const bool keepHistory =
        withHistory && (history || m_historyDue) && altitude == m_altitude;
    const bool historyDue = keepHistory && m_historyDue;
    LoadWithStations(next->selection, altitude, next->readings, m_stations, next->others);
    if (keepHistory)
        next->readings.m_history = history;
    m_altitude = altitude;
    if (!historyDue) // else the other years on their way belong to this load too
        NewLoad();
    ++m_stationLoads;
    Show(next, true);
    if (withHistory && !keepHistory && LoadsHistory(next->selection))
        LoadHistoryOf(*next, altitude);
}

void ReadingsModel::LoadHistoryOf(const ShownReadings& shown, int altitude)
{
    m_historyDue = true;
    // One reader at a time: a day's other years take milliseconds, so the last one is let end.
    m_historyReader = std::jthread(
        [this, folder = FolderPath(shown.selection), day = shown.selection.m_firstDate, altitude,
         generation = m_loads] {
            LoadedReadings readings;
            readings.LoadHistory(folder, day, altitude);
            QMetaObject::invokeMethod(
                this,
                [this, generation, history = readings.m_history] {
                    TakeHistory(generation, history);
                },
                Qt::QueuedConnection);
        });
}

void ReadingsModel::TakeHistory(unsigned generation, std::shared_ptr<const DayHistory> history)
{
    if (generation != m_loads)
        return; // another load came since
    auto next = std::make_shared<ShownReadings>(*m_shown);
    next->readings.m_history = std::move(history);
    m_historyDue = false;
    Show(std::move(next), true);
    emit historyArrived();
}

void ReadingsModel::AwaitLongRange(const SelectionState& selection, bool reload, int altitude)
{
    auto next = NewShown(selection);
    next->readings.TakeLongRange(LongRange{}, LongRangeStatus::Cancelled);
    NewLoad();
    ++m_stationLoads;
    Show(std::move(next), reload);
    if (!m_stations.empty() && ShowsStations(selection))
        LoadStationsOf(selection, altitude);
}

void ReadingsModel::LoadStationsOf(const SelectionState& selection, int altitude)
{
    // A request stops the last one's wait on nothing: each station's load runs to its end.
    m_stationsReader = std::jthread(
        [this, selection, altitude, stations = m_stations, generation = m_stationLoads] {
            std::vector<StationReadings> others = LoadStations(selection, altitude, stations);
            QMetaObject::invokeMethod(
                this,
                [this, generation, others = std::move(others)]() mutable {
                    TakeStations(generation, std::move(others));
                },
                Qt::QueuedConnection);
        });
}

void ReadingsModel::TakeStations(unsigned generation, std::vector<StationReadings> others)
{
    if (generation != m_stationLoads)
        return; // another long range was asked for since
    auto next = std::make_shared<ShownReadings>(*m_shown);
    next->others = std::move(others);
    Show(std::move(next), true);
    emit stationsArrived();
}

void ReadingsModel::TakeLongRange(LongRange range, LongRangeStatus status,
                                  std::shared_ptr<const Almanac> almanac)
{
    auto next = NewShown(m_shown->selection);
    next->others = m_shown->others; // the stations that arrived first
    next->readings.TakeLongRange(std::move(range), status, std::move(almanac));
    NewLoad();
    Show(std::move(next), true);
}

void ReadingsModel::NewLoad()
{
    ++m_loads;
    m_historyDue = false;
}

void ReadingsModel::Show(std::shared_ptr<const ShownReadings> next, bool keepShift)
{
    m_shown = std::move(next);
    emit shown(keepShift);
}
