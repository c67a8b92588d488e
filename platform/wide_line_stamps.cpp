#include "wide_line_stamps.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Kept shapes stay small: minute curves move a pixel or two across and rarely far up or down.
constexpr int kMaxAcross = 64;
constexpr int kMaxUpDown = 512;
constexpr int kMaxWidth = 16;
constexpr std::size_t kMaxShapes = 8192;
// Far outside any picture; keeps a start plus a shape's offsets well inside int.
constexpr std::int64_t kMaxCoordinate = 1 << 22;

std::uint64_t ShapeKey(int width, int dx, int dy)
{
    return (std::uint64_t(std::uint32_t(width)) << 40) ^
           (std::uint64_t(std::uint32_t(dx + kMaxAcross)) << 24) ^
           std::uint64_t(std::uint32_t(dy + kMaxUpDown));
}

// The pixels Qt's stroker fills for the line from (0, 0) to (dx, dy), as rectangles relative to
// the start, found by stroking the line once into a scratch image with the start a margin in
// from the corner. Rows that cover the same pixels as the row above join its rectangle, so a
// steep line takes a few rectangles, not one a row.
std::vector<QRect> StrokedShape(int width, int dx, int dy)
{
    const int margin = width + 2;
    const QPoint start(margin + std::max(0, -dx), margin + std::max(0, -dy));
    QImage scratch(std::abs(dx) + 2 * margin + 1, std::abs(dy) + 2 * margin + 1,
                   QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QLineF(start, start + QPoint(dx, dy)));
    }
    std::vector<QRect> shape;
    std::vector<std::size_t> reachingRowAbove;
    std::vector<std::size_t> reachingThisRow;
    for (int y = 0; y < scratch.height(); ++y) {
        reachingThisRow.clear();
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            if (qRed(row[x]) != 0) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < scratch.width() && qRed(row[x]) == 0)
                ++x;
            const QRect run(left - start.x(), y - start.y(), x - left, 1);
            const auto above =
                std::find_if(reachingRowAbove.begin(), reachingRowAbove.end(), [&](std::size_t i) {
                    return shape[i].left() == run.left() && shape[i].right() == run.right();
                });
            if (above != reachingRowAbove.end()) {
                shape[*above].setBottom(run.bottom());
                reachingThisRow.push_back(*above);
            } else {
                reachingThisRow.push_back(shape.size());
                shape.push_back(run);
            }
        }
        std::swap(reachingRowAbove, reachingThisRow);
    }
    return shape;
}

// The shapes a thread has kept, and those it has seen once. Painting happens on one thread;
// each thread that paints keeps its own shapes.
struct ThreadShapes
{
    std::unordered_map<std::uint64_t, std::vector<QRect>> shapes;
    std::unordered_set<std::uint64_t> seenOnce;
};

ThreadShapes& ThisThreadsShapes()
{
    thread_local ThreadShapes kept;
    return kept;
}

// The kept shape, or none the first time a shape turns up: stroking into a scratch image costs
// several lines' stroking, which pays only for shapes that come again. Wild readings give
// hundreds of shapes that never do.
const std::vector<QRect>* KeptShape(int width, int dx, int dy)
{
    auto& [shapes, seenOnce] = ThisThreadsShapes();
    const std::uint64_t key = ShapeKey(width, dx, dy);
    if (const auto found = shapes.find(key); found != shapes.end())
        return &found->second;
    if (seenOnce.insert(key).second) {
        if (seenOnce.size() > kMaxShapes)
            seenOnce = {key};
        return nullptr;
    }
    if (shapes.size() >= kMaxShapes)
        shapes.clear();
    return &shapes.emplace(key, StrokedShape(width, dx, dy)).first->second;
}

bool MovesByWholePixels(const QTransform& transform)
{
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

} // namespace

bool PaintWideLine(QPainter& painter, QPoint from, QPoint to, int width, const QColor& color)
{
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    if (width < 2 || width > kMaxWidth || std::abs(dx) > kMaxAcross || std::abs(dy) > kMaxUpDown ||
        std::abs(std::int64_t{from.x()}) > kMaxCoordinate ||
        std::abs(std::int64_t{from.y()}) > kMaxCoordinate ||
        !MovesByWholePixels(painter.deviceTransform()))
        return false;
    const std::vector<QRect>* shape = KeptShape(width, int(dx), int(dy));
    if (!shape)
        return false;
    for (const QRect& part : *shape)
        painter.fillRect(part.translated(from), color);
    return true;
}

void ForgetWideLineShapes()
{
    ThisThreadsShapes() = {};
}
