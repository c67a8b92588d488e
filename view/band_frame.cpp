/*
 * Paints the background of one band: filled frame, caption at the bottom left, then scale lines
 * with labels. The fill comes first because it would cover anything drawn earlier inside the band.
 * The axis operation passed in supplies the value range, and without a grid only frame and caption
 * are drawn here.
 */
#include "band_styles.h"

void CChildView::DrawBandFrame(Canvas& dc, const BandStyle& style, const ViewRect& band,
                               AxisOperation axisOperation)
{
    const Pen solid{PenStyle::Solid, 1, style.frame};
    const Pen dotted{PenStyle::Dot, 1, style.frame};
    const Pen previousPen = dc.SelectPen(solid);
    const Brush previousBrush = dc.SelectBrush(Brush{style.fill});

    dc.Rectangle(band.left, band.top, band.right, band.bottom);
    const QString caption = QString::fromUtf8(style.caption);
    dc.TextOut(0, ClampPixel(std::int64_t(band.bottom) - dc.GetTextExtent(caption).cy), caption);

    const BandAxis axis = (this->*axisOperation)(dc);
    if (HasGrid(axis)) {
        for (int v = axis.low; v <= axis.high; ++v) {
            const int y = ValueToY(axis, v);
            // With a range of 18 to 21, only 20 gets a label and solid line; 18, 19 and 21 are
            // dotted.
            if (v % 5 == 0) {
                const QString label = QString::number(v);
                const TextExtent extent = dc.GetTextExtent(label);
                dc.TextOut(kPlotLeft - 2 - extent.cx, y - extent.cy / 2, label);
                dc.SelectPen(solid);
            } else {
                dc.SelectPen(dotted);
            }
            dc.MoveTo(kPlotLeft, y);
            dc.LineTo(band.right, y);
        }
    }

    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}
