#include "logical_pixel_layer.h"

#include <QPaintDevice>

namespace {

// The target's device in the logical coordinates the canvas draws in.
QRect LogicalExtent(const QPainter& target)
{
    const QPaintDevice* device = target.device();
    // A widget measures itself in logical pixels, an image or a pixmap in device pixels.
    QSizeF size(device->width(), device->height());
    if (device->devType() != QInternal::Widget)
        size /= device->devicePixelRatio();
    return target.worldTransform().inverted().mapRect(QRectF(QPointF(), size)).toAlignedRect();
}

} // namespace

LogicalPixelLayer::LogicalPixelLayer(QPainter& target)
    : m_target(target), m_extent(LogicalExtent(target)),
      m_image(m_extent.size(), QImage::Format_ARGB32_Premultiplied)
{
    m_image.setDevicePixelRatio(1);
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    m_painter.translate(-m_extent.topLeft());
}

LogicalPixelLayer::~LogicalPixelLayer()
{
    Flush();
}

void LogicalPixelLayer::Touch(const QRect& area)
{
    m_touched |= area & m_extent;
}

void LogicalPixelLayer::Flush()
{
    if (m_touched.isEmpty())
        return;
    const QRect source = m_touched.translated(-m_extent.topLeft());
    // Nearest neighbour: every logical pixel becomes a block of whole device pixels.
    const bool smooth = m_target.testRenderHint(QPainter::SmoothPixmapTransform);
    m_target.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_target.drawImage(QRectF(m_touched), m_image, QRectF(source));
    m_target.setRenderHint(QPainter::SmoothPixmapTransform, smooth);

    m_painter.save();
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_Clear);
    m_painter.fillRect(source, Qt::transparent);
    m_painter.restore();
    m_touched = QRect();
}
