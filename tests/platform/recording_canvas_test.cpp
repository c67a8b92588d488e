/*
 * Drives a RecordingCanvas through selections and drawing calls and compares what it kept with
 * values written out by hand. Selections and colour settings stay in force until replaced, and a
 * text, line or rectangle record holds those in force when it was drawn, so the order of calls
 * decides what a test expects. Each test makes its own canvas and so starts from the defaults.
 */
#include "canvas_printers.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The two pens differ only in style, so a mix-up between them shows through the style alone.
const Pen kFramePen{PenStyle::Solid, 1, {128, 0, 0}};
const Pen kGridPen{PenStyle::Dot, 1, {128, 0, 0}};
const Brush kBandBrush{{255, 200, 200}};

TEST(RecordingCanvasTest, SelectingReturnsThePreviousObjectStartingFromTheDefaults)
{
    RecordingCanvas canvas;
    // Spelling the defaults out catches a changed default, which the comparisons with Pen{} in the
    // next test would follow unnoticed.
    EXPECT_EQ(canvas.SelectPen(kFramePen), (Pen{PenStyle::Solid, 1, {0, 0, 0}}));
    EXPECT_EQ(canvas.SelectBrush(kBandBrush), (Brush{{255, 255, 255}}));
    EXPECT_EQ(canvas.SelectFont({QStringLiteral("ＭＳ Ｐゴシック"), 48}), FontSpec{});
    EXPECT_EQ(canvas.SelectPen(kGridPen), kFramePen);
    EXPECT_EQ(canvas.SelectBrush(Brush{}), kBandBrush);
    EXPECT_EQ(canvas.SelectFont({}), (FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 48}));
    EXPECT_EQ(canvas.SelectedPen(), kGridPen);
    EXPECT_EQ(canvas.CurrentBkMode(), BkMode::Opaque);
    EXPECT_EQ(canvas.CurrentBkColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(canvas.CurrentTextColor(), (Rgb{0, 0, 0}));
}

// Each drawing call carries the pen and brush selected when it was made, and LineTo its start.
TEST(RecordingCanvasTest, RecordsGeometryWithTheObjectsInUse)
{
    RecordingCanvas canvas;
    const Pen oldPen = canvas.SelectPen(kFramePen);
    const Brush oldBrush = canvas.SelectBrush(kBandBrush);
    canvas.Rectangle(0, 8, 500, 208);
    canvas.SelectPen(kGridPen);
    canvas.MoveTo(60, 100);
    canvas.LineTo(500, 100);
    canvas.LineTo(500, 120);
    canvas.SelectPen(oldPen);
    canvas.SelectBrush(oldBrush);
    canvas.Rectangle(60, 180, 1501, 200);

    EXPECT_EQ(canvas.Rectangles(),
              (std::vector<RecordedRect>{{0, 8, 500, 208, kFramePen, kBandBrush},
                                         {60, 180, 1501, 200, Pen{}, Brush{}}}));
    // The second line starts at (500, 100), where the first ended, since LineTo moves the current
    // position.
    EXPECT_EQ(canvas.Lines(),
              (std::vector<RecordedLine>{{QPoint(60, 100), QPoint(500, 100), kGridPen},
                                         {QPoint(500, 100), QPoint(500, 120), kGridPen}}));
    EXPECT_EQ(canvas.CurrentPosition(), QPoint(500, 120));
    EXPECT_EQ(canvas.SelectedPen(), Pen{});
    // Selections count as calls: two selects, a rectangle and a third select take indices 0 to 3,
    // so MoveTo is at 4. The size is asserted first because a shorter list would make that index
    // invalid.
    ASSERT_EQ(canvas.Calls().size(), 10u);
    EXPECT_EQ(canvas.Calls()[4].op, CanvasOp::MoveTo);
    EXPECT_EQ(canvas.CallsOf(CanvasOp::SelectPen).size(), 3u);
}

TEST(RecordingCanvasTest, RecordsTextWithFontColoursAndBackground)
{
    RecordingCanvas canvas;
    canvas.SetBkMode(BkMode::Transparent);
    canvas.TextOut(2, 92, QStringLiteral("-10"));
    canvas.SelectFont({QStringLiteral("ＭＳ Ｐゴシック"), 48});
    canvas.SetTextColor({255, 255, 0});
    canvas.SetBkColor({0, 0, 255});
    canvas.SetBkMode(BkMode::Opaque);
    canvas.TextOut(100, 50, QStringLiteral("日付を選んでください。"));
    canvas.FillSolidRect(60, 180, 288, 20, {255, 255, 128});

    EXPECT_EQ(canvas.Texts(),
              (std::vector<RecordedText>{{QPoint(2, 92), QStringLiteral("-10"), FontSpec{},
                                          Rgb{0, 0, 0}, BkMode::Transparent, Rgb{255, 255, 255}},
                                         {QPoint(100, 50), QStringLiteral("日付を選んでください。"),
                                          FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 48},
                                          Rgb{255, 255, 0}, BkMode::Opaque, Rgb{0, 0, 255}}}));
    const auto fills = canvas.CallsOf(CanvasOp::FillSolidRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::array<int, 4>{60, 180, 288, 20}));
    EXPECT_EQ(fills[0].fillColor, (Rgb{255, 255, 128}));
}

struct ExtentCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int pixelHeight;
    QString text;
    int cx, cy;
};

class RecordingExtentTest : public ::testing::TestWithParam<ExtentCase>
{
};

TEST_P(RecordingExtentTest, MeasuresHalfAndFullWidthCharacters)
{
    const ExtentCase& c = GetParam();
    RecordingCanvas canvas;
    canvas.SelectFont({QStringLiteral("ＭＳ Ｐゴシック"), c.pixelHeight});
    const TextExtent extent = canvas.GetTextExtent(c.text);
    EXPECT_EQ(extent.cx, c.cx);
    EXPECT_EQ(extent.cy, c.cy);
}

// At height 0 a half-width character is 8 wide and a full-width one 16: graph_date gives 8 * 8 + 3
// * 16 = 112. Otherwise the full width is the height without its sign and the half width half of
// that, so negative_height gives 24 + 24 + 48 = 96. INT_MIN has no positive counterpart in int, so
// both results are expected to stop at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingExtentTest,
    ::testing::Values(
        ExtentCase{"graph_digits", 0, QStringLiteral("-10"), 24, 17},
        ExtentCase{"graph_date", 0, QStringLiteral("2018年08月10日"), 112, 17},
        ExtentCase{"graph_empty", 0, QString(), 0, 17},
        ExtentCase{"graph_latin1", 0, QStringLiteral("é°"), 16, 17}, // still below U+0100
        ExtentCase{"graph_surrogate_pair", 0, QStringLiteral("𠮷"), 16,
                   17}, // one character, two units
        ExtentCase{"message", 48, QStringLiteral("日付を選んでください。"), 528, 48},
        ExtentCase{"message_digits", 48, QStringLiteral("60"), 48, 48},
        ExtentCase{"negative_height", -48, QStringLiteral("60日"), 96, 48},
        ExtentCase{"extreme_height", INT_MIN, QStringLiteral("日日"), INT_MAX, INT_MAX}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

} // namespace
