#pragma once

#include "band_painter.h"
#include "day_series.h"
#include "graph_mode.h"

#include <array>

// One day at one-minute resolution: a curve per quantity, an hour axis and the date box.
class DayMode final : public GraphMode
{
public:
    std::optional<QString> Message(const GraphSource& source) const override;
    BandRects Paint(Canvas& dc, const GraphSource& source,
                    const GraphPaintParams& params) const override;
    QStringList ReadoutAt(int x, const GraphSource& source, int scrollPos,
                          int joinMinutes) const override;
    int ScrollLimit(const GraphSource& source) const override;
    int SelectionScrollLimit(const SelectionState& selection) const override;
    int DragStep() const override;
    std::optional<std::string> Csv(const GraphSource& source) const override;
    std::string StatsJson(const GraphSource& source) const override;

    // The minutes with readings as one polyline per run; the last point of a run shows as a
    // short stroke. Starts at the first minute the shift `scrollPos` shows.
    static void DrawMinuteCurve(Canvas& dc, const BandAxis& axis, const DaySeries& day,
                                const std::array<float, kMinutesPerDay>& series, int scrollPos,
                                RunCalls calls = RunCalls::Segments);
    static void DrawDayTitle(Canvas& dc, Date date, int clientBottom, int scrollPos, Rgb fill);
    // The hour lines run from `top` down: from below the stations' legend where there is one.
    static void DrawDayTimeAxis(Canvas& dc, int clientBottom, int scrollPos, int top = 0);
};
