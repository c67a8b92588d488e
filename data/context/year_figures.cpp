/*
 * Folds consecutive days into figures per calendar year. Take works on the last year in m_years: a
 * change of year closes the previous mean and appends a new entry, while open runs carry on across
 * the boundary. Finish closes what is still open, then compares each year with the mean of all,
 * which needs the yearly means complete.
 */
#include "year_figures.h"

#include <cmath>
#include <limits>

namespace {

YearFigures NewYear(int year)
{
    // dailyMeans has no initial values of its own, so it is filled with NaN here.
    YearFigures figures;
    figures.year = year;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    figures.dailyMeans.temperature.fill(kNaN);
    figures.dailyMeans.humidity.fill(kNaN);
    figures.dailyMeans.pressure.fill(kNaN);
    figures.dailyMeans.seaLevelPressure.fill(kNaN);
    return figures;
}

} // namespace

float AllYearsTemperatureMean(std::span<const YearFigures> years)
{
    double sum = 0;
    int count = 0;
    for (const YearFigures& y : years) {
        if (!std::isnan(y.temperatureMean)) {
            sum += double(y.temperatureMean);
            ++count;
        }
    }
    return count > 0 ? MeanAsFloat(sum, count) : std::numeric_limits<float>::quiet_NaN();
}

void YearFiguresFold::Take(Date date, int year, int calendarDay, const DaySummary& day)
{
    if (m_years.empty() || m_years.back().year != year) {
        // Must come before push_back, because CloseYearMean writes to the last year.
        CloseYearMean();
        m_years.push_back(NewYear(year));
    }
    YearFigures& figures = m_years.back();
    if (day.minutes > 0) {
        ++figures.daysWithData;
        if (!std::isnan(day.temperature.mean)) {
            m_meanSum += double(day.temperature.mean);
            ++m_meanDays;
        }
        TakeHigher(day.temperature.max, date, figures.highest);
        TakeLower(day.temperature.min, date, figures.lowest);
        const auto c = std::size_t(calendarDay);
        figures.dailyMeans.temperature[c] = day.temperature.mean;
        figures.dailyMeans.humidity[c] = day.humidity.mean;
        figures.dailyMeans.pressure[c] = day.pressure.mean;
        figures.dailyMeans.seaLevelPressure[c] = day.seaLevelPressure.mean;
    }
    // Outside the check on minutes, as InDayClass is false for a day without readings and that has
    // to end the run.
    for (std::size_t k = 0; k < kDayClasses.size(); ++k) {
        if (!InDayClass(kDayClasses[k], day)) {
            CloseRun(k);
            continue;
        }
        ++figures.classDays[k];
        OpenRun& run = m_runs[k];
        // The year is that of the first day. A run from 30 December to 2 January counts 4 days
        // towards the old year's longestRuns, while classDays splits it 2 and 2.
        if (run.days == 0)
            run = {0, date, m_years.size() - 1};
        ++run.days;
    }
}

std::vector<YearFigures> YearFiguresFold::Finish()
{
    for (std::size_t k = 0; k < m_runs.size(); ++k)
        CloseRun(k);
    CloseYearMean();
    const float all = AllYearsTemperatureMean(m_years);
    for (YearFigures& y : m_years) {
        // Worked out in double and rounded once; MeanAsFloat keeps the rounding defined where
        // the difference lies past the largest float.
        if (!std::isnan(y.temperatureMean) && !std::isnan(all))
            y.temperatureMeanDifference = MeanAsFloat(double(y.temperatureMean) - double(all), 1);
    }
    return std::move(m_years);
}

void YearFiguresFold::CloseRun(std::size_t dayClass)
{
    OpenRun& run = m_runs[dayClass];
    // Nothing is open, so repeated calls on days outside the class change nothing.
    if (run.days == 0)
        return;
    // Only a longer run replaces the year's longest: ties keep the earliest.
    DayRun& longest = m_years[run.year].longestRuns[dayClass];
    if (run.days > longest.days)
        longest = {run.days, run.first};
    run = {};
}

void YearFiguresFold::CloseYearMean()
{
    if (!m_years.empty() && m_meanDays > 0)
        m_years.back().temperatureMean = MeanAsFloat(m_meanSum, m_meanDays);
    // Cleared even when no mean was stored, so the next year starts from nothing.
    m_meanSum = 0;
    m_meanDays = 0;
}
