#include "fonts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kMaxFontPixelSize = 2048;

} // namespace

void InstallFontSubstitutions()
{
    // IPAPGothic is metric-compatible with the Windows face.
    QFont::insertSubstitution(kMsPGothicFace, QStringLiteral("IPAPGothic"));
}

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
    // A negative height asks for the character height, as with CreateFont; both map to the
    // pixel size here. Glyphs beyond a few thousand pixels would only exhaust the glyph cache.
    const int height = spec.pixelHeight == INT_MIN ? INT_MAX : std::abs(spec.pixelHeight);
    font.setPixelSize(std::min(height, kMaxFontPixelSize));
    return font;
}
