#pragma once

#include "shown_readings.h"

#include <QObject>

#include <memory>
#include <thread>

// What is shown and the loads that change it. The frame owns one; every load makes a new
// ShownReadings, and shown() hands it on to the view. The rule of the time axis's shift lives
// here: a new selection starts at the left end of its time axis, a reload keeps the shift.
class ReadingsModel : public QObject
{
    Q_OBJECT

public:
    ReadingsModel();

    const ShownReadings& Shown() const { return *m_shown; }
    // The same, to keep: a later load makes a new one and leaves this one as it is.
    std::shared_ptr<const ShownReadings> Snapshot() const { return m_shown; }

    // Loads `selection` here and now and shows it from the start of its time axis; a period
    // too long to show keeps the shift, as it shows nothing new. Nothing chosen loads nothing.
    // A day comes `withHistory` when asked (LoadsHistory): its other years are listed and read
    // on a thread of their own and shown with the day when they arrive (historyArrived), so
    // the window never waits for a folder of years.
    void Load(const SelectionState& selection, int altitude, bool withHistory = false);
    // Loads the shown selection again, for new readings, another altitude or with or without
    // the other years, keeping the shift.
    void Reload(int altitude, bool withHistory = false);
    // The other loggers' folders shown with the main one from the next load on, in the legend's
    // order, and the main folder's name there.
    void SetStations(QString mainStationName, std::vector<Station> stations);
    const std::vector<Station>& Stations() const { return m_stations; }
    // Whether the other years of the day shown are still being read.
    bool LoadingHistory() const { return m_historyDue; }
    // Shows `selection`, a long range whose days are read elsewhere, as still loading until
    // TakeLongRange. A `reload` (the same range at another altitude) keeps the shift.
    // The other stations' days are read meanwhile at their altitudes (`altitude` where a station
    // has none) and join it when they arrive (stationsArrived).
    void AwaitLongRange(const SelectionState& selection, bool reload, int altitude);
    // The awaited long range as its load ended, keeping the shift: Loaded (with its almanac
    // when the years side by side asked for one), or TooLong with its day count.
    void TakeLongRange(LongRange range, LongRangeStatus status,
                       std::shared_ptr<const Almanac> almanac = nullptr);

signals:
    // A new Snapshot() is shown; the time axis starts again at its left end unless `keepShift`.
    void shown(bool keepShift);
    // The other years of the day shown have arrived and are shown with it.
    void historyArrived();
    // The other stations' days of a long range have arrived and are shown with it.
    void stationsArrived();

private:
    void Show(std::shared_ptr<const ShownReadings> next, bool keepShift);
    // Drops the other years still on their way: what they belong to is no longer shown.
    void NewLoad();
    // Reads the other years of the day shown off this thread.
    void LoadHistoryOf(const ShownReadings& shown, int altitude);
    void TakeHistory(unsigned generation, std::shared_ptr<const DayHistory> history);
    // Reads the other stations of a long range off this thread, as its main folder is read.
    void LoadStationsOf(const SelectionState& selection, int altitude);
    void TakeStations(unsigned generation, std::vector<StationReadings> others);
    // A new ShownReadings of `selection` that names the stations.
    std::shared_ptr<ShownReadings> NewShown(const SelectionState& selection) const;

    std::shared_ptr<const ShownReadings> m_shown;
    int m_altitude = 0; // of the last load
    unsigned m_loads = 0; // counts the loads, so that other years of an earlier one are dropped
    bool m_historyDue = false;
    QString m_mainStationName;
    std::vector<Station> m_stations;
    unsigned m_stationLoads = 0; // counts the long ranges awaited, to drop stations of an earlier one
    // Last: joined before anything they report to goes.
    std::jthread m_historyReader;
    std::jthread m_stationsReader;
};
