#pragma once

#include "band_layout.h"
#include "canvas.h"
#include "graph_mode.h"
#include "loaded_readings.h"
#include "reading_extremes.h"
#include "stations.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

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

// The legend, when other stations are shown: a row of its own above the bands, so that it
// never lies over a curve (a legend in the band's corner hid an indoor logger's curve, which
// runs just there). In the row, a box with each station's name after a stroke of its pen (the
// main station's: its temperature curve's), in its colour, or in grey with データなし for a
// station without anything to draw; the names run on into a second line and more where the
// client's width does not hold them. The row takes its height from the temperature band, and
// only as long as the band keeps twice the row's height: lines that would take more are left
// out from the last station on, and a band too low for one line shows no legend. Nothing of
// this when no other station is shown: the bands stand as they always have.
class StationLegend
{
public:
    StationLegend(Canvas& dc, const GraphSource& source, const GraphPaintParams& params,
                  const HoldsReadings& holds);

    // The paint's values with the temperature band's top below the legend's row.
    const GraphPaintParams& BandsBelow() const { return m_below; }
    // The bands as a paint fitted them, the temperature band's top where it was before: the row
    // is part of the band's height, which the view keeps for the mouse and saves.
    BandRects WithRow(BandRects fitted) const;
    // The box and its entries; drawn last, over the hour lines that run up through the row.
    void Draw(Canvas& dc) const;
    // The row's height, 0 without a legend.
    int Height() const { return m_height; }

private:
    struct Entry
    {
        QString text;
        std::optional<Pen> stroke; // none for a station without anything to draw
        Rgb textColour;
        int width = 0;
        QPoint at; // top left, in the box's lines
    };

    GraphPaintParams m_below;
    int m_top = 0;
    int m_height = 0;
    int m_textHeight = 0;
    int m_boxWidth = 0;
    int m_boxHeight = 0;
    std::vector<Entry> m_entries;
};
