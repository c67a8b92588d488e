/*
 * Turns a station's index into its colour, wrapping round the table, and into its pen.
 */
#include "station_pens.h"

#include <cstddef>

Rgb StationColour(int index)
{
    const int count = int(kStationColours.size());
    // The remainder keeps the sign in C++, so the second step brings -1 to 6 with seven colours.
    return kStationColours[std::size_t((index % count + count) % count)];
}

Pen StationPen(int index, Quantity quantity)
{
    const PenStyle style = quantity == Quantity::SeaLevelPressure ? PenStyle::Dot : PenStyle::Solid;
    return Pen{style, 1, StationColour(index)};
}
