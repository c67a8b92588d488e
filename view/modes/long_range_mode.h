#pragma once

#include "graph_mode.h"
#include "long_range_layout.h"

// Any range of days, a column per day (or per few days, where the whole range needs it): a
// bar from the lowest to the highest reading and the means joined from column to column,
// under a time axis of months and years. It zooms from the whole range to 24 pixels a day.
class LongRangeMode final : public GraphMode
{
public:
    std::optional<QString> Message(const GraphSource& source) const override;
    BandRects Paint(Canvas& dc, const GraphSource& source,
                    const GraphPaintParams& params) const override;
    QStringList ReadoutAt(int x, const GraphSource& source, int scrollPos,
                          int joinMinutes) const override;
    int ScrollLimit(const GraphSource& source) const override;
    bool ScrollLimitFollowsWidth() const override { return true; }
    int SelectionScrollLimit(const SelectionState& selection) const override;
    int DragStep() const override;
    std::optional<std::string> Csv(const GraphSource& source) const override;
    std::string StatsJson(const GraphSource& source) const override;
    std::optional<Date> DayAt(int x, const GraphSource& source, int scrollPos) const override;
    std::optional<DayRange> DaysAt(int x, const GraphSource& source, int scrollPos) const override;
    int StepScroll(const GraphSource& source, int scrollPos, int direction) const override;
    std::optional<ZoomChange> ZoomAt(const GraphSource& source, int scrollPos, int direction,
                                     int x) const override;

    // Whether the readings hold the range the selection names; while its load still runs
    // they hold none.
    static bool HoldsSelectedRange(const GraphSource& source);

private:
    static LongRangeColumns ColumnsOf(const GraphSource& source, int scrollPos);
    // The column under x, where the readings hold the selected range.
    static std::optional<ColumnDays> ColumnAt(int x, const GraphSource& source, int scrollPos);
};
