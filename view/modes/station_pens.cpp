#include "station_pens.h"

#include <cstddef>

Rgb StationColour(int index)
{
    const int count = int(kStationColours.size());
    return kStationColours[std::size_t((index % count + count) % count)];
}

Pen StationPen(int index, Quantity quantity)
{
    const int width = quantity == Quantity::SeaLevelPressure ? 1 : 2;
    return Pen{PenStyle::Solid, width, StationColour(index)};
}
