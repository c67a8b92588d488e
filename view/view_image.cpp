#include "view_image.h"

#include "child_view.h"
#include "qpainter_canvas.h"

#include <QBuffer>
#include <QPainter>

QImage RenderViewImage(CChildView& view, int clientWidth, int clientHeight)
{
    QImage image(clientWidth, clientHeight, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(view.palette().color(QPalette::Base));
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    view.Paint(canvas, clientWidth, clientHeight);
    return image;
}

std::optional<QByteArray> EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}
