#include "png_writer.h"

#include <QBuffer>
#include <QImage>

// Windows has no libspng here: Qt's own PNG writer, which keeps every pixel as well (a
// palette picture stays a palette one, an opaque one has no alpha).
std::optional<QByteArray> EncodePng(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}
