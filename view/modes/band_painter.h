#pragma once

#include "band_layout.h"
#include "canvas.h"
#include "graph_mode.h"
#include "reading_extremes.h"

#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

// What the display modes share: each band's caption and colours, its fit to the client area,
// its value axis, its frame (rectangle, caption, grid and value labels), the quantities it
// shows, the runs of points its curves are drawn as, and the fills and labels of the time axis.

enum class Band
{
    Temperature,
    Humidity,
    Pressure
};

struct BandStyle
{
    const char* caption;
    Rgb frame;
    Rgb fill;
    Rgb curve;
};

inline constexpr BandStyle kTemperatureStyle{
    "温度", {255, 146, 36}, {255, 193, 128}, {0, 255, 255}};
inline constexpr BandStyle kHumidityStyle{"湿度", {0, 128, 255}, {132, 193, 255}, {255, 255, 0}};
inline constexpr BandStyle kPressureStyle{"気圧", {156, 201, 22}, {210, 240, 119}, {255, 0, 255}};

inline constexpr Rgb kMeasuredPressureColour{255, 0, 255};
inline constexpr Rgb kSeaLevelPressureColour{0, 0, 0};

// What a reading holds; each figure of the readings (a day's minutes, other years' minutes, a
// calendar day, a day's summary) holds the four under these names.
enum class Quantity
{
    Temperature,
    Humidity,
    Pressure,
    SeaLevelPressure
};

// The quantities a band shows, in the order their curves are drawn: the band's own, or in the
// pressure band those the pressure mode names, sea level first so that the measured curve lies
// on top where they meet. None for a pressure mode outside 0..2.
std::vector<Quantity> QuantitiesShown(Band band, int pressMode);

// The colour of a quantity's curve: the band's, magenta for measured pressure and black for
// sea level.
Rgb CurveColour(Quantity quantity);

// The quantity's part of figures that hold all four.
template <typename Figures> auto& QuantityIn(Figures& figures, Quantity quantity)
{
    switch (quantity) {
    case Quantity::Temperature:
        return figures.temperature;
    case Quantity::Humidity:
        return figures.humidity;
    case Quantity::Pressure:
        return figures.pressure;
    case Quantity::SeaLevelPressure:
        break;
    }
    return figures.seaLevelPressure;
}

// The time axis's fills in every mode, alternating with what a cell stands for (a period's
// day, a long range's month or year): the upper row (hours, months or days) and the boxes
// below it (dates, years or months). A day's title box is an even box.
struct TimeAxisFill
{
    Rgb row;
    Rgb box;
};
inline constexpr TimeAxisFill kEvenTimeAxisFill{{255, 255, 128}, {255, 255, 128}};
inline constexpr TimeAxisFill kOddTimeAxisFill{{162, 255, 255}, {162, 255, 222}};

// The fills of the cell numbered `index` (any integer; only its parity counts).
constexpr const TimeAxisFill& TimeAxisFillOf(long long index)
{
    return index % 2 == 0 ? kEvenTimeAxisFill : kOddTimeAxisFill;
}

const BandStyle& StyleOf(Band band);

// The band ends where the time shown ends (`right`); the pressure band also ends at the
// time-axis strip above the client's bottom.
void FitBand(Band band, ViewRect& rect, int right, int clientBottom);

// Whether the band has room for values: a pressure band whose bottom, following a low
// window, has come above its top shows its rectangle and caption only.
bool ShowsValues(Band band, const ViewRect& rect);

// The band's value axis from the extremes shown: temperature and humidity from their own,
// pressure from those the pressure mode names (none for a mode outside 0..2). `dc` only
// measures text.
BandAxis BandAxisFor(Canvas& dc, Band band, const ViewRect& rect, const ReadingExtremes& extremes,
                     int pressMode);

// How the value labels stand: at every multiple of 5, as a day or a period of one folder has
// always shown them, or kept a text height apart (AxisLabelStep) where the view shows more than
// that: other stations or other years widen the axis, and a long range spans the seasons.
enum class AxisLabels
{
    EveryFive,
    Apart,
};

// The band's rectangle, caption, grid lines and value labels.
void DrawBandFrame(Canvas& dc, Band band, const ViewRect& rect, const ReadingExtremes& extremes,
                   int pressMode, AxisLabels labels = AxisLabels::EveryFive);

// The three bands of a paint, top to bottom: each fitted to the time shown, which ends at
// `right`, and to the client area, framed on the axis the extremes give, and handed with that
// axis to `drawValues` where it has room for values. Returns the fitted rectangles.
BandRects ForEachBand(Canvas& dc, const GraphPaintParams& params, int right,
                      const ReadingExtremes& extremes,
                      const std::function<void(Band, const BandAxis&)>& drawValues,
                      AxisLabels labels = AxisLabels::EveryFive);

// Whether a run of points that reaches the last point ends like every other run, with the
// short stroke that shows its last point, or, as the day's minute curve does, without it.
enum class LastRun
{
    Closed,
    Open
};

// How a run is handed to the canvas: segment by segment (the main station's curves, as ever) or
// as one polyline (the other stations' thin lines, which the canvas then draws at once).
enum class RunCalls
{
    Segments,
    Polyline
};

// A curve as one polyline per run of points with a value, in the pen the caller selected:
// `pointAt(i)` for i from `first` to one before `end` gives point i, or none where it has no
// value, which ends the run. The last point of a run, and so a lone point, shows as a stroke
// one pixel long.
void DrawRuns(Canvas& dc, int first, int end,
              const std::function<std::optional<QPoint>(int)>& pointAt,
              LastRun lastRun = LastRun::Closed, RunCalls calls = RunCalls::Segments);

// `text` centred in left..right at row y where it fits, else nothing; whether it fitted.
bool CentreText(Canvas& dc, int left, int right, int y, const QString& text);
