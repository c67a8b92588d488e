#pragma once

#include "graph_mode.h"
#include "graph_settings.h"
#include "join_setting.h"
#include "mouse_drag.h"
#include "shown_readings.h"

#include <QCursor>
#include <QFrame>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class ProfileStore;

// The graph view: shows what a load brought in with the display settings, lays out the
// temperature, humidity and pressure bands, and hands painting, the readout and the time axis's
// limits to the display mode of the selection shown.
class CChildView : public QFrame
{
    Q_OBJECT

public:
    // Reads the graph settings from `profile` now and writes them back on destruction.
    explicit CChildView(ProfileStore& profile, QWidget* parent = nullptr);
    ~CChildView() override;

    // Shows `shown`, as the readings model made it for a load, and repaints. The time axis
    // starts again at its left end unless `keepShift`.
    void Show(std::shared_ptr<const ShownReadings> shown, bool keepShift);
    // Shows readings loaded elsewhere for `selection`, keeping the shift.
    void TakeReadings(const SelectionState& selection, LoadedReadings readings);
    // Whether the view asks for a data folder instead of showing what was loaded; the frame
    // asks until one is chosen.
    void SetFolderPrompt(bool shown);

    // Paints what the view shows onto `dc` for a client area of width by height pixels.
    void Paint(Canvas& dc, int clientWidth, int clientHeight);

    // Whether the paint shows the graphs rather than a message.
    bool ShowsGraphs() const;
    // The readout box's lines for the pointer at client (x, y) in a client area of the given
    // size; empty where no readout shows (off the plot, over a message, during a drag).
    QStringList ReadoutAt(QPoint point, int clientWidth, int clientHeight) const;
    // Where the pointer hovers in client coordinates, while it is over the view.
    std::optional<QPoint> HoverPoint() const { return m_hoverPoint; }
    // The --csv text of the loaded day or period; none when nothing is loaded (no folder,
    // no date, or a load that did not end Loaded).
    std::optional<std::string> Csv() const;

    const ShownReadings& Shown() const { return *m_shown; }
    const LoadedReadings& Readings() const { return m_shown->readings; }
    const BandRects& Bands() const { return m_bands; }
    const GraphSettings& Settings() const { return m_settings; }
    int ScrollPos() const { return m_scrollPos; }
    void SetScrollPos(int scrollPos) { m_scrollPos = scrollPos; }
    // Days of the period or long range shown, as its load counted them.
    int DayCount() const { return m_shown->readings.m_dayCount; }
    int DragMode() const { return m_dragMode; }
    // How close a long range is looked at (long_range_zoom.h); a new range starts whole.
    int ZoomLevel() const { return m_zoom; }
    void SetZoomLevel(int zoom) { m_zoom = zoom; }
    // Moves the time axis `steps` steps on from its start, as that many arrow presses would in
    // a client area `clientWidth` wide.
    void ScrollBySteps(int steps, int clientWidth);
    // Lays the bands out afresh from three heights, as stored heights are at start.
    void SetBandHeights(int temperature, int humidity, int pressure);
    // The day graph's join distance: minutes, or 0 for the day's own spacing. A choice is
    // kept in the profile; the command line's --join is for this run only.
    void SetJoinMinutes(int minutes) { m_join.SetMinutes(minutes); }
    void UseJoinMinutes(int minutes) { m_join.UseForThisRun(minutes); }
    int JoinMinutes() const { return m_join.Minutes(); }
    void SetAltitude(int altitude) { m_settings.m_altitude = altitude; }
    void SetPressMode(int pressMode) { m_settings.m_pressMode = pressMode; }

signals:
    // Page Up (-1) and Page Down (+1): the day before or after, or the period before or
    // after by its own length. The frame owns the selection, so it does the loading.
    void requestDatePage(int direction);
    // Home: today.
    void requestToday();
    // A double-click on a day's column of a long range: that day, as one day.
    void requestDay(Date day);
    // A double-click on a column of several days: those days, as a period.
    void requestPeriod(Date first, Date last);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const GraphMode& Mode() const;
    // What the mode reads, for a client area `clientWidth` wide.
    GraphSource Source(int clientWidth) const;
    // The client area inside the sunken edge, as the window has it now.
    QSize ClientSize() const { return contentsRect().size(); }
    // Brings the shift back within a limit that follows the client's width.
    void KeepShiftWithinWidth();

    // Mouse handlers in client coordinates (inside the sunken edge).
    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnMouseMove(QPoint point);
    QPoint ClientPoint(const QMouseEvent* event) const;
    void ShowCursor(DragCursor shape);
    bool InClient(QPoint point) const;
    // One step of the time axis: +1 later, -1 earlier, within the mode's limits.
    void StepTime(int direction);
    // One zoom step closer (+1), back (-1) or to the whole range (0), keeping the day at client
    // x in place; false where the mode shown does not zoom.
    bool Zoom(int direction, int x);
    // Keeps the pointer for the readout and repaints when the overlay appears, follows the
    // pointer or goes.
    void SetHoverPoint(std::optional<QPoint> point);
    void RefreshReadout();

    ProfileStore& m_profile;
    GraphSettings m_settings;
    JoinSetting m_join;
    BandRects m_bands;
    std::shared_ptr<const ShownReadings> m_shown;
    bool m_folderPrompt = false;
    int m_dragMode = kNoDrag;
    int m_dragX = 0;
    int m_scrollPos = 0;
    int m_zoom = 0; // the whole range
    // Decoded on first use: a picture painted for the command line never shows them, and
    // decoding them takes a few milliseconds of its start.
    std::optional<QCursor> m_resizeCursor;
    std::optional<QCursor> m_moveCursor;
    DragCursor m_cursorShown = DragCursor::Arrow;
    std::optional<QPoint> m_hoverPoint;
    bool m_readoutPainted = false; // the last paint drew the readout
};
