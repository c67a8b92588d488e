#include "band_painter.h"

const BandStyle& StyleOf(Band band)
{
    switch (band) {
    case Band::Temperature:
        return kTemperatureStyle;
    case Band::Humidity:
        return kHumidityStyle;
    case Band::Pressure:
        break;
    }
    return kPressureStyle;
}

void FitBand(Band band, ViewRect& rect, int right, int clientBottom)
{
    rect.right = right;
    if (band == Band::Pressure)
        rect.bottom = clientBottom - kTimeAxisStrip;
}

bool ShowsValues(Band band, const ViewRect& rect)
{
    return band != Band::Pressure || rect.bottom >= rect.top;
}

BandAxis BandAxisFor(Canvas& dc, Band band, const ViewRect& rect, const ReadingExtremes& e,
                     int pressMode)
{
    const int textHeight = dc.GetTextExtent(QStringLiteral("A")).cy;
    if (!ShowsValues(band, rect))
        return EmptyBandAxis(rect, textHeight);
    switch (band) {
    case Band::Temperature:
        return MakeBandAxis(rect, e.minTemperature, e.maxTemperature, textHeight);
    case Band::Humidity:
        return MakeBandAxis(rect, e.minHumidity, e.maxHumidity, textHeight);
    case Band::Pressure:
        break;
    }
    float minimum = 0;
    float maximum = 0;
    if (!PressureBounds(e, pressMode, minimum, maximum))
        return EmptyBandAxis(rect, textHeight);
    return MakeBandAxis(rect, minimum, maximum, textHeight);
}

void DrawBandFrame(Canvas& dc, Band band, const ViewRect& rect, const ReadingExtremes& extremes,
                   int pressMode)
{
    const BandStyle& style = StyleOf(band);
    const Pen solid{PenStyle::Solid, 1, style.frame};
    const Pen dotted{PenStyle::Dot, 1, style.frame};
    const Pen previousPen = dc.SelectPen(solid);
    const Brush previousBrush = dc.SelectBrush(Brush{style.fill});

    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    const QString caption = QString::fromUtf8(style.caption);
    dc.TextOut(0, ClampPixel(std::int64_t(rect.bottom) - dc.GetTextExtent(caption).cy), caption);

    const BandAxis axis = BandAxisFor(dc, band, rect, extremes, pressMode);
    if (HasGrid(axis)) {
        for (int v = axis.low; v <= axis.high; ++v) {
            const int y = ValueToY(axis, v);
            if (v % 5 == 0) {
                const QString label = QString::number(v);
                const TextExtent extent = dc.GetTextExtent(label);
                dc.TextOut(kPlotLeft - 2 - extent.cx, y - extent.cy / 2, label);
                dc.SelectPen(solid);
            } else {
                dc.SelectPen(dotted);
            }
            dc.MoveTo(kPlotLeft, y);
            dc.LineTo(rect.right, y);
        }
    }

    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}
