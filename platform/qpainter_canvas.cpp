#include "qpainter_canvas.h"

#include "fonts.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Coordinates beyond this lie far outside any window or picture but still well inside what
// Qt's rasterizer takes (it works in 24.8 fixed point), so clamping or clipping to it never
// changes a visible pixel.
constexpr int kCoordLimit = 1 << 22;
constexpr int kMaxPenWidth = 256;

int Clamp(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, -kCoordLimit, kCoordLimit));
}

QColor ToQColor(Rgb c)
{
    return QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

QPen ToQPen(const Pen& pen)
{
    const int width = std::clamp(pen.width, 1, kMaxPenWidth);
    // The flat cap leaves out a line's end point, as LineTo does.
    QPen qpen(ToQColor(pen.color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    qpen.setCosmetic(width == 1);
    // Like GDI, a dotted pen wider than one pixel draws solid.
    if (pen.style == PenStyle::Dot && width == 1) {
        qpen.setDashPattern({1, 1});
    }
    return qpen;
}

// Cuts the segment to the coordinate limits (Liang-Barsky); false when nothing is left.
bool ClipToLimits(QLineF& line)
{
    const double dx = line.dx();
    const double dy = line.dy();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() + kCoordLimit, kCoordLimit - line.x1(), line.y1() + kCoordLimit,
                         kCoordLimit - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    if (t0 > 0.0 || t1 < 1.0) {
        const QPointF start = line.p1();
        line = QLineF(start + t0 * QPointF(dx, dy), start + t1 * QPointF(dx, dy));
    }
    return true;
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(QBrush(ToQColor(m_brush.color)));
    m_painter.setFont(FontFor(m_font));
    UseLinePen();
}

void QPainterCanvas::UseLinePen()
{
    if (!m_linePenSet) {
        m_painter.setPen(ToQPen(m_pen));
        m_linePenSet = true;
    }
}

Pen QPainterCanvas::SelectPen(const Pen& pen)
{
    m_linePenSet = false;
    return std::exchange(m_pen, pen);
}

Brush QPainterCanvas::SelectBrush(const Brush& brush)
{
    m_painter.setBrush(QBrush(ToQColor(brush.color)));
    return std::exchange(m_brush, brush);
}

FontSpec QPainterCanvas::SelectFont(const FontSpec& font)
{
    m_painter.setFont(FontFor(font));
    return std::exchange(m_font, font);
}

void QPainterCanvas::SetBkMode(BkMode mode)
{
    m_bkMode = mode;
}

void QPainterCanvas::SetBkColor(Rgb color)
{
    m_bkColor = color;
}

void QPainterCanvas::SetTextColor(Rgb color)
{
    m_textColor = color;
}

void QPainterCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // GDI orders the corners itself.
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    const int l = Clamp(left);
    const int t = Clamp(top);
    const int r = Clamp(right);
    const int b = Clamp(bottom);
    if (r <= l || b <= t) {
        return;
    }
    if (r - l == 1 || b - t == 1) {
        // One pixel thin: all outline. QRect cannot hold the zero extent drawRect would need.
        m_painter.fillRect(QRect(l, t, r - l, b - t), ToQColor(m_pen.color));
        return;
    }
    UseLinePen();
    m_painter.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void QPainterCanvas::FillSolidRect(int x, int y, int width, int height, Rgb color)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    const int l = Clamp(x);
    const int t = Clamp(y);
    const int r = Clamp(std::int64_t{x} + width);
    const int b = Clamp(std::int64_t{y} + height);
    if (r <= l || b <= t) {
        return;
    }
    m_painter.fillRect(QRect(l, t, r - l, b - t), ToQColor(color));
}

void QPainterCanvas::MoveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y)
{
    const QPoint from = std::exchange(m_position, QPoint(x, y));
    const QPoint to = m_position;
    if (from == to) {
        return;
    }
    // QPainter treats a line as undirected: along the longer axis it always leaves out the
    // right or bottom end. When that end is the start, the line is redrawn so that the start
    // is drawn and the end left out, over the pixels a line drawn the other way covers.
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = xMajor ? dx : dy;
    if (major > 0) {
        DrawLine(QLineF(from, to), 0, std::nullopt);
        return;
    }
    const std::int64_t length = -major;
    if (dx == 0 || dy == 0) {
        // One pixel along the line towards the start. Dots start at the far end then; shift
        // them so the start point keeps its dot.
        const QPointF step(dx == 0 ? 0 : 1, dy == 0 ? 0 : 1);
        DrawLine(QLineF(QPointF(to) + step, QPointF(from) + step), length % 2 == 0 ? 1 : 0,
                 std::nullopt);
        return;
    }
    if (m_pen.width > 1) {
        // A wide line is a filled band with flat ends and covers the same pixels whichever
        // way it is drawn; on a slope its ends are where those flat ends put them.
        DrawLine(QLineF(from, to), 0, std::nullopt);
        return;
    }
    // Sloped: moving the ends off the pixel grid would change the pixels between them. Draw the
    // line as it is, without the end's column (or row), and add the start's pixel. (Dots on a
    // slope fall where QPainter puts them; the graphs only dot level and upright lines.)
    const QRect keep =
        xMajor
            ? QRect(QPoint(Clamp(to.x() + 1), -kCoordLimit), QPoint(Clamp(from.x()), kCoordLimit))
            : QRect(QPoint(-kCoordLimit, Clamp(to.y() + 1)), QPoint(kCoordLimit, Clamp(from.y())));
    DrawLine(QLineF(from, to), 0, keep);
    if (from.x() == Clamp(from.x()) && from.y() == Clamp(from.y())) {
        m_painter.fillRect(QRect(from, QSize(1, 1)), ToQColor(m_pen.color));
    }
}

void QPainterCanvas::DrawLine(QLineF line, int dashOffset, std::optional<QRect> keep)
{
    if (!ClipToLimits(line)) {
        return;
    }
    UseLinePen();
    if (dashOffset != 0 && m_pen.style == PenStyle::Dot) {
        QPen pen = m_painter.pen();
        pen.setDashOffset(dashOffset);
        m_painter.setPen(pen);
        m_linePenSet = false;
    }
    if (!keep) {
        m_painter.drawLine(line);
        return;
    }
    m_painter.save();
    m_painter.setClipRect(*keep, Qt::IntersectClip);
    m_painter.drawLine(line);
    m_painter.restore();
}

void QPainterCanvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    const QPoint topLeft(Clamp(x), Clamp(y));
    if (m_bkMode == BkMode::Opaque) {
        const TextExtent extent = GetTextExtent(text);
        m_painter.fillRect(QRect(topLeft, QSize(extent.cx, extent.cy)), ToQColor(m_bkColor));
    }
    m_painter.setPen(ToQColor(m_textColor));
    m_linePenSet = false;
    m_painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
}

TextExtent QPainterCanvas::GetTextExtent(const QString& text)
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    return {metrics.horizontalAdvance(text), metrics.height()};
}
