/*
 * Draws a period of several days with one pixel column per five-minute bin, and answers pointer,
 * scroll, CSV and statistics requests from the same loaded readings. The scroll position counts
 * whole days, so the drawing code turns it into a first day or bin and stops once it passes the
 * right edge. Paint first widens the value range by the other stations' readings, then draws bars
 * and station lines band by band, and adds dates, hour marks and the legend. ShownBins bounds the
 * bins for painting, readout and the CSV of a single station.
 */
#include "period_mode.h"

#include "band_painter.h"
#include "date_text.h"
#include "loaded_readings.h"
#include "mouse_drag.h"
#include "readings_text.h"
#include "readout.h"
#include "station_csv.h"
#include "station_paint.h"
#include "station_pens.h"
#include "station_readout.h"
#include "station_stats.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Left edge of day `i` of the period when the view starts at day `s`.
std::int64_t DayLeft(std::int64_t i, std::int64_t s)
{
    // 64-bit, so that a large day index times the day width can't overflow before the caller has
    // compared it with the window. With 288 pixels a day, day 3 in a view starting at day 2 lies
    // at 60 + 288 = 348.
    return kPlotLeft + std::int64_t(kPixelsPerPeriodDay) * (i - s);
}

// The two member pointers choose the quantity, so one loop serves all four. The bars take whatever
// pen the caller has selected.
void DrawPeriodBars(Canvas& dc, const BandAxis& axis, std::span<const PeriodBin> bins,
                    float PeriodBin::*minimum, float PeriodBin::*maximum, const GraphPaintParams& p)
{
    // Only days that reach into the window are visited: a 60-day period is far wider than
    // any screen.
    const std::int64_t s = std::max(p.scrollPos, 0);
    // Whole days: a rest shorter than a day is dropped, so that reading kBinsPerDay bins from a
    // day's start stays inside the span.
    const std::int64_t days = std::int64_t(bins.size() / kBinsPerDay);
    for (std::int64_t i = s; i < days; ++i) {
        const std::int64_t left = DayLeft(i, s);
        if (left > p.clientRight)
            break;
        const PeriodBin* day = bins.data() + i * kBinsPerDay;
        for (int j = 0; j < kBinsPerDay; ++j) {
            const PeriodBin& bin = day[j];
            // A bin none of whose readings has this quantity holds NaN: a gap.
            if (bin.present != 1 || std::isnan(bin.*minimum) || std::isnan(bin.*maximum))
                continue;
            // One pixel per bin, which is what lets BinUnderX turn a pointer position straight
            // back into a bin index.
            const int x = int(left + j);
            dc.MoveTo(x, ValueToY(axis, bin.*minimum));
            dc.LineTo(x, ValueToY(axis, bin.*maximum) + 1);
        }
    }
}

// The bin fields that hold a quantity's lowest and highest readings; for sea level, the
// reductions of the bin's lowest and highest measured pressure.
std::pair<float PeriodBin::*, float PeriodBin::*> BinRange(Quantity quantity)
{
    // Sea level leaves through the return after the switch, so that the function returns a pair on
    // that path too, whatever value comes in.
    switch (quantity) {
    case Quantity::Temperature:
        return {&PeriodBin::minTemperature, &PeriodBin::maxTemperature};
    case Quantity::Humidity:
        return {&PeriodBin::minHumidity, &PeriodBin::maxHumidity};
    case Quantity::Pressure:
        return {&PeriodBin::minPressure, &PeriodBin::maxPressure};
    case Quantity::SeaLevelPressure:
        break;
    }
    // The first of these can be the higher one. Both users cope: a bar joins its two ends in
    // either direction, and a station line takes their middle.
    return {&PeriodBin::seaLevelAtMinPressure, &PeriodBin::seaLevelAtMaxPressure};
}

void DrawBars(Canvas& dc, Band band, const BandAxis& axis, std::span<const PeriodBin> bins,
              const GraphPaintParams& p)
{
    // The other way round from the curves: measured first, so that the sea-level bars lie on
    // top where they meet.
    const std::vector<Quantity> shown = QuantitiesShown(band, p.pressMode);
    for (auto q = shown.rbegin(); q != shown.rend(); ++q) {
        // Bars stand one pixel apart, so at a width of 2 neighbouring bars overlap and form a
        // closed area.
        const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 2, CurveColour(*q)});
        const auto [minimum, maximum] = BinRange(*q);
        DrawPeriodBars(dc, axis, bins, minimum, maximum, p);
        dc.SelectPen(previous);
    }
}

// Whether a load holds a bin with readings.
bool PeriodHolds(const LoadedReadings& readings)
{
    // The same test goes to WithStations, StationShows and StationLegend, so that the axis range,
    // the lines and the legend agree on which stations count. A finished load without a single
    // reading fails it.
    const std::span<const PeriodBin> bins = PeriodMode::ShownBins(readings);
    return readings.m_loadStatus == Loaded &&
           std::any_of(bins.begin(), bins.end(), [](const PeriodBin& b) { return b.present == 1; });
}

// Handed to WithStations as the way to reach a station's extremes. The reference points into the
// readings and is good for as long as they are.
const ReadingExtremes& PeriodExtremes(const LoadedReadings& readings)
{
    return readings.m_periodExtremes;
}

// Another station's bins as a line through the middle of each bin's range, over the main
// station's bars: bars of its own would hide them.
void DrawStationLine(Canvas& dc, const BandAxis& axis, std::span<const PeriodBin> bins,
                     float PeriodBin::*minimum, float PeriodBin::*maximum,
                     const GraphPaintParams& p)
{
    const std::int64_t s = std::max(p.scrollPos, 0);
    const std::int64_t first = s * kBinsPerDay;
    // The bins up to the client's right edge and one more, so that the line leaves the window.
    const std::int64_t shown = std::max<std::int64_t>(std::int64_t(p.clientRight) - kPlotLeft, 0);
    // With the right edge at 860, shown is 800 and the last index is first + 801, drawn at x =
    // 861, just outside. The bin count caps it near the period's end.
    const std::int64_t end = std::min<std::int64_t>(std::int64_t(bins.size()), first + shown + 2);
    // The view can be scrolled past the last bin this station holds.
    if (first >= end)
        return;
    // An empty point ends the current run, so a bin without a value leaves a gap in the line
    // instead of being bridged.
    DrawRuns(
        dc, int(first), int(end),
        [&](int i) -> std::optional<QPoint> {
            const PeriodBin& bin = bins[std::size_t(i)];
            if (bin.present != 1 || std::isnan(bin.*minimum) || std::isnan(bin.*maximum))
                return std::nullopt;
            const double middle = (double(bin.*minimum) + double(bin.*maximum)) / 2;
            return QPoint(int(kPlotLeft + (i - first)), ValueToY(axis, middle));
        },
        LastRun::Closed, RunCalls::Polyline);
}

void DrawStations(Canvas& dc, Band band, const BandAxis& axis,
                  std::span<const StationReadings> others, const GraphPaintParams& p)
{
    // The pen follows the station's index in the whole list, so skipping a station without
    // readings doesn't change the pens of those after it.
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (!StationShows(others[i], PeriodHolds))
            continue;
        const std::span<const PeriodBin> bins = PeriodMode::ShownBins(others[i].readings);
        for (const Quantity quantity : QuantitiesShown(band, p.pressMode)) {
            const Pen previous = dc.SelectPen(StationPen(int(i), quantity));
            const auto [minimum, maximum] = BinRange(quantity);
            DrawStationLine(dc, axis, bins, minimum, maximum, p);
            dc.SelectPen(previous);
        }
    }
}

void DrawPeriodDates(Canvas& dc, Date firstDate, int dayCount, const GraphPaintParams& p)
{
    const int bottom = p.clientBottom;
    const std::int64_t s = std::max(p.scrollPos, 0);
    // Starts at the first day in view and moves on with i: a period from 1 March scrolled by 2
    // begins its boxes with 3 March.
    Date date = firstDate + std::chrono::days{s};
    Brush previous;
    bool selected = false;
    for (std::int64_t i = s; i < dayCount; ++i) {
        const std::int64_t left = DayLeft(i, s);
        if (left >= p.clientRight)
            break;
        // The fill depends on the day's index in the period, not on its place in the window, so a
        // day keeps its colour while scrolling.
        const Brush before = dc.SelectBrush(Brush{TimeAxisFillOf(i).box});
        // The first SelectBrush returns the caller's brush; later ones return the fill of the day
        // before. With no day in view nothing was selected and nothing is put back.
        if (!selected) {
            previous = before;
            selected = true;
        }
        const int l = int(left);
        // One pixel beyond the next day's left edge, so that neighbouring boxes overlap by a
        // column and share a border line.
        const int r = l + kPixelsPerPeriodDay + 1;
        dc.Rectangle(l, bottom - 20, r, bottom);
        const QString text = DateText(date);
        const TextExtent extent = dc.GetTextExtent(text);
        dc.TextOut((r - l) / 2 + l - extent.cx / 2, bottom - 10 - extent.cy / 2, text);
        date += std::chrono::days{1};
    }
    if (selected)
        dc.SelectBrush(previous);
}

void DrawPeriodTimeAxis(Canvas& dc, int dayCount, const GraphPaintParams& p, int top)
{
    const int axisY = p.clientBottom - kTimeAxisStrip;
    const int axisEnd = ClampPixel(DayLeft(dayCount, 0));
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(axisEnd, axisY);

    const Pen solid{PenStyle::Solid, 1, Rgb{0, 0, 0}};
    const Pen dotted{PenStyle::Dot, 1, Rgb{128, 128, 128}};
    const Pen previous = dc.SelectPen(solid);
    const std::int64_t s = std::max(p.scrollPos, 0);
    for (std::int64_t i = s; i < dayCount; ++i) {
        const std::int64_t left = DayLeft(i, s);
        if (left - kPixelsPerPeriodDay > p.clientRight)
            break; // nothing of this day, not even a label, reaches the window
        int x = int(left);
        dc.FillSolidRect(x, axisY, kPixelsPerPeriodDay, 20, TimeAxisFillOf(i).row);
        // Twelve marks 24 pixels apart fill the day's 288 pixels: noon is the seventh, at left +
        // 144. There is no mark for 24, since the next day's 0 stands there.
        for (int h = 0; h <= 22; h += 2) {
            dc.SelectPen(h == 0 || h == 12 ? solid : dotted);
            dc.MoveTo(x, top);
            dc.LineTo(x, axisY);
            const QString label = QString::number(h);
            dc.TextOut(x - dc.GetTextExtent(label).cx / 2, axisY, label);
            x += 24;
        }
    }
    // The closing lines below are drawn with the caller's pen again, not with the dotted one the
    // last mark left selected.
    dc.SelectPen(previous);

    // When the view starts beyond the period, the larger of the two keeps the end line at the
    // plot's left edge: 3 days scrolled by 5 give DayLeft(5, 5) = 60.
    const int end = ClampPixel(DayLeft(std::max<std::int64_t>(dayCount, s), s));
    dc.MoveTo(end, top);
    dc.LineTo(end, axisY + 20);
    // The hour rows were filled from axisY downward and covered the axis line, so it is drawn a
    // second time.
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(axisEnd, axisY);
}

} // namespace

std::optional<QString> PeriodMode::Message(const GraphSource& source) const
{
    if (source.readings.m_loadStatus != PeriodTooLong)
        return std::nullopt;
    return QString::asprintf("期間は%d日以下にしてください。%d日が指定されています。",
                             kMaxPeriodDays, source.readings.m_dayCount);
}

BandRects PeriodMode::Paint(Canvas& dc, const GraphSource& source, const GraphPaintParams& p) const
{
    dc.SetBkMode(BkMode::Transparent);
    const int dayCount = source.readings.m_dayCount;
    // Widened by the stations that will be drawn, so that their lines fit on the axis made for the
    // bars.
    const ReadingExtremes extremes =
        WithStations(source.readings.m_periodExtremes, source.others, PeriodHolds, PeriodExtremes);
    const std::span<const PeriodBin> bins = ShownBins(source.readings);
    const int right = PeriodBandRight(dayCount, p.scrollPos, p.clientRight);
    // Built before the bands because it decides the area left for them and where the hour marks
    // start.
    const StationLegend legend(dc, source, p, PeriodHolds);
    const BandRects fitted = ForEachBand(
        dc, legend.BandsBelow(), right, extremes,
        [&](Band band, const BandAxis& axis) {
            DrawBars(dc, band, axis, bins, p);
            DrawStations(dc, band, axis, source.others, p);
        },
        source.others.empty() ? AxisLabels::EveryFive : AxisLabels::Apart);
    // The two selected dates may come in either order; the earlier one is the period's first day.
    const SelectionState& shown = source.selection;
    DrawPeriodDates(dc, std::min(shown.m_firstDate, shown.m_secondDate), dayCount, p);
    DrawPeriodTimeAxis(dc, dayCount, p, legend.Height());
    legend.Draw(dc);
    return legend.WithRow(fitted);
}

QStringList PeriodMode::ReadoutAt(int x, const GraphSource& source, int scrollPos, int) const
{
    const SelectionState& shown = source.selection;
    const std::span<const PeriodBin> bins = ShownBins(source.readings);
    const std::optional<int> bin = BinUnderX(x, scrollPos, int(bins.size()));
    if (!bin)
        return {};
    QStringList lines =
        PeriodReadoutLines(std::min(shown.m_firstDate, shown.m_secondDate), bins, *bin);
    // The first line is the date and time, which PeriodReadoutLines returns even for an empty bin,
    // so position 1 exists. The main station's name then heads its own values.
    if (!source.others.empty()) {
        lines.insert(1, source.mainStationName);
        lines << StationPeriodReadoutLines(source.others, *bin);
    }
    return lines;
}

int PeriodMode::ScrollLimit(const GraphSource& source) const
{
    const int dayCount = source.readings.m_dayCount;
    // The last position puts the last day at the plot's left edge: 60 days scroll up to 59. The
    // smallest int is passed through because subtracting 1 would overflow.
    return dayCount == INT_MIN ? INT_MIN : dayCount - 1; // no scroll position lies below either
}

int PeriodMode::SelectionScrollLimit(const SelectionState& selection) const
{
    // Worked out from the dates alone, so it doesn't depend on what has been loaded.
    return PeriodDayCount(selection.m_firstDate, selection.m_secondDate) - 1;
}

int PeriodMode::DragStep() const
{
    return kDayDragStep;
}

std::optional<std::string> PeriodMode::Csv(const GraphSource& source) const
{
    // Other load states still give a CSV, made from the bins held so far.
    if (source.readings.m_loadStatus == PeriodTooLong)
        return std::nullopt;
    const SelectionState& shown = source.selection;
    if (!source.others.empty())
        return PeriodStationsCsv(source, std::min(shown.m_firstDate, shown.m_secondDate));
    return PeriodCsv(std::min(shown.m_firstDate, shown.m_secondDate), ShownBins(source.readings));
}

std::string PeriodMode::StatsJson(const GraphSource& source) const
{
    const LoadedReadings& r = source.readings;
    // Unlike Csv, this doesn't stop at a period that is too long; the load status and day count
    // are handed on.
    std::string json =
        PeriodStatsJson(r.m_loadStatus, r.m_dayCount, r.m_period, r.m_periodExtremes, r.m_rejected);
    if (!source.others.empty())
        return PeriodStationsStats(std::move(json), source, *this);
    return json;
}

std::span<const PeriodBin> PeriodMode::ShownBins(const LoadedReadings& readings)
{
    // Never past the bins held, whatever the day count says.
    const int held = int(readings.m_period.size() / kBinsPerDay);
    // A count of 60 with bins for 2 days gives 2, and a negative count gives 0.
    const int days = std::clamp(readings.m_dayCount, 0, held);
    // A view into m_period, not a copy: it must not be used after the vector is changed or
    // destroyed.
    return std::span<const PeriodBin>(readings.m_period.data(), std::size_t(days) * kBinsPerDay);
}
