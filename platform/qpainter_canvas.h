#pragma once

#include "canvas.h"

#include <QLineF>
#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>
#include <unordered_map>

class LogicalPixelLayer;
class QPainter;

// The canvas on a QPainter: the screen and exported pictures. The painter must stay active
// while the canvas lives; the canvas owns its pen, brush, font and antialiasing from then on
// and leaves them as they are when it goes. At a device pixel ratio above 1 the picture is
// the one at ratio 1 scaled up pixel for pixel, with only text drawn finer; everything is
// on the device when the canvas goes.
class QPainterCanvas : public Canvas
{
public:
    explicit QPainterCanvas(QPainter& painter);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    FontSpec SelectFont(const FontSpec& font) override;
    void SetBkMode(BkMode mode) override;
    void SetBkColor(Rgb color) override;
    void SetTextColor(Rgb color) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void FillSolidRect(int x, int y, int width, int height, Rgb color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    // A one-pixel pen's line in one call: Qt's cosmetic stroker runs the whole line at once, a
    // fraction of the cost of a call per segment. Wider pens draw segment by segment.
    void Polyline(std::span<const QPoint> points) override;
    void TextOut(int x, int y, const QString& text) override;
    TextExtent GetTextExtent(const QString& text) override;

private:
    // The painter of everything but text: the target's own, or the layer's on a HiDPI device.
    QPainter& Draw();
    void Drew(const QRect& area);
    // The area a line with the current pen may have painted.
    void DrewLine(const QLineF& line);
    void UseLinePen();
    // The round end of the selected wide pen at a point, as a line without length leaves it.
    void PaintRoundEnd(QPoint at);
    // Draws a line cut to the coordinate limits and, if given, to keep.
    void DrawLine(QLineF line, int dashOffset, std::optional<QRect> keep);

    QPainter& m_painter;
    std::unique_ptr<LogicalPixelLayer> m_layer;
    Pen m_pen;
    Brush m_brush;
    FontSpec m_font;
    BkMode m_bkMode = BkMode::Opaque;
    Rgb m_bkColor{255, 255, 255};
    Rgb m_textColor{0, 0, 0};
    QPoint m_position;
    // Text is drawn with the painter's pen in the text colour; the line pen comes back lazily.
    bool m_linePenSet = false;
    // What this thread measured in the selected font; found on the first measure.
    std::unordered_map<QString, TextExtent>* m_measured = nullptr;
};
