/*
 * Draws one day's curves, title strip and hour axis onto a Canvas. Each band is fitted and framed
 * first, then its curve goes over the frame on an axis calculated again by the function the frame
 * was given. The curves share one minute-by-minute loop and read m_day, which must point to a day
 * by then. m_scrollPos shifts curves, title and hour lines alike.
 */
#include "band_styles.h"

#include <algorithm>

void CChildView::DrawTemperatureBand(Canvas& dc)
{
    DrawTemperatureFrame(dc);
    DrawTemperatureCurve(dc);
}

void CChildView::DrawHumidityBand(Canvas& dc)
{
    DrawHumidityFrame(dc);
    DrawHumidityCurve(dc);
}

void CChildView::DrawPressureBand(Canvas& dc)
{
    DrawPressureFrame(dc);
    DrawPressureCurves(dc);
}

void CChildView::DrawTemperatureFrame(Canvas& dc)
{
    // The fit runs before m_rectTemperature is passed on, so a change it makes to the rectangle
    // reaches the frame.
    FitTemperatureBand();
    DrawBandFrame(dc, kTemperatureStyle, m_rectTemperature, &CChildView::CalcTemperatureAxis);
}

void CChildView::DrawHumidityFrame(Canvas& dc)
{
    FitHumidityBand();
    DrawBandFrame(dc, kHumidityStyle, m_rectHumidity, &CChildView::CalcHumidityAxis);
}

void CChildView::DrawPressureFrame(Canvas& dc)
{
    FitPressureBand();
    DrawBandFrame(dc, kPressureStyle, m_rectPressure, &CChildView::CalcPressureAxis);
}

// One pixel stands for one minute, so the scroll offset in pixels is also the first minute drawn:
// at scroll 0, minute 90 lands at kPlotLeft + 90. A minute that is not present ends the run, and
// no line crosses the gap.
void CChildView::DrawMinuteCurve(Canvas& dc, const BandAxis& axis,
                                 const std::array<float, kMinutesPerDay>& series)
{
    // The scroll position only ever holds 0..12 here; the clamp keeps any value in range.
    const int first = int(std::clamp<std::int64_t>(std::int64_t(m_scrollPos) * kPixelsPerHour, 0,
                                                   kMinutesPerDay));
    const int shift = kPlotLeft - first;
    bool hasPrevious = false;
    int px = 0;
    int py = 0;
    for (int m = first; m < kMinutesPerDay; ++m) {
        if (m_day->present[m] == 1) {
            const int y = ValueToY(axis, series[m]);
            const int x = shift + m;
            if (hasPrevious)
                dc.LineTo(x, y);
            px = x;
            py = y;
            hasPrevious = true;
            dc.MoveTo(x, y);
        } else if (hasPrevious) {
            // The last point of a run shows as a short stroke.
            dc.LineTo(px + 1, py);
            hasPrevious = false;
        }
    }
}

void CChildView::DrawTemperatureCurve(Canvas& dc)
{
    const BandAxis axis = CalcTemperatureAxis(dc);
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 2, kTemperatureStyle.curve});
    DrawMinuteCurve(dc, axis, m_day->temperature);
    dc.SelectPen(previous);
}

void CChildView::DrawHumidityCurve(Canvas& dc)
{
    const BandAxis axis = CalcHumidityAxis(dc);
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 2, kHumidityStyle.curve});
    DrawMinuteCurve(dc, axis, m_day->humidity);
    dc.SelectPen(previous);
}

void CChildView::DrawPressureCurves(Canvas& dc)
{
    const BandAxis axis = CalcPressureAxis(dc);
    const Pen magenta{PenStyle::Solid, 2, kMeasuredPressureColour};
    const Pen black{PenStyle::Solid, 2, kSeaLevelPressureColour};
    const Pen previous = dc.SelectPen(black);
    // Mode 2 draws both curves, the measured one last so that it lies on top where they meet.
    if (m_pressMode == 1 || m_pressMode == 2)
        DrawMinuteCurve(dc, axis, m_day->seaLevelPressure);
    if (m_pressMode == 0 || m_pressMode == 2) {
        dc.SelectPen(magenta);
        DrawMinuteCurve(dc, axis, m_day->pressure);
    }
    dc.SelectPen(previous);
}

void CChildView::DrawDayTitle(Canvas& dc, int year, int month, int day, Rgb fill)
{
    const int bottom = m_clientBottom;
    const int left = kPlotLeft;
    // The strip ends where the day does, so each scroll step shortens it by kPixelsPerHour.
    const int right = ClampPixel(61 + std::int64_t(kPixelsPerHour) * (24 - std::int64_t(m_scrollPos)));
    const Brush previous = dc.SelectBrush(Brush{fill});
    dc.Rectangle(left, bottom - 20, right, bottom);
    dc.SelectBrush(previous);

    const QString title = QString::asprintf("%04d年%02d月%02d日", year, month, day);
    const TextExtent extent = dc.GetTextExtent(title);
    // Centres the text in the 20-pixel strip: with bottom at 400 and a text height of 12, y is 400
    // - 10 - 6 = 384.
    dc.TextOut((right - left) / 2 + left - extent.cx / 2, bottom - 10 - extent.cy / 2, title);
}

void CChildView::DrawDayTimeAxis(Canvas& dc)
{
    const int axisY = m_clientBottom - kTimeAxisStrip;
    const std::int64_t s = m_scrollPos;
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(ClampPixel(61 + kPixelsPerHour * (24 - s)), axisY);
    // Hours before the scroll position are skipped: at scroll 12 the lines run from hour 12, at
    // kPlotLeft, to hour 23.
    for (std::int64_t h = std::max<std::int64_t>(s, 0); h <= 23; ++h) {
        const int x = ClampPixel(kPlotLeft + kPixelsPerHour * (h - s));
        dc.MoveTo(x, 0);
        dc.LineTo(x, axisY);
        const QString label = QString::number(h);
        dc.TextOut(x - dc.GetTextExtent(label).cx / 2, axisY, label);
    }
    // Hour 24 closes the plot without a label, and its line reaches 20 pixels below the axis.
    const int end = ClampPixel(kPlotLeft + kPixelsPerHour * (24 - s));
    dc.MoveTo(end, 0);
    dc.LineTo(end, axisY + 20);
}
