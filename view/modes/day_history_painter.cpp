#include "day_history_painter.h"

#include "pressure_mode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct Shown
{
    const HistoryQuantity* quantity;
    HistoryColours colours;
};

int FirstMinute(int scrollPos)
{
    return int(
        std::clamp<std::int64_t>(std::int64_t(scrollPos) * kPixelsPerHour, 0, kMinutesPerDay));
}

void DrawSpread(Canvas& dc, const BandAxis& axis, const HistoryQuantity& q, int first, Rgb tint)
{
    const int shift = kPlotLeft - first;
    for (int m = first; m < kMinutesPerDay; ++m) {
        const float low = q.min[std::size_t(m)];
        const float high = q.max[std::size_t(m)];
        if (std::isnan(low) || std::isnan(high))
            continue;
        const int top = ValueToY(axis, high);
        const int bottom = ValueToY(axis, low);
        dc.FillSolidRect(shift + m, top, 1, bottom - top + 1, tint);
    }
}

// One polyline per run of minutes with a mean; the last point of a run shows as a short
// stroke, as in the day's own curves.
void DrawMean(Canvas& dc, const BandAxis& axis, const HistoryQuantity& q, int first, Rgb colour)
{
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, colour});
    const int shift = kPlotLeft - first;
    bool inRun = false;
    int px = 0;
    int py = 0;
    for (int m = first; m < kMinutesPerDay; ++m) {
        const float mean = q.mean[std::size_t(m)];
        if (std::isnan(mean)) {
            if (inRun)
                dc.LineTo(px + 1, py);
            inRun = false;
            continue;
        }
        px = shift + m;
        py = ValueToY(axis, mean);
        if (inRun)
            dc.LineTo(px, py);
        else
            dc.MoveTo(px, py);
        inRun = true;
    }
    if (inRun)
        dc.LineTo(px + 1, py);
    dc.SelectPen(previous);
}

void Widen(const HistoryQuantity& q, float& minimum, float& maximum)
{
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
    std::vector<Shown> shown;
    switch (band) {
    case Band::Temperature:
        shown.push_back({&history.temperature, HistoryColoursOf(StyleOf(band).curve)});
        break;
    case Band::Humidity:
        shown.push_back({&history.humidity, HistoryColoursOf(StyleOf(band).curve)});
        break;
    case Band::Pressure:
        // In the order of the day's curves: sea level below measured.
        if (ShowsSeaLevel(pressMode))
            shown.push_back({&history.seaLevelPressure, HistoryColoursOf(kSeaLevelPressureColour)});
        if (ShowsMeasured(pressMode))
            shown.push_back({&history.pressure, HistoryColoursOf(kMeasuredPressureColour)});
        break;
    }
    const int first = FirstMinute(scrollPos);
    for (const Shown& s : shown)
        DrawSpread(dc, axis, *s.quantity, first, s.colours.band);
    for (const Shown& s : shown)
        DrawMean(dc, axis, *s.quantity, first, s.colours.mean);
}
