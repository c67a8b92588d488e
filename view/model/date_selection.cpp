/*
 * Derives new selections from the current one, for paging and for going to today, and loads the
 * readings a selection asks for. The selection functions return a changed copy, or none when there
 * is nothing to move to, and leave the one passed in alone. LoadSelection picks the load by date
 * mode and first tries readings already in memory for the modes LoadsInBackground names. The two
 * dates may be in either order, so code that needs the earlier or later one takes min or max.
 */
#include "date_selection.h"

#include "desktop_system.h"

#include "loaded_readings.h"
#include "period_series.h"
#include "readings_folder.h"
#include "readings_text.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

namespace {

// `date` moved by `days`, or none when that leaves the calendar's dates.
std::optional<Date> Shifted(Date date, std::int64_t days)
{
    // The sum is taken in 64 bits and checked before a Date is made, so a long step cannot wrap
    // round into a valid date.
    const std::int64_t to = std::int64_t(date.time_since_epoch().count()) + days;
    if (to < kEarliestDate.time_since_epoch().count() ||
        to > kLatestDate.time_since_epoch().count())
        return std::nullopt;
    return Date{std::chrono::days{to}};
}

QString IsoText(Date date)
{
    return QString::fromStdString(IsoDate(date));
}

// Today as one day.
SelectionState TodayAlone(const SelectionState& selection, Date today)
{
    // m_secondDate keeps its old value, which is why one-day code must not read it.
    SelectionState shown = selection;
    shown.m_dateMode = DateMode::OneDay;
    shown.m_firstDate = today;
    return shown;
}

bool TooLongPeriod(const SelectionState& selection, LoadStatus status)
{
    // The mode is tested as well, since a long range can end with PeriodTooLong too and is still
    // paged by its own length.
    return selection.m_dateMode == DateMode::Period && status == PeriodTooLong;
}

} // namespace

std::optional<SelectionState> PagedSelection(const SelectionState& selection, int direction,
                                             LoadStatus status, Date today)
{
    // Paging by the length of a period that was refused would only give another of that length, so
    // either direction leads to today.
    if (TooLongPeriod(selection, status))
        return TodayAlone(selection, today);
    SelectionState paged = selection;
    switch (selection.m_dateMode) {
    case DateMode::OneDay: {
        const std::optional<Date> first = Shifted(selection.m_firstDate, direction);
        if (!first)
            return std::nullopt;
        paged.m_firstDate = *first;
        return paged;
    }
    case DateMode::Period:
    case DateMode::LongRange:
    case DateMode::Years: {
        // Both dates move by the same step, which keeps the length and their order: with a step of
        // 7, 1 to 7 March becomes 8 to 14 March.
        const std::int64_t step =
            std::int64_t(direction) * PeriodDayCount(selection.m_firstDate, selection.m_secondDate);
        const std::optional<Date> first = Shifted(selection.m_firstDate, step);
        const std::optional<Date> second = Shifted(selection.m_secondDate, step);
        // One date outside the calendar refuses the whole page; clipping it would change the
        // length.
        if (!first || !second)
            return std::nullopt;
        paged.m_firstDate = *first;
        paged.m_secondDate = *second;
        return paged;
    }
    case DateMode::NothingChosen:
        break;
    }
    return std::nullopt; // no day to page from
}

std::optional<SelectionState> TodaySelection(const SelectionState& selection, LoadStatus status,
                                             Date today)
{
    if (TooLongPeriod(selection, status))
        return TodayAlone(selection, today);
    SelectionState shown = selection;
    if (selection.m_dateMode == DateMode::Period || selection.m_dateMode == DateMode::LongRange ||
        selection.m_dateMode == DateMode::Years) {
        // The 1 is there because today counts as a day: 7 days ending on 20 March start on the
        // 14th.
        const std::optional<Date> start = Shifted(
            today, 1 - std::int64_t(PeriodDayCount(selection.m_firstDate, selection.m_secondDate)));
        if (!start)
            return std::nullopt;
        // The order in which the dates were chosen is kept, so a reversed selection stays
        // reversed.
        if (selection.m_firstDate <= selection.m_secondDate) {
            shown.m_firstDate = *start;
            shown.m_secondDate = today;
        } else {
            shown.m_firstDate = today;
            shown.m_secondDate = *start;
        }
        return shown;
    }
    // Also reached with nothing chosen, so today can be opened where paging has no day to start
    // from.
    return TodayAlone(selection, today);
}

bool ShowsToday(const SelectionState& selection, LoadStatus status, Date today)
{
    switch (selection.m_dateMode) {
    case DateMode::OneDay:
        return selection.m_firstDate == today;
    case DateMode::Period:
        // Only a period that ends today counts; one with today in its middle does not.
        return status != PeriodTooLong &&
               std::max(selection.m_firstDate, selection.m_secondDate) == today;
    case DateMode::LongRange: // a reload would read the whole range again every second
    case DateMode::Years:
    case DateMode::NothingChosen:
        break;
    }
    return false;
}

QString ExportFileName(const SelectionState& selection, const QString& extension)
{
    QString stem = QStringLiteral("vantrel");
    switch (selection.m_dateMode) {
    case DateMode::OneDay:
        stem += QLatin1Char('-') + IsoText(selection.m_firstDate);
        break;
    case DateMode::Period:
    case DateMode::LongRange:
        // Earlier date first, so the same days give the same name whichever way round they were
        // chosen.
        stem += QLatin1Char('-') +
                IsoText(std::min(selection.m_firstDate, selection.m_secondDate)) +
                QLatin1Char('_') + IsoText(std::max(selection.m_firstDate, selection.m_secondDate));
        break;
    case DateMode::Years: // its texts are not the long range's
        stem += QStringLiteral("-years-") +
                IsoText(std::min(selection.m_firstDate, selection.m_secondDate)) +
                QLatin1Char('_') + IsoText(std::max(selection.m_firstDate, selection.m_secondDate));
        break;
    case DateMode::NothingChosen:
        break;
    }
    return stem + QLatin1Char('.') + extension;
}

std::optional<LoadStatus> LoadSelection(const SelectionState& selection, int altitude,
                                        LoadedReadings& readings, bool withHistory,
                                        const KnownReadings& known)
{
    const DayRange days = SelectedDays(selection);
    // No status means the span could not serve these days, and the load from the folder below
    // takes over. Any status ends the call here, whether or not it reports readings.
    if (LoadsInBackground(selection) && known.span) {
        if (const std::optional<LoadStatus> status =
                readings.TakeFromSpan(*known.span, days, known.spanAlmanac, LoadsAlmanac(selection)))
            return status;
    }
    switch (selection.m_dateMode) {
    case DateMode::OneDay: {
        const DateParts d = SplitDate(selection.m_firstDate);
        // This status is what the caller gets; how LoadHistory fares does not change it.
        const LoadStatus status =
            readings.LoadDay(FolderPath(selection), d.year, d.month, d.day, altitude);
        // Even without the day's own file: the other years still say what the day is like.
        if (withHistory)
            readings.LoadHistory(FolderPath(selection), selection.m_firstDate, altitude, known.files);
        return status;
    }
    case DateMode::Period:
        return readings.LoadPeriod(FolderPath(selection), selection.m_firstDate,
                                   selection.m_secondDate, altitude);
    case DateMode::LongRange:
        return readings.LoadLongRange(FolderPath(selection), selection.m_firstDate,
                                      selection.m_secondDate, altitude);
    case DateMode::Years:
        return readings.LoadYears(FolderPath(selection), selection.m_firstDate,
                                  selection.m_secondDate, altitude);
    case DateMode::NothingChosen:
        break;
    }
    // No load ran and the readings are as they were, which a caller can tell from a load that
    // failed.
    return std::nullopt;
}

DayRange SelectedDays(const SelectionState& selection)
{
    // The second date may be left over from an earlier period, so the first one stands at both
    // ends.
    if (selection.m_dateMode == DateMode::OneDay)
        return DayRange{selection.m_firstDate, selection.m_firstDate};
    return DayRange{std::min(selection.m_firstDate, selection.m_secondDate),
                    std::max(selection.m_firstDate, selection.m_secondDate)};
}

bool LoadsInBackground(const SelectionState& selection)
{
    return selection.m_dateMode == DateMode::LongRange || selection.m_dateMode == DateMode::Years;
}

bool LoadsAlmanac(const SelectionState& selection)
{
    return selection.m_dateMode == DateMode::Years;
}

bool LoadsHistory(const SelectionState& selection)
{
    // LoadSelection does not ask this itself: it goes by withHistory, which has an effect in this
    // mode alone.
    return selection.m_dateMode == DateMode::OneDay;
}

bool ShowsStations(const SelectionState& selection)
{
    return selection.m_dateMode == DateMode::OneDay || selection.m_dateMode == DateMode::Period ||
           selection.m_dateMode == DateMode::LongRange;
}

std::string FolderPath(const SelectionState& selection)
{
    // The loads in LoadSelection take their folder from here, so they read from the same place.
    return DataPath(selection.m_dataFolder);
}
