#pragma once

#include "band_layout.h"
#include "band_painter.h"
#include "canvas.h"
#include "day_history.h"

// The same calendar day in other years behind a day's own curves: for every minute a pale band
// from the lowest to the highest of those years' readings, in a light tint of the band's curve
// colour, and their mean as a thin line in a darker shade of it.

struct HistoryColours
{
    Rgb band;
    Rgb mean;
};

// The tint of the band and the colour of the mean line that go with a curve colour: three
// quarters of the way to white, and halfway to a dark grey, so black gets a line of its own.
constexpr HistoryColours HistoryColoursOf(Rgb curve)
{
    auto tint = [](int c) { return c + (255 - c) * 3 / 4; };
    auto shade = [](int c) { return (c + 64) / 2; };
    return {{tint(curve.r), tint(curve.g), tint(curve.b)},
            {shade(curve.r), shade(curve.g), shade(curve.b)}};
}

// The day's extremes widened by the other years' lowest and highest values at every minute,
// so that the bands' axes hold both.
ReadingExtremes WithHistory(const ReadingExtremes& day, const DayHistory& history);

// The band's part of the history from the first minute the shift `scrollPos` shows: the pale
// bands first, then the mean lines. Pressure as the mode says: sea level, measured, or both.
void DrawDayHistory(Canvas& dc, Band band, const BandAxis& axis, const DayHistory& history,
                    int scrollPos, int pressMode);
