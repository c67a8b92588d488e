#pragma once

#include "band_layout.h"
#include "canvas.h"
#include "day_series.h"
#include "mouse_drag.h"
#include "period_series.h"
#include "selection_state.h"

#include <QCursor>
#include <QFrame>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAltitudeDlg;
class CPressDlg;
class ProfileStore;
struct BandStyle;

// The graph view: holds the loaded day or period and the display settings, lays out the
// temperature, humidity and pressure bands, and paints a status message or the graphs.
class CChildView : public QFrame
{
    Q_OBJECT

public:
    // Reads the graph settings from `profile` now and writes them back on destruction.
    CChildView(const SelectionState& frame, ProfileStore& profile, QWidget* parent = nullptr);
    ~CChildView() override;

    void LoadDay(int year, int month, int day);
    void LoadPeriod();

    // Paints what the view shows onto `dc` for a client area of width by height pixels.
    void Paint(Canvas& dc, int clientWidth, int clientHeight);

    // The band axes and fits; `dc` only measures text.
    BandAxis CalcTemperatureAxis(Canvas& dc) const;
    BandAxis CalcHumidityAxis(Canvas& dc) const;
    BandAxis CalcPressureAxis(Canvas& dc) const;
    BandAxis CalcPeriodTemperatureAxis(Canvas& dc) const;
    BandAxis CalcPeriodHumidityAxis(Canvas& dc) const;
    BandAxis CalcPeriodPressureAxis(Canvas& dc) const;
    void FitTemperatureBand();
    void FitHumidityBand();
    void FitPressureBand();
    void FitPeriodTemperatureBand();
    void FitPeriodHumidityBand();
    void FitPeriodPressureBand();

    // Days of the period whose bins the last successful period load holds.
    int LoadedPeriodDays() const { return int(m_period.size() / kBinsPerDay); }

    // Whether the paint shows the graphs rather than a message, by the frame's selection
    // and the last load's status.
    bool ShowsGraphs() const;

    // The readout box's lines for the pointer at client (x, y) in a client area of the given
    // size; empty where no readout shows (off the plot, over a message, during a drag).
    QStringList ReadoutAt(QPoint point, int clientWidth, int clientHeight) const;
    // Where the pointer hovers in client coordinates, while it is over the view.
    std::optional<QPoint> HoverPoint() const { return m_hoverPoint; }

    ViewRect m_rectHumidity;
    ViewRect m_rectTemperature;
    ViewRect m_rectPressure;
    int m_heightHumidity;
    int m_heightTemperature;
    int m_heightPressure;
    int m_maxHumidity;
    int m_maxTemperature;
    int m_maxPressure;
    int m_minHumidity;
    int m_minTemperature;
    int m_minPressure;
    LoadStatus m_loadStatus = NoFile;
    int m_dragMode = 0;
    int m_dragX = 0;
    int m_scrollPos = 0;
    std::unique_ptr<DaySeries> m_day;
    ReadingExtremes m_periodExtremes;
    std::vector<PeriodBin> m_period; // empty until the first period load that passes
    int m_dayCount = 0;
    int m_altitude;
    int m_pressMode;

    // Run the settings dialogs modally and return their result (QDialog::Accepted for OK);
    // exec() unless a test answers them.
    std::function<int(CPressDlg& dialog)> m_runPressDlg;
    std::function<int(CAltitudeDlg& dialog)> m_runAltitudeDlg;

signals:
    // Page Up (-1) and Page Down (+1): the day before or after, or the period before or
    // after by its own length. The frame owns the selection, so it does the loading.
    void requestDatePage(int direction);
    // Home: today.
    void requestToday();

public slots:
    // The Settings menu's "気圧の表示方法" and "標高". A new altitude applies from the next
    // load: the sea-level values already loaded stay as they were reduced.
    void OnPressMode();
    void OnAltitude();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawMessage(Canvas& dc, const QString& text);

    void DrawTemperatureBand(Canvas& dc);
    void DrawHumidityBand(Canvas& dc);
    void DrawPressureBand(Canvas& dc);
    void DrawTemperatureFrame(Canvas& dc);
    void DrawHumidityFrame(Canvas& dc);
    void DrawPressureFrame(Canvas& dc);
    void DrawTemperatureCurve(Canvas& dc);
    void DrawHumidityCurve(Canvas& dc);
    void DrawPressureCurves(Canvas& dc);
    void DrawMinuteCurve(Canvas& dc, const BandAxis& axis,
                         const std::array<float, kMinutesPerDay>& series);
    void DrawDayTitle(Canvas& dc, int year, int month, int day, Rgb fill);
    void DrawDayTimeAxis(Canvas& dc);

    void DrawPeriodTemperature(Canvas& dc);
    void DrawPeriodHumidity(Canvas& dc);
    void DrawPeriodPressure(Canvas& dc);
    void DrawPeriodDates(Canvas& dc, Date firstDate);
    void DrawPeriodTimeAxis(Canvas& dc);
    void DrawPeriodBars(Canvas& dc, const BandAxis& axis, float PeriodBin::*minimum,
                        float PeriodBin::*maximum);

    using AxisOperation = BandAxis (CChildView::*)(Canvas&) const;
    void DrawBandFrame(Canvas& dc, const BandStyle& style, const ViewRect& band,
                       AxisOperation axisOperation);

    std::string DataFolderPath() const;

    // Mouse handlers in client coordinates (inside the sunken edge).
    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnMouseMove(QPoint point);
    QPoint ClientPoint(const QMouseEvent* event) const;
    void ShowCursor(DragCursor shape);
    // Keeps the pointer for the readout and repaints when the overlay appears, follows the
    // pointer or goes.
    void SetHoverPoint(std::optional<QPoint> point);
    void RefreshReadout();

    const SelectionState& m_frame;
    ProfileStore& m_profile;
    int m_clientRight = 0;  // of the paint in progress
    int m_clientBottom = 0;
    QCursor m_resizeCursor;
    QCursor m_moveCursor;
    DragCursor m_cursorShown = DragCursor::Arrow;
    std::optional<QPoint> m_hoverPoint;
    bool m_readoutPainted = false; // the last paint drew the readout
};
