#pragma once

#include "band_painter.h"
#include "canvas.h"
#include "stations.h"

#include <array>

// The pens of the stations shown beside the main one. The main station keeps the band colours
// (cyan, yellow, magenta, black); each other station draws in a dark colour of its own, which
// reads on the pale orange, blue and green bands and cannot be taken for a band's curve, its
// frame, the other years' shades or another station.

// Stations 2 to 8, in the legend's order: red, navy, dark green, brown, purple, dark teal, grey.
inline constexpr std::array<Rgb, kMaxStations - 1> kStationColours{{
    {200, 0, 0},
    {0, 0, 160},
    {0, 110, 0},
    {150, 75, 0},
    {120, 0, 160},
    {0, 100, 110},
    {110, 110, 110},
}};

// The colour of the other station at `index` (0 is station 2); past the table it starts again.
Rgb StationColour(int index);

// The pen of that station's curves, lines and bars of `quantity`: one pixel wide, which sets them
// apart from the main station's two-pixel curves and lets a canvas draw each run whole; dotted
// for the sea level, so that a station's two pressures read apart where both are shown.
Pen StationPen(int index, Quantity quantity);
