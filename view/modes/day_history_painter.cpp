/*
 * Draws other years' readings of a day as a spread with a mean line, and widens the day's extremes
 * to make room for them. The axis passed to DrawDayHistory should come from extremes that went
 * through WithHistory, or values may fall outside the band. The figures are indexed by minute of
 * the day, and NaN marks a minute without a value.
 */
#include "day_history_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void DrawSpread(Canvas& dc, const BandAxis& axis, const HistoryQuantity& q, int first, Rgb tint)
{
    // Puts minute `first` at kPlotLeft, one pixel a minute: with `first` 120, minute 180 lands 60
    // pixels further right.
    const int shift = kPlotLeft - first;
    for (int m = first; m < kMinutesPerDay; ++m) {
        const float low = q.min[std::size_t(m)];
        const float high = q.max[std::size_t(m)];
        if (std::isnan(low) || std::isnan(high))
            continue;
        const int top = ValueToY(axis, high);
        const int bottom = ValueToY(axis, low);
        // Both end rows are included, so a minute whose lowest and highest values are equal still
        // shows one pixel.
        dc.FillSolidRect(shift + m, top, 1, bottom - top + 1, tint);
    }
}

void DrawMean(Canvas& dc, const BandAxis& axis, const HistoryQuantity& q, int first, Rgb colour)
{
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, colour});
    const int shift = kPlotLeft - first;
    DrawRuns(dc, first, kMinutesPerDay, [&](int m) -> std::optional<QPoint> {
        const float mean = q.mean[std::size_t(m)];
        if (std::isnan(mean))
            return std::nullopt;
        return QPoint(shift + m, ValueToY(axis, mean));
    });
    dc.SelectPen(previous);
}

void Widen(const HistoryQuantity& q, float& minimum, float& maximum)
{
    // Takes in the whole day, not just the minutes in view, so scrolling does not change the
    // extremes.
    for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
        minimum = Lowered(q.min[m], minimum);
        maximum = Raised(q.max[m], maximum);
    }
}

} // namespace

ReadingExtremes WithHistory(const ReadingExtremes& day, const DayHistory& history)
{
    ReadingExtremes e = day;
    Widen(history.temperature, e.minTemperature, e.maxTemperature);
    Widen(history.humidity, e.minHumidity, e.maxHumidity);
    Widen(history.pressure, e.minPressure, e.maxPressure);
    Widen(history.seaLevelPressure, e.minSeaLevelPressure, e.maxSeaLevelPressure);
    return e;
}

void DrawDayHistory(Canvas& dc, Band band, const BandAxis& axis, const DayHistory& history,
                    int scrollPos, int pressMode)
{
    const std::vector<Quantity> shown = QuantitiesShown(band, pressMode);
    const int first = FirstMinuteShown(scrollPos);
    // Two passes, because with both pressures shown the second quantity's spread would otherwise
    // cover the first one's mean line.
    for (const Quantity q : shown)
        DrawSpread(dc, axis, QuantityIn(history, q), first, HistoryColoursOf(CurveColour(q)).band);
    for (const Quantity q : shown)
        DrawMean(dc, axis, QuantityIn(history, q), first, HistoryColoursOf(CurveColour(q)).mean);
}
