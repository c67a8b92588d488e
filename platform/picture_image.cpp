#include "picture_image.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kMaxBytes = std::size_t(2) << 30;

void FreePixels(void* pixels)
{
    std::free(pixels);
}

} // namespace

QImage NewPictureImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // The largest export (16384 pixels square) takes 1 GiB; refuse what no picture needs
    // rather than ask the allocator for it.
    const std::size_t bytesPerLine = std::size_t(width) * 4;
    if (std::size_t(height) > kMaxBytes / bytesPerLine)
        return {};
    const std::size_t bytes = bytesPerLine * std::size_t(height);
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
