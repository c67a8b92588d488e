/*
 * Draws a period of days side by side: in each band a vertical bar per bin from its lowest to its
 * highest reading, and below them the hours and dates. m_scrollPos is the index of the first day
 * shown; each part raises a negative one to 0 and places its days with DayLeft. The bars stop at
 * the days whose bins are loaded, while the hours and dates go by m_dayCount and so appear for
 * days without bins too.
 */
#include "band_styles.h"

#include <algorithm>

namespace {

constexpr Rgb kEvenDayHourFill{255, 255, 128};
constexpr Rgb kOddDayHourFill{162, 255, 255};
constexpr Rgb kEvenDayDateFill{255, 255, 128};
constexpr Rgb kOddDayDateFill{162, 255, 222};

// Left edge of day `i` of the period when the view starts at day `s`.
std::int64_t DayLeft(std::int64_t i, std::int64_t s)
{
    // Worked out in 64 bits so that a very long period cannot overflow. With the view starting at
    // day 3, day 5 lies two day widths right of kPlotLeft.
    return kPlotLeft + std::int64_t(kPixelsPerPeriodDay) * (i - s);
}

} // namespace

void CChildView::DrawPeriodTemperature(Canvas& dc)
{
    // The band is fitted before the frame is drawn and the axis calculated, so that both come from
    // the same fitted state; the other two bands keep this order.
    FitPeriodTemperatureBand();
    DrawBandFrame(dc, kTemperatureStyle, m_rectTemperature,
                  &CChildView::CalcPeriodTemperatureAxis);
    const BandAxis axis = CalcPeriodTemperatureAxis(dc);
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 2, kTemperatureStyle.curve});
    DrawPeriodBars(dc, axis, &PeriodBin::minTemperature, &PeriodBin::maxTemperature);
    dc.SelectPen(previous);
}

void CChildView::DrawPeriodHumidity(Canvas& dc)
{
    FitPeriodHumidityBand();
    DrawBandFrame(dc, kHumidityStyle, m_rectHumidity, &CChildView::CalcPeriodHumidityAxis);
    const BandAxis axis = CalcPeriodHumidityAxis(dc);
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 2, kHumidityStyle.curve});
    DrawPeriodBars(dc, axis, &PeriodBin::minHumidity, &PeriodBin::maxHumidity);
    dc.SelectPen(previous);
}

void CChildView::DrawPeriodPressure(Canvas& dc)
{
    FitPeriodPressureBand();
    DrawBandFrame(dc, kPressureStyle, m_rectPressure, &CChildView::CalcPeriodPressureAxis);
    const BandAxis axis = CalcPeriodPressureAxis(dc);
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 2, kMeasuredPressureColour});
    // Mode 0 draws the measured pressure, 1 the sea-level pressure and 2 both, with the sea-level
    // bars on top because they come second.
    if (m_pressMode == 0 || m_pressMode == 2)
        DrawPeriodBars(dc, axis, &PeriodBin::minPressure, &PeriodBin::maxPressure);
    dc.SelectPen(Pen{PenStyle::Solid, 2, kSeaLevelPressureColour});
    if (m_pressMode == 1 || m_pressMode == 2)
        DrawPeriodBars(dc, axis, &PeriodBin::seaLevelAtMinPressure,
                       &PeriodBin::seaLevelAtMaxPressure);
    dc.SelectPen(previous);
}

void CChildView::DrawPeriodBars(Canvas& dc, const BandAxis& axis, float PeriodBin::*minimum,
                                float PeriodBin::*maximum)
{
    // Only days whose bins the last successful load holds are read, and only days that
    // reach into the window are visited: a 60-day period is far wider than any screen.
    const std::int64_t s = std::max(m_scrollPos, 0);
    const std::int64_t days = std::min(m_dayCount, LoadedPeriodDays());
    for (std::int64_t i = s; i < days; ++i) {
        const std::int64_t left = DayLeft(i, s);
        if (left > m_clientRight)
            break;
        // The bins of all days lie in one array, kBinsPerDay for each day, counted from the
        // period's first day and not from the scroll position.
        const PeriodBin* bins = m_period.data() + i * kBinsPerDay;
        for (int j = 0; j < kBinsPerDay; ++j) {
            const PeriodBin& bin = bins[j];
            if (bin.present != 1)
                continue;
            // One pixel column per bin, so kBinsPerDay must not exceed kPixelsPerPeriodDay, or a
            // day's bars would run into the next day.
            const int x = int(left + j);
            dc.MoveTo(x, ValueToY(axis, bin.*minimum));
            // The extra pixel keeps a bin with equal extremes from becoming a line of no length:
            // with both at y 100 it runs from 100 to 101.
            dc.LineTo(x, ValueToY(axis, bin.*maximum) + 1);
        }
    }
}

void CChildView::DrawPeriodDates(Canvas& dc, Date firstDate)
{
    const int bottom = m_clientBottom;
    const Brush even{kEvenDayDateFill};
    const Brush odd{kOddDayDateFill};
    const std::int64_t s = std::max(m_scrollPos, 0);
    Date date = firstDate + std::chrono::days{s};
    Brush previous;
    bool selected = false;
    for (std::int64_t i = s; i < m_dayCount; ++i) {
        const std::int64_t left = DayLeft(i, s);
        if (left >= m_clientRight)
            break;
        // The colour follows the day's index in the period, not its place on the screen, so a day
        // keeps its colour while scrolling.
        const Brush before = dc.SelectBrush(i % 2 == 0 ? even : odd);
        // Only the first selection returns the caller's brush; later ones return the brush of the
        // cell before. If no cell is drawn, there is nothing to restore.
        if (!selected) {
            previous = before;
            selected = true;
        }
        const int l = int(left);
        // One pixel wider than the day, so that neighbouring cells overlap by a column and share a
        // border.
        const int r = l + kPixelsPerPeriodDay + 1;
        dc.Rectangle(l, bottom - 20, r, bottom);
        const DateParts d = SplitDate(date);
        const QString text = QString::asprintf("%04d年%02d月%02d日", d.year, d.month, d.day);
        const TextExtent extent = dc.GetTextExtent(text);
        dc.TextOut((r - l) / 2 + l - extent.cx / 2, bottom - 10 - extent.cy / 2, text);
        date += std::chrono::days{1};
    }
    if (selected)
        dc.SelectBrush(previous);
}

void CChildView::DrawPeriodTimeAxis(Canvas& dc)
{
    const int axisY = m_clientBottom - kTimeAxisStrip;
    const int axisEnd = ClampPixel(DayLeft(m_dayCount, 0));
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(axisEnd, axisY);

    const Pen solid{PenStyle::Solid, 1, Rgb{0, 0, 0}};
    const Pen dotted{PenStyle::Dot, 1, Rgb{128, 128, 128}};
    const Pen previous = dc.SelectPen(solid);
    const std::int64_t s = std::max(m_scrollPos, 0);
    for (std::int64_t i = s; i < m_dayCount; ++i) {
        const std::int64_t left = DayLeft(i, s);
        if (left - kPixelsPerPeriodDay > m_clientRight)
            break; // nothing of this day, not even a label, reaches the window
        int x = int(left);
        dc.FillSolidRect(x, axisY, kPixelsPerPeriodDay, 20,
                         i % 2 == 0 ? kEvenDayHourFill : kOddDayHourFill);
        // Twelve labels 24 pixels apart cover 288 pixels, so kPixelsPerPeriodDay has to be 288 for
        // the hours to meet the next day's 0.
        for (int h = 0; h <= 22; h += 2) {
            dc.SelectPen(h == 0 || h == 12 ? solid : dotted);
            dc.MoveTo(x, 0);
            dc.LineTo(x, axisY);
            const QString label = QString::number(h);
            dc.TextOut(x - dc.GetTextExtent(label).cx / 2, axisY, label);
            x += 24;
        }
    }
    dc.SelectPen(previous);

    // If the view is scrolled past the last day, the closing line stays at kPlotLeft instead of
    // moving left of it: 5 days with a scroll position of 7 give an offset of 0.
    const int end = ClampPixel(DayLeft(std::max<std::int64_t>(m_dayCount, s), s));
    dc.MoveTo(end, 0);
    dc.LineTo(end, axisY + 20);
    // Drawn a second time because the hour fills start on this row and have covered the first
    // line.
    dc.MoveTo(kPlotLeft, axisY);
    dc.LineTo(axisEnd, axisY);
}
