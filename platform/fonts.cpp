#include "fonts.h"

#include <QFontMetrics>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxFontPixelSize = 2048;

int CellHeight(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// The largest pixel size whose cell (ascent plus descent) is at most `cell` pixels high: that
// height exactly wherever the face's rounded metrics reach it.
int PixelSizeForCell(const QFont& font, int cell)
{
    int size = std::max(1, int(std::int64_t(cell) * cell / std::max(1, CellHeight(font, cell))));
    while (size > 1 && CellHeight(font, size) > cell)
        --size;
    while (size < kMaxFontPixelSize && CellHeight(font, size + 1) <= cell)
        ++size;
    return size;
}

} // namespace

QFont FontFor(const FontSpec& spec)
{
    if (spec.pixelHeight == 0) {
        QFont font(QString::fromLatin1(kGraphFontFamily));
        font.setPixelSize(kGraphFontPixelSize);
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }
    QFont font(spec.family);
    // As with CreateFont, a negative height is the character height, the pixel size here, and
    // a positive one the cell height. Glyphs beyond a few thousand pixels would only exhaust
    // the glyph cache.
    if (spec.pixelHeight < 0) {
        const int height = spec.pixelHeight == INT_MIN ? INT_MAX : -spec.pixelHeight;
        font.setPixelSize(std::min(height, kMaxFontPixelSize));
    } else {
        font.setPixelSize(PixelSizeForCell(font, std::min(spec.pixelHeight, kMaxFontPixelSize)));
    }
    return font;
}
