#pragma once

#include "graph_mode.h"
#include "period_series.h"

#include <span>

// A period of up to 60 days in five-minute bars: each bin a bar from its lowest to its
// highest reading, a time axis of two-hour marks and a box per day.
class PeriodMode final : public GraphMode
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

    // The bins of the period's days, as far as the readings hold them.
    static std::span<const PeriodBin> ShownBins(const LoadedReadings& readings);
};
