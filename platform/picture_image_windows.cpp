#include "picture_image.h"

#include <windows.h>

#include <cstddef>

namespace {

constexpr std::size_t kMaxBytes = std::size_t(2) << 30;

void FreePixels(void* pixels)
{
    ::VirtualFree(pixels, 0, MEM_RELEASE);
}

} // namespace

QImage NewPictureImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // As on Linux: nothing beyond any picture's size is asked for.
    const std::size_t bytesPerLine = std::size_t(width) * 4;
    if (std::size_t(height) > kMaxBytes / bytesPerLine)
        return {};
    const std::size_t bytes = bytesPerLine * std::size_t(height);
    // Pages straight from the system, given back whole with the picture.
    void* pixels = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!pixels)
        return {};
    QImage image(static_cast<uchar*>(pixels), width, height, qsizetype(bytesPerLine),
                 QImage::Format_RGB32, FreePixels, pixels);
    image.setDevicePixelRatio(1);
    return image;
}
