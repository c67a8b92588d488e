#include "readings_model.h"

#include <utility>

ReadingsModel::ReadingsModel() : m_shown(std::make_shared<const ShownReadings>()) {}

void ReadingsModel::Load(const SelectionState& selection, int altitude, bool withHistory)
{
    auto next = std::make_shared<ShownReadings>();
    next->selection = selection;
    const std::optional<LoadStatus> status =
        LoadSelection(selection, altitude, next->readings, withHistory);
    m_altitude = altitude;
    Show(std::move(next), status == PeriodTooLong);
}

void ReadingsModel::Reload(int altitude, bool withHistory)
{
    auto next = std::make_shared<ShownReadings>();
    next->selection = m_shown->selection;
    // The other years' files of the day do not change while today's grows: the live follow
    // keeps what they gave at the same altitude instead of reading them all again.
    const std::shared_ptr<const DayHistory>& history = m_shown->readings.m_history;
    const bool keepHistory = withHistory && history && altitude == m_altitude;
    LoadSelection(next->selection, altitude, next->readings, withHistory && !keepHistory);
    if (keepHistory)
        next->readings.m_history = history;
    m_altitude = altitude;
    Show(std::move(next), true);
}

void ReadingsModel::AwaitLongRange(const SelectionState& selection, bool reload)
{
    auto next = std::make_shared<ShownReadings>();
    next->selection = selection;
    next->readings.TakeLongRange(LongRange{}, LongRangeStatus::Cancelled);
    Show(std::move(next), reload);
}

void ReadingsModel::TakeLongRange(LongRange range, LongRangeStatus status,
                                  std::shared_ptr<const Almanac> almanac)
{
    auto next = std::make_shared<ShownReadings>();
    next->selection = m_shown->selection;
    next->readings.TakeLongRange(std::move(range), status, std::move(almanac));
    Show(std::move(next), true);
}

void ReadingsModel::Show(std::shared_ptr<const ShownReadings> next, bool keepShift)
{
    m_shown = std::move(next);
    emit shown(keepShift);
}
