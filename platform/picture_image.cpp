#include "picture_image.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

void FreePixels(void* pixels)
{
    std::free(pixels);
}

} // namespace

QImage NewPictureImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const std::size_t bytesPerLine = std::size_t(width) * 4;
    if (bytesPerLine > std::size_t(std::numeric_limits<qsizetype>::max()) ||
        std::size_t(height) > std::numeric_limits<std::size_t>::max() / bytesPerLine)
        return {};
    const std::size_t bytes = bytesPerLine * std::size_t(height);
    if (bytes > std::numeric_limits<std::size_t>::max() - kHugePage)
        return {};
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* pixels = std::aligned_alloc(kHugePage, rounded);
    if (!pixels)
        return {};
    // Only advice: where transparent huge pages are off, this is ordinary memory.
    madvise(pixels, rounded, MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(pixels), width, height, qsizetype(bytesPerLine),
                 QImage::Format_RGB32, FreePixels, pixels);
    image.setDevicePixelRatio(1);
    return image;
}
