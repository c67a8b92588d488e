/*
 * Sends images through EncodePng and back through a PNG reader, and requires every pixel to return
 * unchanged. Sources are a painted picture in the style of the graphs or patterns with a chosen
 * number of colours. The decoded format tells whether the encoder wrote a palette, which the tests
 * expect for up to 256 colours and not beyond. Decode turns missing output into a null image,
 * which ExpectSamePixels rejects before it looks at pixels.
 */
#include "fonts.h"
#include "png_writer.h"
#include "qpainter_canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Decodes with Qt's own reader, independent of the writer's library.
QImage Decode(const std::optional<QByteArray>& png)
{
    if (!png)
        return {};
    QImage image;
    image.loadFromData(*png, "PNG");
    return image;
}

// Every pixel, compared as 32-bit ARGB; reports the first that differs.
void ExpectSamePixels(const QImage& decoded, const QImage& source)
{
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(decoded.size(), source.size());
    // A palette image and a 32-bit source store the same colour differently, so both are brought
    // to one format first.
    const QImage got = decoded.convertToFormat(QImage::Format_ARGB32);
    const QImage want = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            if (got.pixel(x, y) != want.pixel(x, y)) {
                // FAIL returns from this helper, which ends both loops at the first difference.
                // std::hex comes after the coordinates, so those stay decimal.
                FAIL() << "pixel (" << x << ", " << y << ") is " << std::hex << got.pixel(x, y)
                       << ", want " << want.pixel(x, y);
            }
        }
    }
}

// Bands, dotted grid, captions and a 2-pixel curve as the graphs draw them, through the same
// canvas, at the export's size.
QImage PaintedGraphs()
{
    InstallFontSubstitutions();
    QImage image(1600, 600, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas dc(painter);
    const Rgb bandColors[] = {{255, 192, 128}, {128, 192, 255}, {208, 240, 112}};
    for (int band = 0; band < 3; ++band) {
        // Bands start at rows 0, 180 and 360 and end at 540, which leaves the bottom 60 rows for
        // the caption at 560.
        const int top = band * 180;
        dc.SelectBrush(Brush{bandColors[band]});
        dc.SelectPen(Pen{PenStyle::Solid, 1, {255, 128, 0}});
        dc.Rectangle(60, top, 1560, top + 180);
        dc.SelectPen(Pen{PenStyle::Dot, 1, {128, 128, 128}});
        for (int y = top + 10; y < top + 180; y += 12) {
            dc.MoveTo(60, y);
            dc.LineTo(1560, y);
        }
        dc.SelectPen(Pen{PenStyle::Solid, 2, {255, 0, 255}});
        dc.MoveTo(60, top + 90);
        // The sine swings 60 rows either side of the band's middle, so the curve keeps to rows top
        // + 30 to top + 150.
        for (int x = 61; x < 1560; ++x)
            dc.LineTo(x, top + 90 + int(60 * std::sin(x / 97.0)));
        dc.SetBkMode(BkMode::Transparent);
        dc.TextOut(4, top + 160, QStringLiteral("温度 25"));
    }
    dc.SelectFont(FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 24});
    dc.TextOut(600, 560, QStringLiteral("2018年08月10日"));
    return image;
}

// Width by height pixels of the given number of distinct colours, in row order.
QImage Colours(int width, int height, int count, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The low byte of i goes to red and the next to green, so colours stay distinct up to
            // 65536: 0 gives (0, 0, 255) and 256 gives (0, 1, 255).
            const int i = (y * width + x) % count;
            image.setPixel(x, y, qRgb(i & 0xff, (i >> 8) & 0xff, 255 - (i & 0x7f)));
        }
    }
    return image;
}

TEST(PngWriter, PaintedGraphsDecodeToTheSamePixelsAsAPaletteImage)
{
    const QImage source = PaintedGraphs();
    const QImage decoded = Decode(EncodePng(source));
    EXPECT_EQ(decoded.format(), QImage::Format_Indexed8);
    ExpectSamePixels(decoded, source);
}

struct ColourCase
{
    const char* name;
    int width;
    int height;
    int colours;
    bool palette;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

class PngWriterColours : public ::testing::TestWithParam<ColourCase>
{
};

TEST_P(PngWriterColours, DecodeToTheSamePixels)
{
    const ColourCase& c = GetParam();
    // In the case with 257 colours in 257 pixels, the colour that overflows the palette turns up
    // only at the last pixel, so the encoder must count to the very end.
    const QImage source = Colours(c.width, c.height, c.colours);
    const QImage decoded = Decode(EncodePng(source));
    EXPECT_EQ(decoded.format() == QImage::Format_Indexed8, c.palette);
    ExpectSamePixels(decoded, source);
}

// Odd widths catch rows that are not packed the way the encoder wants them.
INSTANTIATE_TEST_SUITE_P(Cases, PngWriterColours,
                         ::testing::Values(ColourCase{"OneColour", 5, 3, 1, true},
                                           ColourCase{"FullPalette", 17, 16, 256, true},
                                           ColourCase{"OneColourTooMany", 17, 16, 257, false},
                                           ColourCase{"ManyColoursOddWidth", 301, 7, 2000, false},
                                           ColourCase{"LastPixelNew", 257, 1, 257, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past 16 Mi pixels the palette indices are found again row by row instead of kept.
TEST(PngWriter, APictureTooLargeToKeepItsIndicesIsIndexedRowByRow)
{
    // 16384 by 1025 is 16793600 pixels, one row more than 16 Mi.
    QImage source(16384, 1025, QImage::Format_RGB32);
    source.fill(qRgb(10, 20, 30));
    // One odd pixel per row, in 200 levels of red, plus the background makes 201 colours, which
    // still fit a palette.
    for (int y = 0; y < source.height(); ++y)
        source.setPixel((y * 13) % source.width(), y, qRgb(y % 200, 5, 7));
    const QImage decoded = Decode(EncodePng(source));
    EXPECT_EQ(decoded.format(), QImage::Format_Indexed8);
    ExpectSamePixels(decoded, source);
}

TEST(PngWriter, AlphaIsKept)
{
    QImage source = Colours(33, 5, 40, QImage::Format_ARGB32);
    // The colour under a fully transparent pixel is compared as well, so it must survive encoding.
    source.setPixel(3, 2, qRgba(10, 20, 30, 0));
    source.setPixel(4, 2, qRgba(200, 100, 50, 128));
    ExpectSamePixels(Decode(EncodePng(source)), source);
}

TEST(PngWriter, NullImageGivesNothing)
{
    EXPECT_FALSE(EncodePng(QImage()));
}

} // namespace
