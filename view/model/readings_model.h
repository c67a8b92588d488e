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
    // Whether the other years of the day shown are still being read.
    bool LoadingHistory() const { return m_historyDue; }
    // Shows `selection`, a long range whose days are read elsewhere, as still loading until
    // TakeLongRange. A `reload` (the same range at another altitude) keeps the shift.
    void AwaitLongRange(const SelectionState& selection, bool reload);
    // The awaited long range as its load ended, keeping the shift: Loaded (with its almanac
    // when the years side by side asked for one), or TooLong with its day count.
    void TakeLongRange(LongRange range, LongRangeStatus status,
                       std::shared_ptr<const Almanac> almanac = nullptr);

signals:
    // A new Snapshot() is shown; the time axis starts again at its left end unless `keepShift`.
    void shown(bool keepShift);
    // The other years of the day shown have arrived and are shown with it.
    void historyArrived();

private:
    void Show(std::shared_ptr<const ShownReadings> next, bool keepShift);
    // Drops the other years still on their way: what they belong to is no longer shown.
    void NewLoad();
    // Reads the other years of the day shown off this thread.
    void LoadHistoryOf(const ShownReadings& shown, int altitude);
    void TakeHistory(unsigned generation, std::shared_ptr<const DayHistory> history);

    std::shared_ptr<const ShownReadings> m_shown;
    int m_altitude = 0; // of the last load
    unsigned m_loads = 0; // counts the loads, so that other years of an earlier one are dropped
    bool m_historyDue = false;
    std::jthread m_historyReader; // last: joined before anything it reports to goes
};
