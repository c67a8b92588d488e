/*
 * Turns a date mode into the one shared object that shows it, and gives the base class its
 * fallback answers. The objects are static locals, built on the first call and handed out by const
 * reference, so callers share them and must not delete them. A mode without day columns or zoom
 * inherits the empty answers; a mode that has them overrides these.
 */
#include "graph_mode_factory.h"

#include "day_mode.h"
#include "long_range_mode.h"
#include "mouse_drag.h"
#include "period_mode.h"
#include "years_mode.h"

namespace {

// Nothing to show: no graphs, no readout, nothing to scroll or save.
class EmptyMode : public GraphMode
{
public:
    std::optional<QString> Message(const GraphSource&) const override { return std::nullopt; }
    BandRects Paint(Canvas&, const GraphSource&, const GraphPaintParams& params) const override
    {
        // Nothing is drawn that the bands could be fitted to, so they go back as they came.
        return params.bands;
    }
    QStringList ReadoutAt(int, const GraphSource&, int, int) const override { return {}; }
    int ScrollLimit(const GraphSource&) const override { return 0; }
    int SelectionScrollLimit(const SelectionState&) const override { return 0; }
    int DragStep() const override { return kDayDragStep; }
    std::optional<std::string> Csv(const GraphSource&) const override { return std::nullopt; }
    std::string StatsJson(const GraphSource&) const override { return "{}\n"; }
};

// Before the first date is chosen: a prompt.
class NothingChosenMode final : public EmptyMode
{
public:
    // Giving a message is enough: PaintGraphs then stops before the inherited Paint.
    std::optional<QString> Message(const GraphSource&) const override
    {
        return QStringLiteral("日付を選んでください。");
    }
};

} // namespace

std::optional<Date> GraphMode::DayAt(int, const GraphSource&, int) const
{
    return std::nullopt;
}

std::optional<DayRange> GraphMode::DaysAt(int x, const GraphSource& source, int scrollPos) const
{
    // A mode that overrides only DayAt gets a range of one day here; both ends of a DayRange count
    // as part of it.
    if (const std::optional<Date> day = DayAt(x, source, scrollPos))
        return DayRange{*day, *day};
    return std::nullopt;
}

int GraphMode::StepScroll(const GraphSource& source, int scrollPos, int direction) const
{
    // Without the :: the name would find this member, whose parameters do not fit. ScrollLimit is
    // virtual, so the derived mode's own limit applies.
    return ::StepScroll(scrollPos, direction, ScrollLimit(source));
}

std::optional<ZoomChange> GraphMode::ZoomAt(const GraphSource&, int, int, int) const
{
    return std::nullopt;
}

const GraphMode& GraphModeFor(DateMode mode)
{
    static const NothingChosenMode nothingChosen;
    static const DayMode day;
    static const PeriodMode period;
    static const LongRangeMode longRange;
    static const YearsMode years;
    static const EmptyMode blank; // a date mode the program never sets: nothing is painted
    switch (mode) {
    case DateMode::OneDay:
        return day;
    case DateMode::Period:
        return period;
    case DateMode::LongRange:
        return longRange;
    case DateMode::Years:
        return years;
    case DateMode::NothingChosen:
        return nothingChosen;
    }
    // The switch has no default: a DateMode added without a case ends up here and shows blank.
    return blank;
}
