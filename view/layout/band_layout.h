#pragma once

#include "reading_extremes.h"

#include <cstdint>

// Geometry of the three stacked bands and of their value axes. Everything here is plain
// arithmetic so that it can be checked without a window.

// A rectangle with exclusive right and bottom edges, in client pixels.
struct ViewRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// Axis bounds of one band for one paint: values low..high drawn at rows bottomY..topY.
struct BandAxis
{
    int low = 0;
    int high = 0;
    int bottomY = 0;
    int topY = 0;
};

inline constexpr int kPlotLeft = 60;      // the label margin ends here; time starts here
inline constexpr int kTimeAxisStrip = 40; // strip under the pressure band
inline constexpr int kPixelsPerHour = 60;
inline constexpr int kPixelsPerPeriodDay = 288;

// Coordinates that reach a canvas are kept within this range: far beyond any screen, and
// safe for every sum the painters form.
inline constexpr int kPixelLimit = 1 << 24;
// Axis bounds beyond this many units are clamped (extremes may hold any float).
inline constexpr int kAxisLimit = 100'000'000;
// A grid line is drawn for every whole unit only while the axis spans at most this many;
// a wider span comes from broken readings and would cost a line per unit.
inline constexpr int kMaxGridSpan = 2000;

int ClampPixel(std::int64_t value);

// Multiples of 5 below and above a value, in single precision with truncation. Results
// are clamped to +-kAxisLimit; a NaN gives an empty axis (low above high).
int AxisLow(float value);
int AxisHigh(float value);

BandAxis MakeBandAxis(const ViewRect& band, float minimum, float maximum, int textHeight);

// An axis with nothing to show: no grid, no curve within it.
BandAxis EmptyBandAxis(const ViewRect& band, int textHeight);

bool HasGrid(const BandAxis& axis);

// The step between an axis's value labels: 5, a label at every multiple of 5, or where those
// would stand closer than `textHeight` pixels (a wide range in a low band), the smallest round
// step of 10, 20, 50, 100, 200, 500, ... whose labels stand apart.
int AxisLabelStep(const BandAxis& axis, int textHeight);

// Whether `value` carries a label at that step: a multiple of it, or, on an axis too short to
// hold one, its lowest value, so that an axis never goes without a label.
bool IsAxisLabel(const BandAxis& axis, int step, int value);

int ValueToY(const BandAxis& axis, double value);

// Pressure axis sources by display mode: measured, sea level, or measured low with
// sea-level high. False for a mode outside 0..2.
bool PressureBounds(const ReadingExtremes& extremes, int pressMode, float& minimum, float& maximum);

// The bands stacked from the top with one-pixel gaps, from the three stored heights.
void InitialBandRects(int heightTemperature, int heightHumidity, int heightPressure,
                      ViewRect& temperature, ViewRect& humidity, ViewRect& pressure);

// The first minute of a day shown at the shift `scrollPos` in hours, kept within the day (the
// shift only ever holds 0..12 there).
int FirstMinuteShown(int scrollPos);

// Right edge of every band: the end of the shown time range or the client's right edge.
int DayBandRight(int scrollPos, int clientRight);
int PeriodBandRight(int dayCount, int scrollPos, int clientRight);
