#pragma once

#include "band_layout.h"
#include "canvas.h"
#include "date_selection.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string>

class LoadedReadings;
struct StationReadings;

// The three bands' rectangles. A paint fits their right edges (and the pressure band's bottom)
// to the time shown and the client area and returns them; the view keeps them for the mouse.
struct BandRects
{
    ViewRect m_rectTemperature;
    ViewRect m_rectHumidity;
    ViewRect m_rectPressure;
};

// What a display mode reads: the selection as it was loaded, what that load brought in, and
// the width of the client area it is shown in (a long range fits its columns to it).
struct GraphSource
{
    const SelectionState& selection;
    const LoadedReadings& readings;
    int clientRight = 0;
    // How close a long range is looked at (long_range_zoom.h): the whole range by default.
    int zoom = 0;
    // Other loggers' folders shown with the main one (station 1, named `mainStationName`), in
    // the legend's order: stations 2, 3, ...
    std::span<const StationReadings> others = {};
    QString mainStationName = {};
};

// A new zoom and the shift that keeps the day under the pointer in place.
struct ZoomChange
{
    int zoom = 0;
    int scrollPos = 0;
};

// What a paint works with, all values: the bands as they stand before the paint fits them,
// the client area, the shift and the display settings.
struct GraphPaintParams
{
    BandRects bands;
    int clientRight = 0;
    int clientBottom = 0;
    int scrollPos = 0;
    int pressMode = 0;
    int joinMinutes = 1; // the day's join setting: minutes, or 0 for the day's own spacing
};

// One way of showing the readings: one day, a period, a long range, its years side by side,
// or nothing chosen yet. A mode
// holds no state of its own; everything it reads comes in as a value.
class GraphMode
{
public:
    virtual ~GraphMode() = default;

    // The centred message shown instead of the graphs, or none when the graphs show.
    virtual std::optional<QString> Message(const GraphSource& source) const = 0;
    // The graphs; called only when Message() gives none. Returns the bands as it fitted them.
    virtual BandRects Paint(Canvas& dc, const GraphSource& source,
                            const GraphPaintParams& params) const = 0;
    // The readout box's lines for the pointer over the plot at client x.
    virtual QStringList ReadoutAt(int x, const GraphSource& source, int scrollPos,
                                  int joinMinutes) const = 0;
    // The largest time-axis shift for what is shown in a client area of the source's width.
    virtual int ScrollLimit(const GraphSource& source) const = 0;
    // Whether that limit depends on the client's width, so a wider window can lower it.
    virtual bool ScrollLimitFollowsWidth() const { return false; }
    // The largest shift that `selection` may need in a window of any width: what --scroll
    // accepts before anything is loaded.
    virtual int SelectionScrollLimit(const SelectionState& selection) const = 0;
    // Pixels of mouse travel per step of the time axis.
    virtual int DragStep() const = 0;
    // The --csv text of what the last load brought in; none when there is no such text (a
    // period that was too long, nothing chosen).
    virtual std::optional<std::string> Csv(const GraphSource& source) const = 0;
    // The --stats object of the last load.
    virtual std::string StatsJson(const GraphSource& source) const = 0;
    // The day whose column lies under client x, for a double-click that opens it; none where
    // the mode has no day columns.
    virtual std::optional<Date> DayAt(int x, const GraphSource& source, int scrollPos) const;
    // All the days of the column under client x: a double-click opens them as a period, or as
    // one day. The day of DayAt where a column holds one day.
    virtual std::optional<DayRange> DaysAt(int x, const GraphSource& source, int scrollPos) const;
    // One step of the time axis (+1 later, -1 earlier) from `scrollPos`, within 0 and the
    // limit: the next hour or day, or a long range's next month.
    virtual int StepScroll(const GraphSource& source, int scrollPos, int direction) const;
    // The zoom one step closer (+1), back (-1) or to the whole (0), keeping the day under client
    // x in place; none for a mode that does not zoom.
    virtual std::optional<ZoomChange> ZoomAt(const GraphSource& source, int scrollPos,
                                             int direction, int x) const;
};
