#pragma once

#include "date_selection.h"
#include "graph_mode.h"
#include "graph_settings.h"
#include "join_setting.h"
#include "loaded_readings.h"
#include "mouse_drag.h"

#include <QCursor>
#include <QFrame>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class CAltitudeDlg;
class CJoinDlg;
class CPressDlg;
class ProfileStore;

// The graph view: holds the loaded readings and the display settings, lays out the
// temperature, humidity and pressure bands, and hands painting, the readout and the time
// axis's limits to the display mode that the frame's selection names.
class CChildView : public QFrame
{
    Q_OBJECT

public:
    // Reads the graph settings from `profile` now and writes them back on destruction.
    CChildView(const SelectionState& frame, ProfileStore& profile, QWidget* parent = nullptr);
    ~CChildView() override;

    // One day from the frame's first date, or the period of its two dates; the time axis
    // starts again at its left end (a period that was too long keeps it).
    void LoadDay(int year, int month, int day);
    void LoadPeriod();
    // Loads what `selection` names, as the date request does.
    void Load(const SelectionState& selection);
    // Loads `selection` again for new readings, keeping the time-axis shift.
    void Reload(const SelectionState& selection);
    // Shows readings loaded elsewhere as if the view had loaded them, keeping the shift.
    void TakeReadings(LoadedReadings readings);

    // Paints what the view shows onto `dc` for a client area of width by height pixels.
    void Paint(Canvas& dc, int clientWidth, int clientHeight);

    // Whether the paint shows the graphs rather than a message, by the frame's selection
    // and the last load's status.
    bool ShowsGraphs() const;
    // The readout box's lines for the pointer at client (x, y) in a client area of the given
    // size; empty where no readout shows (off the plot, over a message, during a drag).
    QStringList ReadoutAt(QPoint point, int clientWidth, int clientHeight) const;
    // Where the pointer hovers in client coordinates, while it is over the view.
    std::optional<QPoint> HoverPoint() const { return m_hoverPoint; }
    // The --csv text of the loaded day or period; none when nothing is loaded (no folder,
    // no date, or a load that did not end Loaded).
    std::optional<std::string> Csv() const;

    const LoadedReadings& Readings() const { return m_readings; }
    const BandRects& Bands() const { return m_bands; }
    const GraphSettings& Settings() const { return m_settings; }
    int ScrollPos() const { return m_scrollPos; }
    void SetScrollPos(int scrollPos) { m_scrollPos = scrollPos; }
    // Days of the period shown, as the last load or paint counted them.
    int DayCount() const { return m_dayCount; }
    int DragMode() const { return m_dragMode; }
    // Lays the bands out afresh from three heights, as stored heights are at start.
    void SetBandHeights(int temperature, int humidity, int pressure);
    // The day graph's join distance for this run only (the command line's --join): minutes,
    // or 0 for the day's own spacing.
    void UseJoinMinutes(int minutes) { m_join.UseForThisRun(minutes); }
    int JoinMinutes() const { return m_join.Minutes(); }
    void SetAltitude(int altitude) { m_settings.m_altitude = altitude; }
    void SetPressMode(int pressMode) { m_settings.m_pressMode = pressMode; }

    // Run the settings dialogs modally and return their result (QDialog::Accepted for OK);
    // exec() unless a test answers them.
    std::function<int(CPressDlg& dialog)> m_runPressDlg;
    std::function<int(CAltitudeDlg& dialog)> m_runAltitudeDlg;
    std::function<int(CJoinDlg& dialog)> m_runJoinDlg;

signals:
    // Page Up (-1) and Page Down (+1): the day before or after, or the period before or
    // after by its own length. The frame owns the selection, so it does the loading.
    void requestDatePage(int direction);
    // Home: today.
    void requestToday();
    // A new altitude was chosen: what is shown should be loaded again.
    void altitudeChanged();
    // A double-click on a day's column of a long range: that day, as one day.
    void requestDay(Date day);

public slots:
    // The Settings menu's "気圧の表示方法" and "標高". A new altitude asks for a reload.
    void OnPressMode();
    void OnAltitude();
    // The Settings menu's "線でつなぐ間隔...": how far apart two readings of a day may lie
    // and still be joined by a line.
    void OnJoinInterval();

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
    GraphSource Source() const { return GraphSource{m_frame, m_readings, m_clientRight}; }
    void DrawMessage(Canvas& dc, const QString& text);
    // After a load: the period's day count, and the shift back at the start unless the
    // load showed nothing new (a period that was too long).
    void TakeLoad(std::optional<LoadStatus> status, bool keepScroll);

    // Mouse handlers in client coordinates (inside the sunken edge).
    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnMouseMove(QPoint point);
    QPoint ClientPoint(const QMouseEvent* event) const;
    void ShowCursor(DragCursor shape);
    bool InClient(QPoint point) const;
    // One step of the time axis: +1 later, -1 earlier, within the mode's limits.
    void StepTime(int direction);
    // Keeps the pointer for the readout and repaints when the overlay appears, follows the
    // pointer or goes.
    void SetHoverPoint(std::optional<QPoint> point);
    void RefreshReadout();

    const SelectionState& m_frame;
    ProfileStore& m_profile;
    GraphSettings m_settings;
    JoinSetting m_join;
    BandRects m_bands;
    LoadedReadings m_readings;
    int m_dragMode = kNoDrag;
    int m_dragX = 0;
    int m_scrollPos = 0;
    int m_dayCount = 0;
    int m_clientRight = 0; // of the paint in progress
    int m_clientBottom = 0;
    // Decoded on first use: a picture painted for the command line never shows them, and
    // decoding them takes a few milliseconds of its start.
    std::optional<QCursor> m_resizeCursor;
    std::optional<QCursor> m_moveCursor;
    DragCursor m_cursorShown = DragCursor::Arrow;
    std::optional<QPoint> m_hoverPoint;
    bool m_readoutPainted = false; // the last paint drew the readout
};
