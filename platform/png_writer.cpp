#include "png_writer.h"

#include <QImage>

#include <spng.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// zlib's fastest level: on pictures of flat areas and thin lines it gives files a few tenths
// larger than the default level in a fraction of the time.
constexpr int kCompressionLevel = 1;
// Pixels up to which a picture's palette indices are kept from the pass that finds its colours.
constexpr std::size_t kMaxKeptIndices = std::size_t(16) << 20;
// Pixels up to which the indices' memory stays with the thread for its next picture.
constexpr std::size_t kMaxIndicesKeptForNext = std::size_t(4) << 20;

struct SpngContextFree
{
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextFree>;

// The palette of an opaque picture with at most 256 colours, and its rows as indices into it.
class Palette
{
public:
    // False as soon as a 257th colour turns up. With `indices`, the rows' indices go there
    // too, one byte a pixel, so that they need not be looked up again.
    bool Collect(const QImage& rgb32, std::uint8_t* indices)
    {
        const int width = rgb32.width();
        const std::size_t rowBytes = std::size_t(width) * sizeof(std::uint32_t);
        for (int y = 0, height = rgb32.height(); y < height; ++y) {
            // A row like the one above (a band's fill, a level line) has its indices.
            if (y > 0 && std::memcmp(Row(rgb32, y), Row(rgb32, y - 1), rowBytes) == 0) {
                if (indices) {
                    std::memcpy(indices, indices - width, std::size_t(width));
                    indices += width;
                }
                continue;
            }
            const bool collected =
                indices ? ForEachIndex(Row(rgb32, y), width,
                                       [&indices](std::uint8_t index) { *indices++ = index; })
                        : ForEachIndex(Row(rgb32, y), width, [](std::uint8_t) {});
            if (!collected)
                return false;
        }
        return true;
    }

    // Every colour of the row must have been collected.
    void IndexRow(const QImage& rgb32, int y, std::uint8_t* out)
    {
        ForEachIndex(Row(rgb32, y), rgb32.width(), [&out](std::uint8_t index) { *out++ = index; });
    }

    const spng_plte& entries() const { return m_palette; }

private:
    // Open addressing, four times as many slots as a palette can hold.
    static constexpr std::size_t kSlots = 1024;

    static const std::uint32_t* Row(const QImage& rgb32, int y)
    {
        return reinterpret_cast<const std::uint32_t*>(rgb32.constScanLine(y));
    }

    template <typename Sink> bool ForEachIndex(const std::uint32_t* row, int width, Sink sink)
    {
        // Most pixels repeat their left neighbour: look up only where the colour changes.
        std::uint32_t lastColor = 0;
        std::uint8_t lastIndex = 0;
        for (int x = 0; x < width; ++x) {
            // Opaque: the top byte is always 0xff, so 0 marks an empty slot below.
            const std::uint32_t color = row[x] | 0xff000000u;
            if (color != lastColor) {
                const std::optional<std::uint8_t> index = IndexOf(color);
                if (!index)
                    return false;
                lastColor = color;
                lastIndex = *index;
            }
            sink(lastIndex);
        }
        return true;
    }

    std::optional<std::uint8_t> IndexOf(std::uint32_t color)
    {
        std::size_t slot = (color * 0x9e3779b1u) >> 22;
        while (m_keys[slot] != 0) {
            if (m_keys[slot] == color)
                return m_slotIndex[slot];
            slot = (slot + 1) % kSlots;
        }
        if (m_palette.n_entries == 256)
            return std::nullopt;
        const auto index = static_cast<std::uint8_t>(m_palette.n_entries);
        m_palette.entries[index] = {static_cast<std::uint8_t>(color >> 16),
                                    static_cast<std::uint8_t>(color >> 8),
                                    static_cast<std::uint8_t>(color), 0xff};
        ++m_palette.n_entries;
        m_keys[slot] = color;
        m_slotIndex[slot] = index;
        return index;
    }

    std::array<std::uint32_t, kSlots> m_keys{};
    std::array<std::uint8_t, kSlots> m_slotIndex{};
    spng_plte m_palette{};
};

int AppendToByteArray(spng_ctx*, void* user, void* data, std::size_t length)
{
    static_cast<QByteArray*>(user)->append(static_cast<const char*>(data),
                                           static_cast<qsizetype>(length));
    return 0;
}

// The encoder answers the last row with "end of image".
bool EncodeRow(spng_ctx* ctx, const void* row, std::size_t bytes, bool last)
{
    const int result = spng_encode_row(ctx, row, bytes);
    return result == 0 || (last && result == SPNG_EOI);
}

// From the indices `Collect` kept, or, for a picture too large to keep them, row by row.
bool EncodeIndexed(spng_ctx* ctx, spng_ihdr header, const QImage& rgb32, Palette& palette,
                   const std::vector<std::uint8_t>& kept)
{
    header.color_type = SPNG_COLOR_TYPE_INDEXED;
    spng_plte entries = palette.entries();
    // Indices want no filter: differences of neighbouring indices mean nothing.
    if (spng_set_ihdr(ctx, &header) != 0 || spng_set_plte(ctx, &entries) != 0 ||
        spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING) != 0 ||
        spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0)
        return false;
    const std::size_t width = std::size_t(rgb32.width());
    std::vector<std::uint8_t> row(kept.empty() ? width : 0);
    for (int y = 0, height = rgb32.height(); y < height; ++y) {
        const std::uint8_t* indices = nullptr;
        if (kept.empty()) {
            palette.IndexRow(rgb32, y, row.data());
            indices = row.data();
        } else {
            indices = kept.data() + std::size_t(y) * width;
        }
        if (!EncodeRow(ctx, indices, width, y == height - 1))
            return false;
    }
    return true;
}

bool EncodeTruecolour(spng_ctx* ctx, spng_ihdr header, const QImage& image, bool alpha)
{
    const QImage pixels =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    header.color_type = alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (spng_set_ihdr(ctx, &header) != 0 ||
        spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0)
        return false;
    // QImage pads its rows to four bytes; the encoder takes them packed, one at a time.
    const std::size_t rowBytes = std::size_t(pixels.width()) * (alpha ? 4 : 3);
    for (int y = 0, height = pixels.height(); y < height; ++y) {
        if (!EncodeRow(ctx, pixels.constScanLine(y), rowBytes, y == height - 1))
            return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> EncodePng(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    const SpngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        return std::nullopt;
    spng_ctx* ctx = context.get();
    QByteArray png;
    // Room for what a graph of flat areas and thin lines usually packs into, grown if need be.
    png.reserve(qsizetype(std::min<std::size_t>(
        std::size_t(image.width()) * std::size_t(image.height()) / 8 + 1024, kMaxKeptIndices)));
    if (spng_set_png_stream(ctx, AppendToByteArray, &png) != 0 ||
        spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel) != 0)
        return std::nullopt;

    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width());
    header.height = static_cast<std::uint32_t>(image.height());
    header.bit_depth = 8;

    bool encoded = false;
    if (image.hasAlphaChannel()) {
        encoded = EncodeTruecolour(ctx, header, image, true);
    } else {
        const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        // A picture of ordinary size keeps its indices from the one pass that finds its
        // colours; a huge one is indexed again row by row rather than take the memory.
        // The indices' memory is kept for the thread's next picture: new memory of that size
        // costs more to fault in than the indices take to find.
        const std::size_t pixels = std::size_t(opaque.width()) * std::size_t(opaque.height());
        thread_local std::vector<std::uint8_t> kept;
        kept.resize(pixels <= kMaxKeptIndices ? pixels : 0);
        Palette palette;
        encoded = palette.Collect(opaque, kept.empty() ? nullptr : kept.data())
                      ? EncodeIndexed(ctx, header, opaque, palette, kept)
                      : EncodeTruecolour(ctx, header, opaque, false);
        if (kept.capacity() > kMaxIndicesKeptForNext)
            std::vector<std::uint8_t>().swap(kept);
    }
    if (!encoded)
        return std::nullopt;
    return png;
}
