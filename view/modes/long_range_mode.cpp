#include "long_range_mode.h"

#include "band_painter.h"
#include "loaded_readings.h"
#include "long_range_columns.h"
#include "long_range_records.h"
#include "long_range_report.h"
#include "long_range_zoom.h"
#include "mouse_drag.h"
#include "period_series.h"
#include "pressure_mode.h"
#include "readout.h"
#include "station_csv.h"
#include "station_paint.h"
#include "station_pens.h"
#include "station_readout.h"
#include "station_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <span>

namespace {

constexpr Rgb kMeanColour{0, 0, 0};
constexpr Rgb kSeaLevelMeanColour{255, 0, 255};

using Days = std::span<const DaySummary>;
using Summary = QuantitySummary DaySummary::*;

Summary SummaryOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Temperature:
        return &DaySummary::temperature;
    case Quantity::Humidity:
        return &DaySummary::humidity;
    case Quantity::Pressure:
        return &DaySummary::pressure;
    case Quantity::SeaLevelPressure:
        break;
    }
    return &DaySummary::seaLevelPressure;
}

// What one paint of the range works with.
struct RangeView
{
    Date first;
    // A summary per column: the days themselves, or where the whole range is squeezed, one per
    // group of days.
    Days columnDays;
    LongRangeColumns columns;
    int dayCount = 0;
    int clientRight = 0;
    int clientBottom = 0;
    int firstColumn = 0;
    int shownEndColumn = 0; // one past the last column that reaches into the window
    int shownEnd = 0;       // one past the last day of that column
};

int BarWidth(int column)
{
    return column - column / 4; // wide columns keep a gap between their bars
}

void DrawBars(Canvas& dc, const BandAxis& axis, const RangeView& v, Summary quantity, Rgb colour)
{
    const int width = BarWidth(v.columns.width);
    const int inset = (v.columns.width - width) / 2;
    for (int i = v.firstColumn; i < v.shownEndColumn; ++i) {
        const DaySummary& day = v.columnDays[std::size_t(i)];
        const QuantitySummary& q = day.*quantity;
        if (day.minutes == 0 || std::isnan(q.min) || std::isnan(q.max))
            continue;
        const int top = ValueToY(axis, q.max);
        const int bottom = ValueToY(axis, q.min);
        dc.FillSolidRect(ColumnLeft(v.columns, i) + inset, top, width, bottom - top + 1, colour);
    }
}

// The means of `columnDays` (a summary per column, as the view's) as one polyline per run of
// columns with a mean.
void DrawMeanLine(Canvas& dc, const BandAxis& axis, const RangeView& v, Days columnDays,
                  Summary quantity, const Pen& pen, RunCalls calls = RunCalls::Segments)
{
    const Pen previous = dc.SelectPen(pen);
    const int half = v.columns.width / 2;
    const int end = std::min(v.shownEndColumn, int(columnDays.size()));
    DrawRuns(
        dc, v.firstColumn, end,
        [&](int i) -> std::optional<QPoint> {
            const DaySummary& day = columnDays[std::size_t(i)];
            const float mean = (day.*quantity).mean;
            if (day.minutes == 0 || std::isnan(mean))
                return std::nullopt;
            return QPoint(ColumnLeft(v.columns, i) + half, ValueToY(axis, mean));
        },
        LastRun::Closed, calls);
    dc.SelectPen(previous);
}

void DrawDays(Canvas& dc, Band band, const BandAxis& axis, const RangeView& v, int pressMode)
{
    // The bars in the curves' colours, measured first so that sea level lies on top, and each
    // mean line in black, or for sea level in magenta, so that a line stays visible on its own
    // bars; the lines go over every bar.
    const std::vector<Quantity> shown = QuantitiesShown(band, pressMode);
    for (auto q = shown.rbegin(); q != shown.rend(); ++q)
        DrawBars(dc, axis, v, SummaryOf(*q), CurveColour(*q));
    for (auto q = shown.rbegin(); q != shown.rend(); ++q)
        DrawMeanLine(dc, axis, v, v.columnDays, SummaryOf(*q),
                     Pen{PenStyle::Solid, 1,
                         *q == Quantity::SeaLevelPressure ? kSeaLevelMeanColour : kMeanColour});
}

// Whether a load holds the same days as the main one and a day with readings among them.
HoldsReadings RangeHolds(const LongRange& main)
{
    return [&main](const LoadedReadings& r) {
        const LongRange& range = r.m_longRange;
        return r.m_longRangeStatus == LongRangeStatus::Loaded && range.first == main.first &&
               range.days.size() == main.days.size() &&
               std::any_of(range.days.begin(), range.days.end(),
                           [](const DaySummary& d) { return d.minutes > 0; });
    };
}

const ReadingExtremes& StationRangeExtremes(const LoadedReadings& readings)
{
    return readings.m_longRangeExtremes;
}

// Each other station's daily means as a line of its pen over the columns: where the whole range
// shows several days a column, its column's mean over those days. `stationColumns` holds each
// station's summaries per column, none for a station without anything to draw.
void DrawStationMeans(Canvas& dc, Band band, const BandAxis& axis, const RangeView& v,
                      std::span<const std::optional<Days>> stationColumns, int pressMode)
{
    const std::vector<Quantity> shown = QuantitiesShown(band, pressMode);
    for (std::size_t i = 0; i < stationColumns.size(); ++i) {
        if (!stationColumns[i])
            continue;
        for (const Quantity quantity : shown)
            DrawMeanLine(dc, axis, v, *stationColumns[i], SummaryOf(quantity),
                         StationPen(int(i), quantity), RunCalls::Polyline);
    }
}

// A stretch of days under one label: a month or a year, cut to the range and to the days
// from the first one shown.
struct Segment
{
    int startDay = 0;
    int endDay = 0; // one past
    int year = 0;
    int month = 0;
};

// The months (or years) that reach into the window, left to right.
template <typename Visit> void ForEachShownSegment(const RangeView& v, bool years, Visit visit)
{
    using namespace std::chrono;
    int start = v.columns.firstDay;
    while (start < v.shownEnd) {
        const year_month_day ymd{v.first + days{start}};
        const year_month next = years ? year_month{ymd.year() + std::chrono::years{1}, January}
                                      : year_month{ymd.year(), ymd.month()} + months{1};
        const std::int64_t nextStart = (Date{next / 1} - v.first).count();
        const int end = int(std::min<std::int64_t>(nextStart, v.dayCount));
        visit(Segment{start, end, int(ymd.year()), int(unsigned(ymd.month()))});
        start = end;
    }
}

// Left edge of day `day`'s column; the range's end for one past its last day.
int EdgeX(const RangeView& v, int day)
{
    return day >= v.dayCount ? ColumnsEnd(v.columns) : DayColumnLeft(v.columns, day);
}

// The visible part of a segment's columns, within the plot area and the client.
std::pair<int, int> ShownSpan(const RangeView& v, const Segment& s)
{
    const int left = std::max(EdgeX(v, s.startDay), kPlotLeft);
    const int right = std::min(EdgeX(v, s.endDay), v.clientRight);
    return {left, right};
}

// Whether a month is too narrow for its number: the upper row then gives the years.
bool MonthsCrowd(Canvas& dc, const RangeView& v)
{
    const double monthPixels = 30.44 * PixelsPerDay(v.columns);
    return monthPixels < dc.GetTextExtent(QStringLiteral("12")).cx + 2;
}

// Whether the boxes below the time axis have room to name every year, "2000年": a whole year
// takes 365 days, and where days share columns, one pixel fewer than their share at worst.
bool BoxesNameYears(Canvas& dc, const RangeView& v)
{
    const double narrowest = 365 * PixelsPerDay(v.columns) - 1;
    return narrowest >= dc.GetTextExtent(QStringLiteral("2000年")).cx + 2;
}

// The upper row where months crowd and the boxes below have no room to name every year: a cell
// per year in alternating fills, labelled with the year every 1, 2, 5 or 10 years. Where the
// boxes name every year, the row stays empty: cells without a label would say nothing.
void DrawYearCells(Canvas& dc, const RangeView& v, int axisY)
{
    if (BoxesNameYears(dc, v))
        return;
    const double yearPixels = 365.25 * PixelsPerDay(v.columns);
    const int step = YearLabelStep(yearPixels, dc.GetTextExtent(QStringLiteral("2000")).cx);
    ForEachShownSegment(v, true, [&](const Segment& s) {
        const auto [left, right] = ShownSpan(v, s);
        if (right > left)
            dc.FillSolidRect(left, axisY, right - left, 20, TimeAxisFillOf(s.year).row);
    });
    // Over the cells: a label spans several years.
    ForEachShownSegment(v, true, [&](const Segment& s) {
        const int left = ShownSpan(v, s).first;
        if (step == 0 || s.year % step != 0)
            return;
        // From the year's line on, with the room of the years up to the next labelled one.
        const std::int64_t spanEnd =
            (Date{std::chrono::year{s.year + step} / std::chrono::January / 1} - v.first).count();
        const int end =
            std::min(EdgeX(v, int(std::min<std::int64_t>(spanEnd, v.dayCount))), v.clientRight);
        const QString label = QString::number(s.year);
        if (left + 2 + dc.GetTextExtent(label).cx <= end)
            dc.TextOut(left + 2, axisY, label);
    });
}

// The upper row: a cell per month in alternating fills, labelled "1月" ("10" where "10月"
// is too wide), or with the day numbers when the columns are wide enough.
void DrawMonthRow(Canvas& dc, const RangeView& v, int axisY)
{
    const bool dayLabels = v.columns.width >= kDayLabelColumn;
    ForEachShownSegment(v, false, [&](const Segment& s) {
        const auto [left, right] = ShownSpan(v, s);
        if (right <= left)
            return;
        dc.FillSolidRect(left, axisY, right - left, 20, TimeAxisFillOf(s.year * 12 + s.month).row);
        if (dayLabels) {
            for (int i = s.startDay; i < s.endDay; ++i) {
                const int columnLeft = DayColumnLeft(v.columns, i);
                const unsigned day =
                    unsigned(std::chrono::year_month_day{v.first + std::chrono::days{i}}.day());
                CentreText(dc, columnLeft, columnLeft + v.columns.width, axisY,
                           QString::number(day));
            }
            return;
        }
        if (!CentreText(dc, left, right, axisY, QStringLiteral("%1月").arg(s.month)))
            CentreText(dc, left, right, axisY, QString::number(s.month));
    });
}

// The lower row: a box per year, "2024年", or per month, "2024年1月", when the upper row
// gives the days. Where not every year has room, the upper row names them instead.
void DrawYearRow(Canvas& dc, const RangeView& v)
{
    const bool months = v.columns.width >= kDayLabelColumn;
    const bool labels = months || BoxesNameYears(dc, v);
    const int bottom = v.clientBottom;
    const Brush previous = dc.SelectBrush(Brush{kEvenTimeAxisFill.box});
    ForEachShownSegment(v, !months, [&](const Segment& s) {
        dc.SelectBrush(Brush{TimeAxisFillOf(months ? s.year * 12 + s.month : s.year).box});
        const int left = EdgeX(v, s.startDay);
        const int right = EdgeX(v, s.endDay);
        dc.Rectangle(left, bottom - 20, right + 1, bottom);
        if (!labels)
            return;
        const QString label = months ? QStringLiteral("%1年%2月").arg(s.year).arg(s.month)
                                     : QStringLiteral("%1年").arg(s.year);
        const auto [shownLeft, shownRight] = ShownSpan(v, s);
        const int textHeight = dc.GetTextExtent(label).cy;
        CentreText(dc, shownLeft, shownRight, bottom - 10 - textHeight / 2, label);
    });
    dc.SelectBrush(previous);
}

void DrawTimeAxis(Canvas& dc, const RangeView& v, int top)
{
    const int axisY = v.clientBottom - kTimeAxisStrip;
    const bool monthsCrowd = MonthsCrowd(dc, v);
    if (monthsCrowd)
        DrawYearCells(dc, v, axisY);
    else
        DrawMonthRow(dc, v, axisY);

    // A solid line where a month begins (a year, where months crowd), like midnight in a
    // period, on the column that holds its first day; the first column shown starts at the
    // plot's edge, which gets one too.
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, Rgb{0, 0, 0}});
    dc.MoveTo(kPlotLeft, top);
    dc.LineTo(kPlotLeft, axisY);
    ForEachShownSegment(v, monthsCrowd, [&](const Segment& s) {
        if (s.startDay == v.columns.firstDay)
            return;
        const int x = DayColumnLeft(v.columns, s.startDay);
        dc.MoveTo(x, top);
        dc.LineTo(x, axisY);
    });
    dc.SelectPen(previous);

    const int end = ColumnsEnd(v.columns);
    dc.MoveTo(end, top);
    dc.LineTo(end, axisY + 20);
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(end, axisY);
}

const QString kLoadingMessage = QStringLiteral("長期表示のデータを読み込んでいます。");

} // namespace

bool LongRangeMode::HoldsSelectedRange(const GraphSource& source)
{
    const SelectionState& s = source.selection;
    const LoadedReadings& r = source.readings;
    return r.m_longRangeStatus != LongRangeStatus::Cancelled &&
           r.m_longRange.first == std::min(s.m_firstDate, s.m_secondDate) &&
           r.m_longRange.dayCount == PeriodDayCount(s.m_firstDate, s.m_secondDate);
}

std::optional<QString> LongRangeMode::Message(const GraphSource& source) const
{
    if (!HoldsSelectedRange(source))
        return kLoadingMessage;
    if (source.readings.m_longRangeStatus == LongRangeStatus::TooLong)
        return QString::asprintf("長期表示は%d日以下にしてください。%d日が指定されています。",
                                 kMaxLongRangeDays, source.readings.m_longRange.dayCount);
    return std::nullopt;
}

BandRects LongRangeMode::Paint(Canvas& dc, const GraphSource& source,
                               const GraphPaintParams& p) const
{
    dc.SetBkMode(BkMode::Transparent);
    const LoadedReadings& r = source.readings;
    RangeView v;
    v.first = r.m_longRange.first;
    const Days days = r.m_longRange.days;
    v.dayCount = int(days.size());
    v.clientRight = p.clientRight;
    v.clientBottom = p.clientBottom;
    v.columns = LongRangeColumnsFor(v.first, v.dayCount, p.clientRight, p.scrollPos, source.zoom);
    // Kept for the paint: the cache may make another set meanwhile.
    std::shared_ptr<const std::vector<DaySummary>> grouped;
    if (v.columns.spread > 0) {
        grouped = r.m_longRangeColumns.For(days, v.columns.spread);
        v.columnDays = *grouped;
    } else {
        v.columnDays = days;
    }
    v.firstColumn = ColumnOfDay(v.columns, v.columns.firstDay);
    const std::int64_t plot = std::max<std::int64_t>(std::int64_t(p.clientRight) - kPlotLeft, 0);
    // The partly shown column and one more, so that the mean line runs out of the window.
    v.shownEndColumn = int(std::min<std::int64_t>(std::int64_t(v.columnDays.size()),
                                                  v.firstColumn + plot / v.columns.width + 2));
    v.shownEnd = std::min(v.dayCount, ColumnFirstDay(v.columns, v.shownEndColumn));

    // Each station's columns like the main one's, from its own cache.
    const HoldsReadings holds = RangeHolds(r.m_longRange);
    std::vector<std::shared_ptr<const std::vector<DaySummary>>> stationGroups;
    std::vector<std::optional<Days>> stationColumns;
    for (const StationReadings& station : source.others) {
        if (!StationShows(station, holds)) {
            stationColumns.emplace_back();
            continue;
        }
        const LoadedReadings& sr = station.readings;
        if (v.columns.spread > 0) {
            stationGroups.push_back(
                sr.m_longRangeColumns.For(sr.m_longRange.days, v.columns.spread));
            stationColumns.emplace_back(*stationGroups.back());
        } else {
            stationColumns.emplace_back(sr.m_longRange.days);
        }
    }

    const ReadingExtremes extremes =
        WithStations(r.m_longRangeExtremes, source.others, holds, StationRangeExtremes);
    const int right = std::min(ColumnsEnd(v.columns), p.clientRight);
    const StationLegend legend(dc, source, p, holds);
    const BandRects fitted = ForEachBand(
        dc, legend.BandsBelow(), right, extremes,
        [&](Band band, const BandAxis& axis) {
            DrawDays(dc, band, axis, v, p.pressMode);
            DrawStationMeans(dc, band, axis, v, stationColumns, p.pressMode);
        },
        AxisLabels::Apart);
    DrawYearRow(dc, v);
    DrawTimeAxis(dc, v, legend.Height());
    legend.Draw(dc);
    return legend.WithRow(fitted);
}

LongRangeColumns LongRangeMode::ColumnsOf(const GraphSource& source, int scrollPos)
{
    const LongRange& range = source.readings.m_longRange;
    return LongRangeColumnsFor(range.first, int(range.days.size()), source.clientRight, scrollPos,
                               source.zoom);
}

std::optional<ColumnDays> LongRangeMode::ColumnAt(int x, const GraphSource& source, int scrollPos)
{
    if (!HoldsSelectedRange(source))
        return std::nullopt;
    return ColumnUnderX(x, ColumnsOf(source, scrollPos));
}

QStringList LongRangeMode::ReadoutAt(int x, const GraphSource& source, int scrollPos, int) const
{
    const std::optional<ColumnDays> column = ColumnAt(x, source, scrollPos);
    if (!column)
        return {};
    const LongRange& range = source.readings.m_longRange;
    const Date first = range.first + std::chrono::days{column->first};
    const LongRangeColumns columns = ColumnsOf(source, scrollPos);
    const bool oneDay = column->end - column->first == 1 || columns.spread == 0;
    // The summary of the column under the pointer in a load's own days.
    const auto summaryOf = [&](const LoadedReadings& r) {
        const std::vector<DaySummary>& days = r.m_longRange.days;
        if (oneDay)
            return days[std::size_t(column->first)];
        return (*r.m_longRangeColumns.For(days, columns.spread))[std::size_t(column->column)];
    };
    const DaySummary main = summaryOf(source.readings);
    QStringList lines = oneDay ? LongRangeReadoutLines(first, main)
                               : LongRangeColumnReadoutLines(
                                     first, range.first + std::chrono::days{column->end - 1}, main);
    if (source.others.empty())
        return lines;
    lines.insert(1, source.mainStationName);
    const HoldsReadings holds = RangeHolds(range);
    lines << StationColumnReadoutLines(
        main, source.others, [&](const StationReadings& station) -> std::optional<DaySummary> {
            if (!StationShows(station, holds))
                return std::nullopt;
            return summaryOf(station.readings);
        });
    return lines;
}

std::optional<Date> LongRangeMode::DayAt(int x, const GraphSource& source, int scrollPos) const
{
    const std::optional<DayRange> span = DaysAt(x, source, scrollPos);
    if (!span)
        return std::nullopt;
    return span->first;
}

std::optional<DayRange> LongRangeMode::DaysAt(int x, const GraphSource& source, int scrollPos) const
{
    const std::optional<ColumnDays> column = ColumnAt(x, source, scrollPos);
    if (!column)
        return std::nullopt;
    const LongRange& range = source.readings.m_longRange;
    return DayRange{range.first + std::chrono::days{column->first},
                    range.first + std::chrono::days{column->end - 1}};
}

int LongRangeMode::ScrollLimit(const GraphSource& source) const
{
    if (!HoldsSelectedRange(source))
        return 0;
    const LongRange& range = source.readings.m_longRange;
    return LongRangeScrollLimit(range.first, int(range.days.size()), source.clientRight,
                                source.zoom);
}

int LongRangeMode::StepScroll(const GraphSource& source, int scrollPos, int direction) const
{
    return LongRangeStep(source.readings.m_longRange.first, scrollPos, direction,
                         ScrollLimit(source));
}

std::optional<ZoomChange> LongRangeMode::ZoomAt(const GraphSource& source, int scrollPos,
                                                int direction, int x) const
{
    if (!HoldsSelectedRange(source) || source.readings.m_longRangeStatus != LongRangeStatus::Loaded)
        return std::nullopt;
    const LongRange& range = source.readings.m_longRange;
    const int dayCount = int(range.days.size());
    const int zoom = direction == 0
                         ? kWholeRange
                         : StepZoom(source.zoom, direction, dayCount, source.clientRight);
    // The day under x now, to be under x again.
    const int day = FirstDayNearX(x, ColumnsOf(source, scrollPos));
    return ZoomChange{
        zoom, LongRangeShiftKeeping(range.first, dayCount, source.clientRight, zoom, day, x)};
}

int LongRangeMode::SelectionScrollLimit(const SelectionState& s) const
{
    // A window narrow enough shows only the last month: no width needs a further shift.
    const Date first = std::min(s.m_firstDate, s.m_secondDate);
    return MonthIndexOfDay(first, PeriodDayCount(s.m_firstDate, s.m_secondDate) - 1);
}

int LongRangeMode::DragStep() const
{
    return kDayDragStep; // the period's drag, a month a step
}

std::optional<std::string> LongRangeMode::Csv(const GraphSource& source) const
{
    if (!HoldsSelectedRange(source) || source.readings.m_longRangeStatus != LongRangeStatus::Loaded)
        return std::nullopt;
    if (!source.others.empty())
        return LongRangeStationsCsv(source);
    const LongRange& range = source.readings.m_longRange;
    return LongRangeCsv(range.first, range.days);
}

std::string LongRangeMode::StatsJson(const GraphSource& source) const
{
    if (!source.others.empty()) {
        const GraphSource alone{source.selection, source.readings, source.clientRight, source.zoom};
        return LongRangeStationsStats(StatsJson(alone), source, *this);
    }
    const LongRange& range = source.readings.m_longRange;
    switch (source.readings.m_longRangeStatus) {
    case LongRangeStatus::Loaded:
        return LongRangeStatsJson(range.dayCount, FindLongRangeRecords(range.first, range.days),
                                  source.readings.m_rejected);
    case LongRangeStatus::TooLong:
    case LongRangeStatus::Cancelled:
        break;
    }
    return std::string("{\"mode\":\"long\",\"status\":\"") +
           LongRangeStatusName(source.readings.m_longRangeStatus) +
           "\",\"dayCount\":" + std::to_string(range.dayCount) + "}\n";
}
