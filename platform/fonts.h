#pragma once

#include "canvas.h"

#include <QFont>

// The graph font, the one font the graphs are drawn in: IPAGothic (Debian's
// fonts-ipafont-gothic), 16 pixels, full hinting, no antialiasing. It is monospaced with
// half-width characters half as wide as full-width ones, so label widths are the same on every
// machine that has the package, and glyphs come out as crisp single pixels. Measured with
// Qt 6.4: ascent 14, descent 3; "0" and "A" 8 pixels wide, "温" 16.
inline constexpr const char* kGraphFontFamily = "IPAGothic";
inline constexpr int kGraphFontPixelSize = 16;
inline constexpr int kGraphFontHalfWidth = 8;
inline constexpr int kGraphFontFullWidth = 16;
inline constexpr int kGraphFontHeight = 17;

// The face of the view's messages and the date dialog's calendar.
inline const QString kMsPGothicFace = QStringLiteral("ＭＳ Ｐゴシック");

// Makes the face names the painters ask for resolve to installed fonts: fontconfig does not
// map "ＭＳ Ｐゴシック" by itself and would fall back to a font without Japanese glyphs.
// Call once at start, before any text is measured.
void InstallFontSubstitutions();

// The font that draws a FontSpec: pixelHeight 0 is the graph font, anything else the named
// family. A positive height is the cell height (ascent plus descent), as the Windows font
// mapper takes it, met exactly where the face's rounded metrics allow and otherwise from
// below; a negative one is the character height, the pixel size.
QFont FontFor(const FontSpec& spec);
