#pragma once

#include "band_layout.h"
#include "canvas.h"
#include "graph_mode.h"
#include "loaded_readings.h"
#include "reading_extremes.h"
#include "stations.h"

#include <functional>
#include <span>

// What the day, the period and the long range share for the stations shown beside the main
// one: which of them have something to draw, the axes that fit them all, and the legend.

// A mode's test of one station's readings: whether they hold anything to draw (a minute, a bin,
// a day with readings) of what is shown.
using HoldsReadings = std::function<bool(const LoadedReadings&)>;

// Whether another station loaded and holds something to draw; a station that does not shows
// データなし in the legend and nothing in the bands.
bool StationShows(const StationReadings& station, const HoldsReadings& holds);

// Whether any of the other stations has something to draw.
bool AnyStationShows(std::span<const StationReadings> others, const HoldsReadings& holds);

// `extremes` widened by the extremes (`extremesOf`) of every other station that has something
// to draw, so that the bands' axes hold every station's values.
ReadingExtremes
WithStations(ReadingExtremes extremes, std::span<const StationReadings> others,
             const HoldsReadings& holds,
             const std::function<const ReadingExtremes&(const LoadedReadings&)>& extremesOf);

// The legend, when other stations are shown: a box in the top right corner of the temperature
// band with each station's name after a stroke of its pen (the main station's: its temperature
// curve's), in its colour, or in grey with データなし for a station without anything to draw.
// Stations that do not fit in the band's width are left out from the last one on. Nothing when
// no other station is shown or the band is too low for the box.
void DrawStationLegend(Canvas& dc, const GraphSource& source, const ViewRect& temperatureBand,
                       const HoldsReadings& holds);
