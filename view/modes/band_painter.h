#pragma once

#include "band_layout.h"
#include "canvas.h"
#include "reading_extremes.h"

// What the display modes share: each band's caption and colours, its fit to the client area,
// its value axis, its frame (rectangle, caption, grid and value labels), and the fills of the
// time axis.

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

// The band's rectangle, caption, grid lines and value labels.
void DrawBandFrame(Canvas& dc, Band band, const ViewRect& rect, const ReadingExtremes& extremes,
                   int pressMode);
