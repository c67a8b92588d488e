/*
 * Folds days into records and normals per calendar day. Take updates the extremes of the day's own
 * index at once, but spreads its means over the 15 windows it falls in; Finish turns those sums
 * into normals on a copy, so the fold itself stays unchanged.
 */
#include "calendar_day_figures.h"

#include <cmath>
#include <cstddef>

namespace {

std::array<CalendarQuantity*, 4> QuantitiesOf(CalendarDayFigures& d)
{
    // The order must match `values` in Take and the indices of WindowSums, as the three are joined
    // by position.
    return {&d.temperature, &d.humidity, &d.pressure, &d.seaLevelPressure};
}

} // namespace

CalendarDaysFold::CalendarDaysFold() : m_days(kCalendarDays), m_windows(kCalendarDays) {}

void CalendarDaysFold::Take(Date date, int calendarDay, const DaySummary& day)
{
    if (day.minutes == 0)
        return;
    CalendarDayFigures& figures = m_days[std::size_t(calendarDay)];
    ++figures.daysWithData;
    const std::array<CalendarQuantity*, 4> quantities = QuantitiesOf(figures);
    const std::array<const QuantitySummary*, 4> values = {&day.temperature, &day.humidity,
                                                          &day.pressure, &day.seaLevelPressure};
    for (std::size_t q = 0; q < values.size(); ++q) {
        TakeLower(values[q]->min, date, quantities[q]->lowest);
        TakeHigher(values[q]->max, date, quantities[q]->highest);
        const float mean = values[q]->mean;
        if (std::isnan(mean))
            continue;
        // The day goes into the sum of every window it lies in, so each window's sum runs
        // over its days in date order.
        for (int offset = -kNormalReach; offset <= kNormalReach; ++offset) {
            // Adding 366 before the remainder keeps the index from going negative: calendar day 3
            // with offset -7 gives 362, 28 December.
            WindowSums& window =
                m_windows[std::size_t((calendarDay + offset + kCalendarDays) % kCalendarDays)];
            window.sums[q] += double(mean);
            ++window.days[q];
        }
    }
}

std::vector<CalendarDayFigures> CalendarDaysFold::Finish() const
{
    std::vector<CalendarDayFigures> days = m_days;
    for (std::size_t c = 0; c < days.size(); ++c) {
        const std::array<CalendarQuantity*, 4> quantities = QuantitiesOf(days[c]);
        for (std::size_t q = 0; q < quantities.size(); ++q) {
            // A window without a value keeps its NaN normal.
            if (m_windows[c].days[q] > 0)
                quantities[q]->normal = MeanAsFloat(m_windows[c].sums[q], m_windows[c].days[q]);
        }
    }
    return days;
}
