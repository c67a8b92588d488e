#pragma once

#include "graph_mode.h"

// The calendar years a range touches, side by side on the 366 days of one calendar year: in
// each band a pale band from each calendar day's lowest minimum to its highest maximum over
// the years, the normal as a thick grey line, each year's daily means in a colour of its own
// (the latest black and wider), months below and a legend of the years under them.
class YearsMode final : public GraphMode
{
public:
    std::optional<QString> Message(const GraphSource& source) const override;
    BandRects Paint(Canvas& dc, const GraphSource& source,
                    const GraphPaintParams& params) const override;
    QStringList ReadoutAt(int x, const GraphSource& source, int scrollPos,
                          int joinMinutes) const override;
    // The year always fits the window: nothing to scroll.
    int ScrollLimit(const GraphSource& source) const override;
    int SelectionScrollLimit(const SelectionState& selection) const override;
    int DragStep() const override;
    std::optional<std::string> Csv(const GraphSource& source) const override;
    std::string StatsJson(const GraphSource& source) const override;
    // The calendar day under x in the latest year that has readings on it.
    std::optional<Date> DayAt(int x, const GraphSource& source, int scrollPos) const override;

    // The normal's pen and the width of the latest year's line.
    static constexpr Pen kNormalPen{PenStyle::Solid, 4, Rgb{128, 128, 128}};
    static constexpr int kLatestYearWidth = 2;
};
