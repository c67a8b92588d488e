/*
 * Lays out and draws the temperature, humidity and pressure bands. ForEachBand drives a paint:
 * band by band it fits the rectangle, draws the frame and grid, then hands the caller an axis made
 * from the same inputs as the grid's, so curves and grid lines agree. QuantitiesShown and
 * CurveColour tell what to draw and in which colour, and DrawRuns turns points into strokes.
 * DrawBandFrame puts back the pen and brush it changes, while DrawRuns uses the pen it finds
 * selected.
 */
#include "band_painter.h"

#include "pressure_mode.h"

#include <optional>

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
    // Pressure leaves the switch to return here, so a value outside the enum also gets a valid
    // style.
    return kPressureStyle;
}

void FitBand(Band band, ViewRect& rect, int right, int clientBottom)
{
    rect.right = right;
    // Only the pressure band follows the window's height; the other two keep the bottom they came
    // with.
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
    // A mode that names no pressure gets an empty axis rather than one scaled to the 0..0 set
    // above.
    if (!PressureBounds(e, pressMode, minimum, maximum))
        return EmptyBandAxis(rect, textHeight);
    return MakeBandAxis(rect, minimum, maximum, textHeight);
}

void DrawBandFrame(Canvas& dc, Band band, const ViewRect& rect, const ReadingExtremes& extremes,
                   int pressMode, AxisLabels labels)
{
    const BandStyle& style = StyleOf(band);
    const Pen solid{PenStyle::Solid, 1, style.frame};
    const Pen dotted{PenStyle::Dot, 1, style.frame};
    const Pen previousPen = dc.SelectPen(solid);
    const Brush previousBrush = dc.SelectBrush(Brush{style.fill});

    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    const QString caption = QString::fromUtf8(style.caption);
    // The caption stands on the band's bottom edge. The subtraction is done in 64 bits and then
    // clamped, so an extreme bottom cannot overflow an int.
    dc.TextOut(0, ClampPixel(std::int64_t(rect.bottom) - dc.GetTextExtent(caption).cy), caption);

    const BandAxis axis = BandAxisFor(dc, band, rect, extremes, pressMode);
    if (HasGrid(axis)) {
        // The step is known from the first label's height, measured as every label is.
        int labelStep = 0;
        for (int v = axis.low; v <= axis.high; ++v) {
            const int y = ValueToY(axis, v);
            // Multiples of 5 get a solid line and perhaps a label, other whole values a dotted
            // line. The test holds below zero too: -10 % 5 is 0.
            if (v % 5 == 0) {
                const QString label = QString::number(v);
                std::optional<TextExtent> extent;
                // Zero means the step is not known yet. The first multiple of 5 is measured to
                // find it, and that extent is kept for its own label.
                if (labelStep == 0) {
                    extent = dc.GetTextExtent(label);
                    labelStep = labels == AxisLabels::Apart ? AxisLabelStep(axis, extent->cy) : 5;
                }
                if (IsAxisLabel(axis, labelStep, v)) {
                    if (!extent)
                        extent = dc.GetTextExtent(label);
                    // Right-aligned to end 2 pixels left of the plot and centred on its line: a
                    // label 14 wide starts at kPlotLeft - 16.
                    dc.TextOut(kPlotLeft - 2 - extent->cx, y - extent->cy / 2, label);
                }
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

std::vector<Quantity> QuantitiesShown(Band band, int pressMode)
{
    switch (band) {
    case Band::Temperature:
        return {Quantity::Temperature};
    case Band::Humidity:
        return {Quantity::Humidity};
    case Band::Pressure:
        break;
    }
    // Where neither test holds the list stays empty, and a caller looping over it draws no curve.
    std::vector<Quantity> shown;
    if (ShowsSeaLevel(pressMode))
        shown.push_back(Quantity::SeaLevelPressure);
    if (ShowsMeasured(pressMode))
        shown.push_back(Quantity::Pressure);
    return shown;
}

Rgb CurveColour(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Temperature:
        return kTemperatureStyle.curve;
    case Quantity::Humidity:
        return kHumidityStyle.curve;
    case Quantity::Pressure:
        return kMeasuredPressureColour;
    case Quantity::SeaLevelPressure:
        break;
    }
    return kSeaLevelPressureColour;
}

BandRects ForEachBand(Canvas& dc, const GraphPaintParams& p, int right,
                      const ReadingExtremes& extremes,
                      const std::function<void(Band, const BandAxis&)>& drawValues,
                      AxisLabels labels)
{
    // The pointers below refer into this copy, so fitting changes the rectangles returned and
    // leaves `p` as it was.
    BandRects fitted = p.bands;
    const std::pair<Band, ViewRect*> bands[] = {{Band::Temperature, &fitted.m_rectTemperature},
                                                {Band::Humidity, &fitted.m_rectHumidity},
                                                {Band::Pressure, &fitted.m_rectPressure}};
    for (const auto& [band, rect] : bands) {
        FitBand(band, *rect, right, p.clientBottom);
        DrawBandFrame(dc, band, *rect, extremes, p.pressMode, labels);
        if (ShowsValues(band, *rect))
            drawValues(band, BandAxisFor(dc, band, *rect, extremes, p.pressMode));
    }
    return fitted;
}

void DrawRuns(Canvas& dc, int first, int end,
              const std::function<std::optional<QPoint>(int)>& pointAt, LastRun lastRun,
              RunCalls calls)
{
    if (calls == RunCalls::Polyline) {
        std::vector<QPoint> run;
        auto endRun = [&](bool closed) {
            // A closed run gets one more point a pixel to the right: one ending at (100, 40) goes
            // on to (101, 40). This also gives a lone point the two points a polyline needs.
            if (closed && !run.empty())
                run.push_back(run.back() + QPoint(1, 0));
            if (run.size() > 1) // a lone point that ends an open run draws nothing, as ever
                dc.Polyline(run);
            run.clear();
        };
        for (int i = first; i < end; ++i) {
            if (const std::optional<QPoint> point = pointAt(i))
                run.push_back(*point);
            else if (!run.empty())
                endRun(true);
        }
        // Only a run that reaches `end` is still open here, so `lastRun` does not affect runs
        // ended by a gap.
        if (!run.empty())
            endRun(lastRun == LastRun::Closed);
        return;
    }
    std::optional<QPoint> previous;
    for (int i = first; i < end; ++i) {
        // A run's first point only moves the position; later ones draw a segment from the point
        // before. With x equal to i and values at 5, 6 and 8, this draws 5 to 6, a stroke from 6
        // to 7, and starts again at 8.
        if (const std::optional<QPoint> point = pointAt(i)) {
            if (previous)
                dc.LineTo(point->x(), point->y());
            previous = point;
            dc.MoveTo(point->x(), point->y());
        } else if (previous) {
            dc.LineTo(previous->x() + 1, previous->y());
            previous.reset();
        }
    }
    if (previous && lastRun == LastRun::Closed)
        dc.LineTo(previous->x() + 1, previous->y());
}

bool CentreText(Canvas& dc, int left, int right, int y, const QString& text)
{
    const TextExtent extent = dc.GetTextExtent(text);
    // Asks for 2 pixels to spare: text 30 wide needs a cell of at least 32. In 100..140 it then
    // starts at 100 + 20 - 15 = 105.
    if (extent.cx + 2 > right - left)
        return false;
    dc.TextOut(left + (right - left) / 2 - extent.cx / 2, y, text);
    return true;
}
