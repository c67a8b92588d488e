#include "qpainter_canvas.h"

#include "fonts.h"
#include "logical_pixel_layer.h"
#include "wide_line_stamps.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// Coordinates beyond this lie far outside any window or picture but still well inside what
// Qt's rasterizer takes (it works in 24.8 fixed point), so clamping or clipping to it never
// changes a visible pixel.
constexpr int kCoordLimit = 1 << 22;
constexpr int kMaxPenWidth = 256;
constexpr std::size_t kMaxMeasuredTexts = 4096;
// A dotted pen paints three pixels and leaves three, starting afresh with each line.
constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

int Clamp(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, -kCoordLimit, kCoordLimit));
}

QColor ToQColor(Rgb c)
{
    return QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

int PenWidth(const Pen& pen)
{
    return std::clamp(pen.width, 1, kMaxPenWidth);
}

QPen ToQPen(const Pen& pen)
{
    const int width = PenWidth(pen);
    if (width > 1) {
        // A wider pen is a geometric pen: round ends and joins, and LineTo paints the end too,
        // so a lone reading's short stroke is a dot. Like GDI, it draws solid when dotted.
        return QPen(ToQColor(pen.color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    // The flat cap leaves out a line's end point, as LineTo does with a one-pixel pen.
    QPen qpen(ToQColor(pen.color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    qpen.setCosmetic(true);
    if (pen.style == PenStyle::Dot) {
        qpen.setDashPattern({kDotOn, kDotPeriod - kDotOn});
    }
    return qpen;
}

// The dash offset that makes a dotted line drawn from its far end carry the pattern of the
// same line drawn from its start, `length` pixels back.
int ReversedDotOffset(std::int64_t length)
{
    return int(((kDotOn - length) % kDotPeriod + kDotPeriod) % kDotPeriod);
}

// Qt starts a dash pattern afresh where it cuts a line at the edge of the device. A dotted
// level or upright line that starts outside is moved to start at that edge instead, with its
// pattern carried on; returns the pixels moved over, to add to the dash offset.
std::int64_t CutStartToDevice(QLineF& line, const QTransform& toDevice)
{
    const bool level = line.dy() == 0.0 && line.dx() > 0.0;
    const bool upright = line.dx() == 0.0 && line.dy() > 0.0;
    if (!level && !upright) {
        return 0;
    }
    const double start = level ? line.x1() : line.y1();
    const double edge = std::ceil(-(level ? toDevice.dx() : toDevice.dy()));
    const double end = level ? line.x2() : line.y2();
    if (start >= edge || end <= edge) {
        return 0;
    }
    const auto moved = static_cast<std::int64_t>(edge - start);
    if (level) {
        line.setP1(QPointF(edge, line.y1()));
    } else {
        line.setP1(QPointF(line.x1(), edge));
    }
    return moved;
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
    if (painter.deviceTransform().type() > QTransform::TxTranslate) {
        m_layer = std::make_unique<LogicalPixelLayer>(painter);
    }
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    Draw().setRenderHint(QPainter::Antialiasing, false);
    Draw().setBrush(QBrush(ToQColor(m_brush.color)));
    m_painter.setFont(FontFor(m_font));
    UseLinePen();
}

QPainterCanvas::~QPainterCanvas() = default;

QPainter& QPainterCanvas::Draw()
{
    return m_layer ? m_layer->Painter() : m_painter;
}

void QPainterCanvas::Drew(const QRect& area)
{
    if (m_layer) {
        m_layer->Touch(area);
    }
}

void QPainterCanvas::DrewLine(const QLineF& line)
{
    if (!m_layer)
        return; // only the layer needs to know
    const int reach = PenWidth(m_pen) + 1;
    Drew(QRectF(line.p1(), line.p2())
             .normalized()
             .toAlignedRect()
             .adjusted(-reach, -reach, reach, reach));
}

void QPainterCanvas::UseLinePen()
{
    if (!m_linePenSet) {
        Draw().setPen(ToQPen(m_pen));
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
    Draw().setBrush(QBrush(ToQColor(brush.color)));
    return std::exchange(m_brush, brush);
}

FontSpec QPainterCanvas::SelectFont(const FontSpec& font)
{
    m_painter.setFont(FontFor(font));
    m_measured = nullptr;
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
        Draw().fillRect(QRect(l, t, r - l, b - t), ToQColor(m_pen.color));
        Drew(QRect(l, t, r - l, b - t));
        return;
    }
    if (m_pen.style == PenStyle::Solid) {
        // The fill and the four sides as rectangles: the same pixels as Qt's outline and fill,
        // at a fraction of the cost (a long range paints a box per year).
        QPainter& draw = Draw();
        const QColor outline = ToQColor(m_pen.color);
        if (r - l > 2 && b - t > 2)
            draw.fillRect(QRect(l + 1, t + 1, r - l - 2, b - t - 2), ToQColor(m_brush.color));
        draw.fillRect(QRect(l, t, r - l, 1), outline);
        draw.fillRect(QRect(l, b - 1, r - l, 1), outline);
        draw.fillRect(QRect(l, t + 1, 1, b - t - 2), outline);
        draw.fillRect(QRect(r - 1, t + 1, 1, b - t - 2), outline);
    } else {
        UseLinePen();
        Draw().drawRect(QRect(l, t, r - l - 1, b - t - 1));
    }
    Drew(QRect(l, t, r - l, b - t));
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
    Draw().fillRect(QRect(l, t, r - l, b - t), ToQColor(color));
    Drew(QRect(l, t, r - l, b - t));
}

void QPainterCanvas::Polyline(std::span<const QPoint> points)
{
    if (points.size() < 2 || PenWidth(m_pen) > 1) {
        Canvas::Polyline(points);
        return;
    }
    UseLinePen();
    Draw().drawPolyline(points.data(), int(points.size()));
    if (m_layer) {
        QRect area = QRect(points.front(), QSize(1, 1));
        for (const QPoint& point : points)
            area |= QRect(point, QSize(1, 1));
        Drew(area.adjusted(-1, -1, 1, 1));
    }
    m_position = points.back();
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
        // A wide pen paints its round end even where the line has no length: a bin whose
        // lowest and highest readings fall on one row is a dot. A one-pixel pen paints nothing.
        PaintRoundEnd(from);
        return;
    }
    if (const int width = PenWidth(m_pen); width > 1) {
        // Round ends make a wide line the same shape whichever way it is drawn, end included.
        if (PaintWideLine(Draw(), from, to, width, ToQColor(m_pen.color))) {
            DrewLine(QLineF(from, to));
            return;
        }
        DrawLine(QLineF(from, to), 0, std::nullopt);
        return;
    }
    if (m_pen.style == PenStyle::Solid && (from.x() == to.x() || from.y() == to.y())) {
        // A level or upright solid line is a one-pixel rectangle from the start up to the end,
        // left out: filled, it costs a fraction of Qt's line drawing (a long range's year lines).
        const std::int64_t x0 = from.x(), x1 = to.x(), y0 = from.y(), y1 = to.y();
        const std::int64_t left = x0 == x1 ? x0 : (x1 > x0 ? x0 : x1 + 1);
        const std::int64_t right = x0 == x1 ? x0 + 1 : (x1 > x0 ? x1 : x0 + 1);
        const std::int64_t top = y0 == y1 ? y0 : (y1 > y0 ? y0 : y1 + 1);
        const std::int64_t bottom = y0 == y1 ? y0 + 1 : (y1 > y0 ? y1 : y0 + 1);
        const QRect area(QPoint(Clamp(left), Clamp(top)),
                         QPoint(Clamp(right) - 1, Clamp(bottom) - 1));
        if (!area.isEmpty()) {
            Draw().fillRect(area, ToQColor(m_pen.color));
            Drew(area);
        }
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
        DrawLine(QLineF(QPointF(to) + step, QPointF(from) + step), ReversedDotOffset(length),
                 std::nullopt);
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
        Draw().fillRect(QRect(from, QSize(1, 1)), ToQColor(m_pen.color));
        Drew(QRect(from, QSize(1, 1)));
    }
}

void QPainterCanvas::PaintRoundEnd(QPoint at)
{
    const int width = PenWidth(m_pen);
    if (width < 2 || at.x() != Clamp(at.x()) || at.y() != Clamp(at.y())) {
        return;
    }
    // The pixels whose centres lie inside the pen's circle around the point, a row at a time.
    const double radius = width / 2.0;
    const int reach = (width + 1) / 2;
    for (int row = -reach; row < reach; ++row) {
        const double cy = row + 0.5;
        int left = 0;
        while (left > -reach - 1 && (left - 0.5) * (left - 0.5) + cy * cy < radius * radius) {
            --left;
        }
        const int count = -2 * left;
        if (count > 0) {
            const QRect run(at.x() + left, at.y() + row, count, 1);
            Draw().fillRect(run, ToQColor(m_pen.color));
            Drew(run);
        }
    }
}

void QPainterCanvas::DrawLine(QLineF line, int dashOffset, std::optional<QRect> keep)
{
    if (!ClipToLimits(line)) {
        return;
    }
    UseLinePen();
    QPainter& draw = Draw();
    if (m_pen.style == PenStyle::Dot && PenWidth(m_pen) == 1) {
        dashOffset =
            int((dashOffset + CutStartToDevice(line, draw.deviceTransform())) % kDotPeriod);
    }
    if (dashOffset != 0 && m_pen.style == PenStyle::Dot) {
        QPen pen = draw.pen();
        pen.setDashOffset(dashOffset);
        draw.setPen(pen);
        m_linePenSet = false;
    }
    DrewLine(line);
    if (!keep) {
        draw.drawLine(line);
        return;
    }
    draw.save();
    draw.setClipRect(*keep, Qt::IntersectClip);
    draw.drawLine(line);
    draw.restore();
}

void QPainterCanvas::TextOut(int x, int y, const QString& text)
{
    // Text goes straight onto the device, over all that was drawn before it.
    if (m_layer) {
        m_layer->Flush();
    }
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
    // The same texts come back in every paint (value labels, hours, dates, years), and
    // measuring one costs microseconds: each thread keeps what it measured, per font and per
    // the device's pixel ratio, which the font's hinting follows.
    if (!m_measured) {
        using FontKey = std::tuple<QString, int, qreal>;
        thread_local std::map<FontKey, std::unordered_map<QString, TextExtent>> byFont;
        const QPaintDevice* device = m_painter.device();
        m_measured = &byFont[FontKey{m_font.family, m_font.pixelHeight,
                                     device ? device->devicePixelRatio() : 1.0}];
    }
    if (const auto found = m_measured->find(text); found != m_measured->end())
        return found->second;
    if (m_measured->size() >= kMaxMeasuredTexts)
        m_measured->clear();
    const QFontMetrics metrics = m_painter.fontMetrics();
    const TextExtent extent{metrics.horizontalAdvance(text), metrics.height()};
    m_measured->emplace(text, extent);
    return extent;
}
