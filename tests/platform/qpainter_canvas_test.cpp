#include "canvas_printers.h"
#include "fonts.h"
#include "qpainter_canvas.h"
#include "recording_canvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <string>

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 160, 0};

// Paints on a white 40 by 40 image at device pixel ratio 1 and reads pixels back as Rgb.
class PixelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFontSubstitutions(); }

    static QImage Paint(const std::function<void(Canvas&)>& draw, QSize size = QSize(40, 40))
    {
        QImage image(size, QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        draw(canvas);
        return image;
    }

    static Rgb At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return {qRed(p), qGreen(p), qBlue(p)};
    }

    // Compares every pixel with want(x, y); reports the first few that differ.
    static void ExpectPixels(const QImage& image, const std::function<Rgb(int, int)>& want)
    {
        int reported = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Rgb got = At(image, x, y);
                const Rgb expected = want(x, y);
                if (!(got == expected) && reported++ < 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g
                                  << "," << got.b << ", want " << expected.r << "," << expected.g
                                  << "," << expected.b;
                }
            }
        }
    }
};

struct RectCase
{
    const char* name;
    int left, top, right, bottom;
    QRect covered; // columns and rows the outline and fill cover
};

class RectanglePixelTest : public PixelTest, public ::testing::WithParamInterface<RectCase>
{
};

TEST_P(RectanglePixelTest, OutlineInsideAndFillWithin)
{
    const RectCase& c = GetParam();
    const QImage image = Paint([&](Canvas& canvas) {
        canvas.SelectPen({PenStyle::Solid, 1, kRed});
        canvas.SelectBrush({kBlue});
        canvas.Rectangle(c.left, c.top, c.right, c.bottom);
    });
    const QRect& r = c.covered;
    ExpectPixels(image, [&](int x, int y) {
        if (x < r.left() || x > r.right() || y < r.top() || y > r.bottom()) {
            return kWhite;
        }
        const bool outline = x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
        return outline ? kRed : kBlue;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectanglePixelTest,
    ::testing::Values(
        RectCase{"ordinary", 5, 6, 15, 12, QRect(QPoint(5, 6), QPoint(14, 11))},
        RectCase{"corners_reversed", 15, 12, 5, 6, QRect(QPoint(5, 6), QPoint(14, 11))},
        RectCase{"three_by_three", 2, 2, 5, 5, QRect(QPoint(2, 2), QPoint(4, 4))},
        RectCase{"two_by_two", 2, 2, 4, 4, QRect(QPoint(2, 2), QPoint(3, 3))},
        RectCase{"one_wide", 7, 3, 8, 9, QRect(QPoint(7, 3), QPoint(7, 8))},
        RectCase{"one_high", 3, 7, 9, 8, QRect(QPoint(3, 7), QPoint(8, 7))},
        RectCase{"empty", 5, 5, 5, 9, QRect()},
        RectCase{"past_the_edges", -5, -5, 45, 45, QRect(QPoint(-5, -5), QPoint(44, 44))}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return info.param.name; });

struct LineCase
{
    const char* name;
    Pen pen;
    QPoint from, to;
    std::function<bool(int, int)> covered;
};

class LinePixelTest : public PixelTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LinePixelTest, CoversExactlyThePixelsOfTheLine)
{
    const LineCase& c = GetParam();
    const QImage image = Paint([&](Canvas& canvas) {
        canvas.SelectPen(c.pen);
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
    });
    ExpectPixels(image, [&](int x, int y) { return c.covered(x, y) ? c.pen.color : kWhite; });
}

const Pen kThin{PenStyle::Solid, 1, kRed};
const Pen kThick{PenStyle::Solid, 2, kRed};
const Pen kDotted{PenStyle::Dot, 1, kRed};

INSTANTIATE_TEST_SUITE_P(
    Cases, LinePixelTest,
    ::testing::Values(
        LineCase{"rightwards",
                 kThin,
                 {3, 5},
                 {10, 5},
                 [](int x, int y) { return y == 5 && x >= 3 && x <= 9; }},
        LineCase{"leftwards",
                 kThin,
                 {10, 5},
                 {3, 5},
                 [](int x, int y) { return y == 5 && x >= 4 && x <= 10; }},
        LineCase{"downwards",
                 kThin,
                 {5, 3},
                 {5, 10},
                 [](int x, int y) { return x == 5 && y >= 3 && y <= 9; }},
        LineCase{"upwards",
                 kThin,
                 {5, 10},
                 {5, 3},
                 [](int x, int y) { return x == 5 && y >= 4 && y <= 10; }},
        LineCase{"diagonal",
                 kThin,
                 {2, 2},
                 {8, 8},
                 [](int x, int y) { return x == y && x >= 2 && x <= 7; }},
        LineCase{"diagonal_back",
                 kThin,
                 {8, 8},
                 {2, 2},
                 [](int x, int y) { return x == y && x >= 3 && x <= 8; }},
        LineCase{"diagonal_up",
                 kThin,
                 {2, 12},
                 {8, 6},
                 [](int x, int y) { return x + y == 14 && x >= 2 && x <= 7; }},
        LineCase{"diagonal_down_left",
                 kThin,
                 {8, 6},
                 {2, 12},
                 [](int x, int y) { return x + y == 14 && x >= 3 && x <= 8; }},
        LineCase{"one_pixel", kThin, {4, 4}, {5, 4}, [](int x, int y) { return x == 4 && y == 4; }},
        LineCase{"zero_length", kThin, {4, 4}, {4, 4}, [](int, int) { return false; }},
        // A wide pen's round end shows even where the line has no length: a 2 by 2 dot.
        LineCase{"zero_length_thick",
                 kThick,
                 {4, 4},
                 {4, 4},
                 [](int x, int y) { return (x == 3 || x == 4) && (y == 3 || y == 4); }},
        // A 2-pixel pen has round ends, the end painted too: one pixel beyond each end point,
        // the same whichever way the line is drawn.
        LineCase{"thick_horizontal",
                 kThick,
                 {3, 10},
                 {12, 10},
                 [](int x, int y) { return (y == 9 || y == 10) && x >= 2 && x <= 12; }},
        LineCase{"thick_leftwards",
                 kThick,
                 {12, 10},
                 {3, 10},
                 [](int x, int y) { return (y == 9 || y == 10) && x >= 2 && x <= 12; }},
        LineCase{"thick_vertical",
                 kThick,
                 {10, 3},
                 {10, 12},
                 [](int x, int y) { return (x == 9 || x == 10) && y >= 2 && y <= 12; }},
        LineCase{"thick_upwards",
                 kThick,
                 {10, 12},
                 {10, 3},
                 [](int x, int y) { return (x == 9 || x == 10) && y >= 2 && y <= 12; }},
        // A lone reading's short stroke is a dot three pixels wide, not a one-pixel sliver.
        LineCase{"thick_lone_stroke",
                 kThick,
                 {5, 6},
                 {6, 6},
                 [](int x, int y) { return (y == 5 || y == 6) && x >= 4 && x <= 6; }},
        // Three pixels on, three off, counted from the line's start point.
        LineCase{"dotted_horizontal",
                 kDotted,
                 {0, 5},
                 {20, 5},
                 [](int x, int y) { return y == 5 && x < 20 && x % 6 < 3; }},
        LineCase{"dotted_vertical",
                 kDotted,
                 {7, 1},
                 {7, 30},
                 [](int x, int y) { return x == 7 && y >= 1 && y < 30 && (y - 1) % 6 < 3; }},
        // Drawn backwards the pattern still starts at the start point.
        LineCase{"dotted_leftwards",
                 kDotted,
                 {20, 5},
                 {0, 5},
                 [](int x, int y) { return y == 5 && x >= 1 && x <= 20 && (20 - x) % 6 < 3; }},
        LineCase{"dotted_upwards",
                 kDotted,
                 {7, 30},
                 {7, 1},
                 [](int x, int y) { return x == 7 && y >= 2 && y <= 30 && (30 - y) % 6 < 3; }},
        LineCase{"dotted_upwards_odd",
                 kDotted,
                 {7, 30},
                 {7, 2},
                 [](int x, int y) { return x == 7 && y >= 3 && y <= 30 && (30 - y) % 6 < 3; }},
        LineCase{"dotted_upwards_short",
                 kDotted,
                 {7, 30},
                 {7, 26},
                 [](int x, int y) { return x == 7 && (y == 30 || y == 29 || y == 28); }},
        // Starting outside the picture, the pattern keeps its count from the start point.
        LineCase{"dotted_from_outside",
                 kDotted,
                 {-7, 5},
                 {30, 5},
                 [](int x, int y) { return y == 5 && x < 30 && (x + 7) % 6 < 3; }},
        LineCase{"dotted_from_above",
                 kDotted,
                 {9, -100},
                 {9, 39},
                 [](int x, int y) { return x == 9 && y < 39 && (y + 100) % 6 < 3; }},
        // Far outside the picture: still the same straight line, and no hang.
        LineCase{"huge_horizontal",
                 kThin,
                 {-(1 << 30), 6},
                 {1 << 30, 6},
                 [](int, int y) { return y == 6; }},
        LineCase{"huge_diagonal",
                 kThin,
                 {-(1 << 30), -(1 << 30)},
                 {1 << 30, 1 << 30},
                 [](int x, int y) { return x == y; }},
        LineCase{
            "extreme_ends", kThin, {INT_MIN, 3}, {INT_MAX, 3}, [](int, int y) { return y == 3; }},
        LineCase{"far_away",
                 kThin,
                 {INT_MIN, INT_MIN},
                 {INT_MIN, INT_MAX},
                 [](int, int) { return false; }}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// A period's hour lines and grid rows run thousands of pixels; the pattern never drifts, and
// starts afresh with each line.
TEST_F(PixelTest, DottedPatternHoldsAlongALongLineAndRestartsWithEachLine)
{
    const QImage image = Paint(
        [](Canvas& canvas) {
            canvas.SelectPen(kDotted);
            canvas.MoveTo(1, 1);
            canvas.LineTo(17341, 1);
            canvas.MoveTo(4, 3);
            canvas.LineTo(10, 3);
            canvas.LineTo(17000, 3);
        },
        QSize(17400, 5));
    ExpectPixels(image, [](int x, int y) {
        const bool on = (y == 1 && x >= 1 && x < 17341 && (x - 1) % 6 < 3) ||
                        (y == 3 && x >= 4 && x < 10 && (x - 4) % 6 < 3) ||
                        (y == 3 && x >= 10 && x < 17000 && (x - 10) % 6 < 3);
        return on ? kRed : kWhite;
    });
}

// Any slope: a line and the same line drawn the other way cover the same pixels but for their
// own end points, each of which is left out.
TEST_F(PixelTest, LineDrawnEitherWayDiffersOnlyInTheLeftOutEnd)
{
    const QPoint a(20, 20);
    const QPoint ends[] = {{37, 24}, {23, 37}, {21, 2}, {3, 19},  {2, 35},
                           {35, 6},  {29, 38}, {1, 20}, {20, 39}, {33, 7}};
    for (const QPoint& b : ends) {
        const auto draw = [](QPoint p, QPoint q) {
            return Paint([&](Canvas& canvas) {
                canvas.SelectPen(kThin);
                canvas.MoveTo(p.x(), p.y());
                canvas.LineTo(q.x(), q.y());
            });
        };
        QImage forward = draw(a, b);
        QImage backward = draw(b, a);
        EXPECT_EQ(At(forward, a.x(), a.y()), kRed);
        EXPECT_EQ(At(forward, b.x(), b.y()), kWhite);
        EXPECT_EQ(At(backward, b.x(), b.y()), kRed);
        EXPECT_EQ(At(backward, a.x(), a.y()), kWhite);
        forward.setPixel(b, qRgb(255, 0, 0));
        backward.setPixel(a, qRgb(255, 0, 0));
        EXPECT_EQ(forward, backward) << "to " << b.x() << ", " << b.y();
    }
}

TEST_F(PixelTest, LineToContinuesFromTheEndOfTheLastLine)
{
    const QImage image = Paint([](Canvas& canvas) {
        canvas.SelectPen(kThin);
        canvas.MoveTo(2, 2);
        canvas.LineTo(10, 2);
        canvas.LineTo(10, 8);
    });
    ExpectPixels(image, [](int x, int y) {
        return (y == 2 && x >= 2 && x <= 9) || (x == 10 && y >= 2 && y <= 7) ? kRed : kWhite;
    });
}

// A run of readings, one short stroke per minute as the day curve draws it, then the stroke
// that ends it: the round ends reach one pixel before the first reading and cover the last
// stroke's end.
TEST_F(PixelTest, RunOfReadingsIsOneBandWithRoundEnds)
{
    const QImage image = Paint([](Canvas& canvas) {
        canvas.SelectPen(kThick);
        canvas.MoveTo(3, 10);
        for (int x = 4; x <= 8; ++x) {
            canvas.LineTo(x, 10);
        }
        canvas.LineTo(9, 10);
    });
    ExpectPixels(image, [](int x, int y) {
        return (y == 9 || y == 10) && x >= 2 && x <= 9 ? kRed : kWhite;
    });
}

// A curve that rises and falls keeps the pixels flat ends gave it and gains at most a pixel
// around them.
TEST_F(PixelTest, CurveStaysWithinAPixelOfItsFlatEndedLine)
{
    const int ys[] = {20, 20, 18, 13, 12, 14, 22, 30, 31, 31, 27, 20, 16, 16, 17};
    const QImage round = Paint([&](Canvas& canvas) {
        canvas.SelectPen(kThick);
        canvas.MoveTo(10, ys[0]);
        for (int i = 1; i < int(std::size(ys)); ++i) {
            canvas.LineTo(10 + i, ys[i]);
        }
    });
    QImage flat(round.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        for (int i = 1; i < int(std::size(ys)); ++i) {
            painter.drawLine(QPoint(9 + i, ys[i - 1]), QPoint(10 + i, ys[i]));
        }
    }
    const auto isRed = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               At(image, x, y) == kRed;
    };
    int added = 0;
    for (int y = 0; y < round.height(); ++y) {
        for (int x = 0; x < round.width(); ++x) {
            if (isRed(flat, x, y)) {
                EXPECT_TRUE(isRed(round, x, y)) << "lost " << x << ", " << y;
            } else if (isRed(round, x, y)) {
                ++added;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        near = near || isRed(flat, x + dx, y + dy);
                    }
                }
                EXPECT_TRUE(near) << "stray " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(added, 0);
}

// A reading on the hour: its dot, then the one-pixel hour line over it. The dot shows on
// both sides of the line, and the thin pen that follows the thick one leaves out its end.
TEST_F(PixelTest, ReadingOnTheHourShowsBesideTheHourLine)
{
    const QImage image = Paint([](Canvas& canvas) {
        canvas.SelectPen(kThick);
        canvas.MoveTo(20, 15);
        canvas.LineTo(21, 15);
        canvas.SelectPen({PenStyle::Solid, 1, kBlue});
        canvas.MoveTo(20, 0);
        canvas.LineTo(20, 30);
    });
    ExpectPixels(image, [](int x, int y) {
        if (x == 20) {
            return y < 30 ? kBlue : kWhite;
        }
        return (x == 19 || x == 21) && (y == 14 || y == 15) ? kRed : kWhite;
    });
}

TEST_F(PixelTest, FillSolidRectFillsWidthByHeightFromTheCorner)
{
    const QImage image = Paint([](Canvas& canvas) {
        canvas.SelectPen(kThin);
        canvas.FillSolidRect(3, 4, 5, 2, kGreen);
        canvas.FillSolidRect(20, 20, 0, 5, kRed);
        canvas.FillSolidRect(20, 20, 5, -1, kRed);
        canvas.FillSolidRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX, kRed);
        canvas.FillSolidRect(INT_MIN, 30, INT_MAX, 5, kRed); // ends at x = -1
    });
    ExpectPixels(
        image, [](int x, int y) { return x >= 3 && x <= 7 && y >= 4 && y <= 5 ? kGreen : kWhite; });
}

TEST_F(PixelTest, RectangleBeyondAnyCoordinateFillsThePicture)
{
    const QImage image = Paint([](Canvas& canvas) {
        canvas.SelectPen(kThin);
        canvas.SelectBrush({kBlue});
        canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        canvas.TextOut(INT_MAX, INT_MIN, QStringLiteral("0"));
        canvas.TextOut(-(1 << 30), 0, QStringLiteral("0"));
    });
    ExpectPixels(image, [](int, int) { return kBlue; });
}

struct TextCase
{
    const char* name;
    FontSpec font;
    BkMode mode;
    QString text;
};

class TextPixelTest : public PixelTest, public ::testing::WithParamInterface<TextCase>
{
};

// The text lies within its extent with (x, y) as the cell's top-left corner; an opaque
// background fills the rest of the cell, a transparent one leaves it.
TEST_P(TextPixelTest, DrawsWithinTheCellAtItsTopLeft)
{
    const TextCase& c = GetParam();
    TextExtent extent;
    const QImage image = Paint(
        [&](Canvas& canvas) {
            canvas.SelectFont(c.font);
            canvas.SetBkMode(c.mode);
            canvas.SetBkColor(kBlue);
            canvas.SetTextColor(kRed);
            extent = canvas.GetTextExtent(c.text);
            canvas.TextOut(3, 4, c.text);
        },
        QSize(80, 60));
    ASSERT_GT(extent.cx, 0);
    ASSERT_LE(3 + extent.cx, image.width());
    ASSERT_LE(4 + extent.cy, image.height());
    const QRect cell(3, 4, extent.cx, extent.cy);
    int text = 0;
    int background = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb p = At(image, x, y);
            if (!cell.contains(x, y)) {
                EXPECT_EQ(p, kWhite) << "outside the cell at " << x << ", " << y;
            } else if (p == kRed) {
                ++text;
            } else if (p == kBlue) {
                ++background;
            }
        }
    }
    EXPECT_GT(text, 0);
    if (c.mode == BkMode::Opaque) {
        // Antialiased glyph edges blend red into blue; the cell holds nothing white.
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                EXPECT_FALSE(At(image, x, y) == kWhite) << "unfilled at " << x << ", " << y;
            }
        }
    } else {
        EXPECT_EQ(background, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPixelTest,
    ::testing::Values(TextCase{"graph_opaque", {}, BkMode::Opaque, QStringLiteral("08")},
                      TextCase{
                          "graph_transparent", {}, BkMode::Transparent, QStringLiteral("気温")},
                      TextCase{"message_opaque",
                               {QStringLiteral("ＭＳ Ｐゴシック"), 24},
                               BkMode::Opaque,
                               QStringLiteral("日付")},
                      TextCase{"message_transparent",
                               {QStringLiteral("ＭＳ Ｐゴシック"), 24},
                               BkMode::Transparent,
                               QStringLiteral("日付")}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The graph font draws single pixels, no blended edges, so pictures are exact.
TEST_F(PixelTest, GraphFontDrawsCrispPixels)
{
    const QImage image = Paint([](Canvas& canvas) {
        canvas.SetBkMode(BkMode::Transparent);
        canvas.TextOut(1, 1, QStringLiteral("2018年08月"));
    });
    ExpectPixels(image, [&](int x, int y) {
        const Rgb p = At(image, x, y);
        return p == Rgb{0, 0, 0} ? p : kWhite;
    });
}

// Recorded pictures are only as good as the recording canvas's text widths: they must be the
// graph font's own, or labels would sit elsewhere on screen than in the tests.
TEST_F(PixelTest, GraphFontMeasuresAsTheRecordingCanvasSays)
{
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas screen(painter);
    EXPECT_EQ(QFontInfo(painter.font()).family(), QString::fromLatin1(kGraphFontFamily));
    RecordingCanvas recording;
    for (const QString& text :
         {QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("-10"), QStringLiteral("温"),
          QStringLiteral("1030"), QStringLiteral("2018年08月10日"), QStringLiteral("気温℃")}) {
        const TextExtent got = screen.GetTextExtent(text);
        const TextExtent want = recording.GetTextExtent(text);
        EXPECT_EQ(got.cx, want.cx) << text.toStdString();
        EXPECT_EQ(got.cy, want.cy) << text.toStdString();
    }
}

// The message face's numbers below are IPAPGothic's (Debian's fonts-ipafont-gothic); without
// it fontconfig picks some other face, and they say nothing about the code.
const char* const kNoMessageFace =
    "IPAPGothic is not installed (Debian: fonts-ipafont-gothic); its metrics cannot be checked";

TEST_F(PixelTest, WindowsFaceResolvesToAJapaneseFont)
{
    if (!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")))
        GTEST_SKIP() << kNoMessageFace;
    const QFont font = FontFor({QStringLiteral("ＭＳ Ｐゴシック"), 48});
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
}

// A positive height is the cell height, ascent plus descent, as the Windows font mapper
// takes it; a negative one the character height.
TEST_F(PixelTest, MessageFontCellIsTheHeightAskedFor)
{
    if (!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")))
        GTEST_SKIP() << kNoMessageFace;
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    const QString message = QStringLiteral("データ保存フォルダを選んでください。");
    canvas.SelectFont({QStringLiteral("ＭＳ Ｐゴシック"), 48});
    EXPECT_EQ(canvas.GetTextExtent(message).cy, 48);
    // The face's rounded metrics give no cell of 24: the nearest below it.
    canvas.SelectFont({QStringLiteral("ＭＳ Ｐゴシック"), 24});
    EXPECT_EQ(canvas.GetTextExtent(message).cy, 23);
    canvas.SelectFont({QStringLiteral("ＭＳ Ｐゴシック"), -48});
    EXPECT_EQ(QFontInfo(painter.font()).pixelSize(), 48);
}

// At a device pixel ratio of 2 the picture is the one at 1 with every pixel a 2 by 2 block:
// one-pixel lines one logical pixel wide, curves where they were. Only text is finer.
TEST_F(PixelTest, DoubleRatioIsTheSinglePictureScaledUpButForText)
{
    const QSize size(120, 90);
    QRect textCell;
    const auto draw = [&](Canvas& canvas) {
        canvas.SelectBrush({kBlue});
        canvas.Rectangle(4, 4, 60, 40);
        canvas.FillSolidRect(70, 10, 9, 5, kGreen);
        canvas.SelectPen(kDotted);
        canvas.MoveTo(0, 20);
        canvas.LineTo(119, 20);
        canvas.MoveTo(90, 89);
        canvas.LineTo(90, 0);
        canvas.SelectPen(kThin);
        canvas.MoveTo(5, 80);
        canvas.LineTo(40, 50);
        canvas.LineTo(44, 88);
        canvas.SelectPen(kThick);
        const int ys[] = {60, 58, 55, 55, 49, 42, 44, 61, 70, 71};
        canvas.MoveTo(50, ys[0]);
        for (int i = 1; i < int(std::size(ys)); ++i) {
            canvas.LineTo(50 + i, ys[i]);
        }
        canvas.LineTo(60, ys[9]);
        canvas.MoveTo(80, 66);
        canvas.LineTo(81, 66);
        const TextExtent extent = canvas.GetTextExtent(QStringLiteral("12"));
        textCell = QRect(100, 30, extent.cx, extent.cy);
        canvas.TextOut(textCell.x(), textCell.y(), QStringLiteral("12"));
        canvas.SelectPen(kThick);
        canvas.MoveTo(95, 25);
        canvas.LineTo(118, 50); // over the text
    };
    const auto paint = [&](qreal ratio) {
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(1, 2); // as the view does for its frame
        QPainterCanvas canvas(painter);
        draw(canvas);
        return image;
    };
    const QImage single = paint(1);
    const QImage twice = paint(2);
    const QRect text = textCell.translated(1, 2);
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < twice.height(); ++y) {
        for (int x = 0; x < twice.width(); ++x) {
            if (text.contains(x / 2, y / 2)) {
                continue;
            }
            ++compared;
            if (twice.pixel(x, y) != single.pixel(x / 2, y / 2) && differing++ < 5) {
                ADD_FAILURE() << "device pixel " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, twice.width() * twice.height() * 9 / 10);
    // The text is drawn, and finer than a scaled-up copy of it would be.
    EXPECT_NE(twice.copy(QRect(text.topLeft() * 2, text.size() * 2)),
              single.copy(text).scaled(text.size() * 2));
}

} // namespace
