#include "day_mode.h"

#include "band_painter.h"
#include "date_text.h"
#include "day_history_painter.h"
#include "history_report.h"
#include "loaded_readings.h"
#include "minute_joins.h"
#include "mouse_drag.h"
#include "readings_text.h"
#include "readout.h"
#include "station_csv.h"
#include "station_paint.h"
#include "station_pens.h"
#include "station_readout.h"
#include "station_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// The curve of one series: the minute curve, or with readings joined across gaps of up to
// `joinDistance` minutes for a logger that writes less often.
void DrawSeries(Canvas& dc, const BandAxis& axis, const DaySeries& day,
                const std::array<float, kMinutesPerDay>& series, int scrollPos, int joinDistance,
                RunCalls calls = RunCalls::Segments)
{
    if (joinDistance <= 1) {
        DayMode::DrawMinuteCurve(dc, axis, day, series, scrollPos, calls);
        return;
    }
    // A minute whose reading has no value of this series is a gap in it.
    std::array<std::uint8_t, kMinutesPerDay> hasValue;
    for (std::size_t m = 0; m < hasValue.size(); ++m)
        hasValue[m] = day.present[m] == 1 && !std::isnan(series[m]);
    DrawJoinedMinuteCurve(dc, axis, series, hasValue, FirstMinuteShown(scrollPos), joinDistance,
                          calls);
}

void DrawCurves(Canvas& dc, Band band, const BandAxis& axis, const DaySeries& day, int scrollPos,
                int pressMode, int joinDistance)
{
    for (const Quantity quantity : QuantitiesShown(band, pressMode)) {
        const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 2, CurveColour(quantity)});
        DrawSeries(dc, axis, day, QuantityIn(day, quantity), scrollPos, joinDistance);
        dc.SelectPen(previous);
    }
}

// Whether a load holds a minute with a reading.
bool DayHolds(const LoadedReadings& readings)
{
    const auto& present = readings.m_day->present;
    return readings.m_loadStatus == Loaded &&
           std::any_of(present.begin(), present.end(), [](std::uint8_t p) { return p == 1; });
}

const ReadingExtremes& DayExtremes(const LoadedReadings& readings)
{
    return readings.m_day->extremes;
}

// Each other station's curves of the band over the main one's, in the station's pen, joined at
// its own distance (`joins`, by station).
void DrawStationCurves(Canvas& dc, Band band, const BandAxis& axis,
                       std::span<const StationReadings> others, std::span<const int> joins,
                       const GraphPaintParams& p)
{
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (!StationShows(others[i], DayHolds))
            continue;
        const DaySeries& day = *others[i].readings.m_day;
        for (const Quantity quantity : QuantitiesShown(band, p.pressMode)) {
            const Pen previous = dc.SelectPen(StationPen(int(i), quantity));
            DrawSeries(dc, axis, day, QuantityIn(day, quantity), p.scrollPos, joins[i],
                       RunCalls::Polyline);
            dc.SelectPen(previous);
        }
    }
}

} // namespace

std::optional<QString> DayMode::Message(const GraphSource& source) const
{
    // Before the day has a line of its own, the other years still say what it is like.
    if (const DayHistory* history = source.readings.m_history.get();
        history && !history->years.empty())
        return std::nullopt;
    // Another station's day shows even where the main folder has none.
    if (AnyStationShows(source.others, DayHolds))
        return std::nullopt;
    switch (source.readings.m_loadStatus) {
    case NoFile:
        return QStringLiteral("指定日にデータファイルがありません。");
    case EmptyFile:
        return QStringLiteral("データファイルにデータがありません。");
    default:
        return std::nullopt;
    }
}

BandRects DayMode::Paint(Canvas& dc, const GraphSource& source, const GraphPaintParams& p) const
{
    dc.SetBkMode(BkMode::Transparent);
    const DaySeries& day = *source.readings.m_day;
    const int right = DayBandRight(p.scrollPos, p.clientRight);
    const int joinDistance = JoinDistanceFor(p.joinMinutes, day.present);
    // The other years go behind the day's curves, on axes that hold both.
    const DayHistory* history = source.readings.m_history.get();
    const ReadingExtremes extremes =
        WithStations(history ? WithHistory(day.extremes, *history) : day.extremes, source.others,
                     DayHolds, DayExtremes);
    // Each station joins its readings at its own spacing at least.
    std::vector<int> joins;
    joins.reserve(source.others.size());
    for (const StationReadings& station : source.others)
        joins.push_back(StationJoinDistance(p.joinMinutes, station.readings.m_day->present));
    const StationLegend legend(dc, source, p, DayHolds);
    const BandRects fitted = ForEachBand(
        dc, legend.BandsBelow(), right, extremes,
        [&](Band band, const BandAxis& axis) {
            if (history)
                DrawDayHistory(dc, band, axis, *history, p.scrollPos, p.pressMode);
            DrawCurves(dc, band, axis, day, p.scrollPos, p.pressMode, joinDistance);
            DrawStationCurves(dc, band, axis, source.others, joins, p);
        },
        source.others.empty() && !history ? AxisLabels::EveryFive : AxisLabels::Apart);
    DrawDayTitle(dc, source.selection.m_firstDate, p.clientBottom, p.scrollPos,
                 kEvenTimeAxisFill.box);
    DrawDayTimeAxis(dc, p.clientBottom, p.scrollPos, legend.Height());
    legend.Draw(dc);
    return legend.WithRow(fitted);
}

QStringList DayMode::ReadoutAt(int x, const GraphSource& source, int scrollPos,
                               int joinMinutes) const
{
    const DaySeries& day = *source.readings.m_day;
    const std::optional<int> minute = MinuteUnderX(x, scrollPos);
    if (!minute)
        return {};
    // Between two joined readings the line shows the nearer one.
    const std::optional<int> reading =
        NearestReading(day.present, *minute, JoinDistanceFor(joinMinutes, day.present));
    QStringList lines = DayReadoutLines(day, reading.value_or(*minute));
    if (const DayHistory* history = source.readings.m_history.get())
        lines << HistoryReadoutLines(day, *history, reading.value_or(*minute));
    if (!source.others.empty()) {
        lines.insert(1, source.mainStationName);
        lines << StationDayReadoutLines(day, reading, source.others, *minute, joinMinutes);
    }
    return lines;
}

int DayMode::ScrollLimit(const GraphSource&) const
{
    return kLastScrollHour;
}

int DayMode::SelectionScrollLimit(const SelectionState&) const
{
    return kLastScrollHour;
}

int DayMode::DragStep() const
{
    return kHourDragStep;
}

std::optional<std::string> DayMode::Csv(const GraphSource& source) const
{
    // A day that could not be read is empty: the header alone, or the other years' minutes.
    if (const DayHistory* history = source.readings.m_history.get())
        return HistoryCsv(*source.readings.m_day, *history);
    if (!source.others.empty())
        return DayStationsCsv(source);
    return DayCsv(*source.readings.m_day);
}

std::string DayMode::StatsJson(const GraphSource& source) const
{
    std::string json = DayStatsJson(source.readings.m_loadStatus, *source.readings.m_day);
    if (!source.others.empty())
        return DayStationsStats(std::move(json), source, *this);
    return json;
}

void DayMode::DrawMinuteCurve(Canvas& dc, const BandAxis& axis, const DaySeries& day,
                              const std::array<float, kMinutesPerDay>& series, int scrollPos,
                              RunCalls calls)
{
    const int first = FirstMinuteShown(scrollPos);
    const int shift = kPlotLeft - first;
    DrawRuns(
        dc, first, kMinutesPerDay,
        [&](int m) -> std::optional<QPoint> {
            // A minute whose reading has no value of this series is a gap in it.
            if (day.present[std::size_t(m)] != 1 || std::isnan(series[std::size_t(m)]))
                return std::nullopt;
            return QPoint(shift + m, ValueToY(axis, series[std::size_t(m)]));
        },
        LastRun::Open, calls);
}

void DayMode::DrawDayTitle(Canvas& dc, Date date, int clientBottom, int scrollPos, Rgb fill)
{
    const int bottom = clientBottom;
    const int left = kPlotLeft;
    const int right =
        ClampPixel(61 + std::int64_t(kPixelsPerHour) * (24 - std::int64_t(scrollPos)));
    const Brush previous = dc.SelectBrush(Brush{fill});
    dc.Rectangle(left, bottom - 20, right, bottom);
    dc.SelectBrush(previous);

    const QString title = DateText(date);
    const TextExtent extent = dc.GetTextExtent(title);
    dc.TextOut((right - left) / 2 + left - extent.cx / 2, bottom - 10 - extent.cy / 2, title);
}

void DayMode::DrawDayTimeAxis(Canvas& dc, int clientBottom, int scrollPos, int top)
{
    const int axisY = clientBottom - kTimeAxisStrip;
    const std::int64_t s = scrollPos;
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(ClampPixel(61 + kPixelsPerHour * (24 - s)), axisY);
    for (std::int64_t h = std::max<std::int64_t>(s, 0); h <= 23; ++h) {
        const int x = ClampPixel(kPlotLeft + kPixelsPerHour * (h - s));
        dc.MoveTo(x, top);
        dc.LineTo(x, axisY);
        const QString label = QString::number(h);
        dc.TextOut(x - dc.GetTextExtent(label).cx / 2, axisY, label);
    }
    const int end = ClampPixel(kPlotLeft + kPixelsPerHour * (24 - s));
    dc.MoveTo(end, top);
    dc.LineTo(end, axisY + 20);
}
