#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// Where a logical pixel is more than one device pixel (a HiDPI screen), the canvas draws
// everything but text here, one image pixel per logical pixel, and the layer scales it onto
// the device pixel for pixel. The picture is then the 100 % picture made larger, with its
// one-pixel lines one logical pixel wide and its curves where they were; only text, drawn
// straight onto the device, is finer.
class LogicalPixelLayer
{
public:
    // Covers what `target` can show, in its logical coordinates.
    explicit LogicalPixelLayer(QPainter& target);
    // Hands on what is still in the layer.
    ~LogicalPixelLayer();
    LogicalPixelLayer(const LogicalPixelLayer&) = delete;
    LogicalPixelLayer& operator=(const LogicalPixelLayer&) = delete;

    // Draws into the layer in the target's logical coordinates.
    QPainter& Painter() { return m_painter; }
    // Notes that `area` (logical coordinates) was drawn into since the last Flush.
    void Touch(const QRect& area);
    // Puts what was drawn since the last Flush onto the target, over what the target holds,
    // and clears it from the layer: call before drawing onto the target directly.
    void Flush();

private:
    QPainter& m_target;
    QRect m_extent;
    QImage m_image;
    QPainter m_painter;
    QRect m_touched;
};
