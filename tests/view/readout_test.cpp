/*
 * Tests the readout that follows the pointer over the graph, in the order its steps depend on each
 * other. The pointer's x and the scroll position give a minute of a day or a bin of a period, that
 * index gives the lines of text, and the lines are placed in a box and drawn with a hairline.
 * Hand-built readings make the expected texts computable, and a recording canvas keeps what was
 * drawn so that it can be compared.
 */
#include "hand_built_readings.h"
#include "readout.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// ---- the dew point ----

struct DewCase
{
    double temperature;
    double humidity;
    double expected; // from Buck's (1981) saturation pressure over water, solved numerically
};

class DewPointTable : public ::testing::TestWithParam<DewCase>
{
};

TEST_P(DewPointTable, AgreesWithAnIndependentFormula)
{
    const DewCase c = GetParam();
    const std::optional<double> dewPoint = DewPoint(c.temperature, c.humidity);
    // Stops the case here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(dewPoint.has_value());
    // The tolerance leaves room for the small differences between two approximations of the
    // saturation pressure.
    EXPECT_NEAR(*dewPoint, c.expected, 0.1);
}

// At 100 % the dew point has to be the temperature itself, below it always lower.
INSTANTIATE_TEST_SUITE_P(Cases, DewPointTable,
                         ::testing::Values(DewCase{20, 50, 9.271}, DewCase{30, 80, 26.169},
                                           DewCase{0, 100, 0.0}, DewCase{25, 100, 25.0},
                                           DewCase{-10, 60, -16.294}, DewCase{35, 20, 8.705},
                                           DewCase{10, 5, -28.013}));

// Air without water vapour has no temperature at which it saturates, so the result is empty
// instead of an infinite or NaN number that would reach the text.
TEST(DewPoint, NoneWithoutWaterOrWithoutANumber)
{
    EXPECT_FALSE(DewPoint(20, 0).has_value());
    EXPECT_FALSE(DewPoint(20, -3).has_value());
    EXPECT_FALSE(DewPoint(std::numeric_limits<double>::quiet_NaN(), 50).has_value());
    EXPECT_FALSE(DewPoint(20, std::numeric_limits<double>::infinity()).has_value());
}

// ---- what lies under the pointer ----

struct SlotCase
{
    int x;
    int scrollPos;
    std::optional<int> minute;
    std::optional<int> bin; // of a two-day period
};

class SlotUnderX : public ::testing::TestWithParam<SlotCase>
{
};

// The same x is read both ways because scrollPos counts hours when a day is shown and days when a
// period is.
TEST_P(SlotUnderX, FollowsTheScroll)
{
    const SlotCase c = GetParam();
    EXPECT_EQ(MinuteUnderX(c.x, c.scrollPos), c.minute);
    EXPECT_EQ(BinUnderX(c.x, c.scrollPos, 2 * kBinsPerDay), c.bin);
}

// The minute is x - 60 + 60 * scrollPos: x 779 at 12 gives 719 + 720 = 1439, and x 780 is past the
// end. A bin shifts by 288 per day instead, so x 61 at 1 gives 289. In the last case adding the
// shift to x would overflow an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotUnderX,
    ::testing::Values(SlotCase{60, 0, {}, {}},     // the axis line belongs to the margin
                      SlotCase{61, 0, 1, 1},       // one pixel per minute, per bin
                      SlotCase{61, 12, 721, {}},   // a period scrolled past its last day
                      SlotCase{779, 12, 1439, {}}, // the day's last minute
                      SlotCase{780, 12, {}, {}},   // beyond the end of the day
                      SlotCase{61, 1, 61, 289},    // one hour, one day later
                      SlotCase{635, 1, 635, {}},   // past the loaded bins
                      SlotCase{635, 0, 575, 575},  // the period's last bin
                      SlotCase{-5, 0, {}, {}},
                      SlotCase{std::numeric_limits<int>::max(), 12, {}, {}}));

// The plot runs from x 61 to the last column and from y 0 to 559, as the bottom 40 rows of the 600
// are not part of it.
TEST(OverPlot, RightOfTheMarginAndAboveTheTimeAxis)
{
    EXPECT_TRUE(OverPlot(61, 0, 900, 600));
    EXPECT_TRUE(OverPlot(899, 559, 900, 600));
    EXPECT_FALSE(OverPlot(60, 100, 900, 600));
    EXPECT_FALSE(OverPlot(900, 100, 900, 600));
    EXPECT_FALSE(OverPlot(200, 560, 900, 600)); // the hour labels and the title box
    EXPECT_FALSE(OverPlot(200, -1, 900, 600));
}

// ---- the box's text ----

TEST(DayReadout, ValuesOfTheMinuteAndAGap)
{
    // Zeroed, so every minute not stored below counts as a gap and not as a reading of 0.
    DaySeries day{};
    // Hour, minute, temperature, humidity, pressure, then the altitude in metres. Here 173 m
    // raises 995.3 hPa to 1015.3 at sea level; at altitude 0 below, the two pressures are equal.
    StoreMinuteSample(12, 34, 23.4f, 61.0f, 995.3f, 173, day);
    StoreMinuteSample(0, 0, -3.46f, 100.0f, 1002.0f, 0, day);

    EXPECT_EQ(DayReadoutLines(day, 12 * 60 + 34),
              (QStringList{"12:34", "温度 23.4 ℃", "湿度 61.0 %", "気圧 995.3 hPa",
                           "海面気圧 1015.3 hPa", "露点 15.4 ℃"}));
    EXPECT_EQ(DayReadoutLines(day, 0),
              (QStringList{"00:00", "温度 -3.5 ℃", "湿度 100.0 %", "気圧 1002.0 hPa",
                           "海面気圧 1002.0 hPa", "露点 -3.5 ℃"}));
    // The minute right after a stored one is still a gap: nothing is carried over or interpolated.
    EXPECT_EQ(DayReadoutLines(day, 12 * 60 + 35), (QStringList{"12:35", "データなし"}));
    EXPECT_EQ(DayReadoutLines(day, 1439), (QStringList{"23:59", "データなし"}));
}

TEST(DayReadout, NoNegativeZeroAndNoDewPointInDryAir)
{
    DaySeries day{};
    // Humidity 0 is a real reading, not a missing one, but it allows no dew point.
    StoreMinuteSample(6, 0, -0.04f, 0.0f, 1000.0f, 0, day);
    const QStringList lines = DayReadoutLines(day, 360);
    EXPECT_EQ(lines[1], QStringLiteral("温度 0.0 ℃"));
    EXPECT_EQ(lines[5], QStringLiteral("露点 ---"));
}

TEST(PeriodReadout, RangeOfTheBinOnItsDayAndAGap)
{
    std::vector<PeriodBin> bins(2 * kBinsPerDay);
    ReadingExtremes extremes;
    // Day 1 (2018-08-31), 12:30 to 12:34, two readings.
    FoldPeriodSample(1, 12, 31, 21.3f, 61.0f, 995.3f, 0, extremes, bins);
    // Minutes 31 and 34 fall into the same five-minute bin, which keeps the lowest and highest of
    // each quantity.
    FoldPeriodSample(1, 12, 34, 23.4f, 55.0f, 995.1f, 0, extremes, bins);
    // 288 + 144 + 6 = 438: one whole day, twelve hours of twelve bins, then six bins up to 12:30.
    const int bin = kBinsPerDay + 12 * 12 + 6;

    // The date passed is that of bin 0; bin 438 lies one whole day later, hence the 31st.
    EXPECT_EQ(PeriodReadoutLines(MakeDate(2018, 8, 30), bins, bin),
              (QStringList{"2018年08月31日 12:30–12:34", "温度 21.3～23.4 ℃", "湿度 55.0～61.0 %",
                           "気圧 995.1～995.3 hPa", "海面気圧 995.1～995.3 hPa"}));
    // The last bin of the first day must still carry the first day's date.
    EXPECT_EQ(PeriodReadoutLines(MakeDate(2018, 8, 30), bins, kBinsPerDay - 1),
              (QStringList{"2018年08月30日 23:55–23:59", "データなし"}));
}

// A reading that lacks a quantity (NaN, as the loads keep an empty field) says so for that
// quantity alone; the sea level needs the pressure and the dew point the humidity.
TEST(Readout, AMissingQuantityHasNoData)
{
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    DaySeries day{};
    // Without a pressure the sea level is missing too, although the altitude is known; the dew
    // point needs neither.
    StoreMinuteSample(9, 0, 21.5f, 45.0f, kNone, 173, day);
    StoreMinuteSample(9, 1, 21.5f, kNone, 1003.0f, 0, day);
    EXPECT_EQ(DayReadoutLines(day, 9 * 60),
              (QStringList{"09:00", "温度 21.5 ℃", "湿度 45.0 %", "気圧 データなし",
                           "海面気圧 データなし", "露点 9.1 ℃"}));
    EXPECT_EQ(DayReadoutLines(day, 9 * 60 + 1),
              (QStringList{"09:01", "温度 21.5 ℃", "湿度 データなし", "気圧 1003.0 hPa",
                           "海面気圧 1003.0 hPa", "露点 ---"}));

    std::vector<PeriodBin> bins(kBinsPerDay);
    PeriodBin& bin = bins[12 * 12];
    // The pairs hold the highest value before the lowest, humidity first and sea level last. The
    // sea level pair lacks only its highest value, and that is enough for the whole line to say
    // there is no data.
    bin = {1, kNone, kNone, 23.4f, 21.3f, 995.3f, 995.1f, kNone, 1014.0f};
    EXPECT_EQ(PeriodReadoutLines(MakeDate(2018, 8, 30), bins, 12 * 12),
              (QStringList{"2018年08月30日 12:00–12:04", "温度 21.3～23.4 ℃", "湿度 データなし",
                           "気圧 995.1～995.3 hPa", "海面気圧 データなし"}));
}

TEST(DayReadout, AValueNoSensorCanGiveIsNamedAtItsMinute)
{
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    DaySeries day{};
    // 9:00 kept its humidity and pressure; every value of 9:01 was left out.
    StoreMinuteSample(9, 0, kNone, 45.0f, 1003.0f, 0, day);
    // The bits for a minute say which of its values were rejected, so that the text can tell those
    // from values never recorded.
    day.rejected[9 * 60] = kRejectedTemperature;
    // No sample is stored for 9:01; the bits alone turn the gap into a list of rejected values.
    day.rejected[9 * 60 + 1] = kRejectedTemperature | kRejectedHumidity | kRejectedPressure;
    // The sea level needs the temperature as well, so it has no data here although the pressure is
    // good. In the next minute the pressure itself was rejected, and the sea level line says so.
    EXPECT_EQ(DayReadoutLines(day, 9 * 60),
              (QStringList{"09:00", "温度 異常値", "湿度 45.0 %", "気圧 1003.0 hPa",
                           "海面気圧 データなし", "露点 ---"}));
    EXPECT_EQ(DayReadoutLines(day, 9 * 60 + 1),
              (QStringList{"09:01", "温度 異常値", "湿度 異常値", "気圧 異常値", "海面気圧 異常値",
                           "露点 ---"}));
}

// ---- placing and drawing ----

struct BoxCase
{
    const char* name;
    int x, y;
    // Left, top, right, bottom.
    ReadoutBox expected; // of a 100 by 50 box in a 900 by 600 client area
};

class BoxPlacement : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(BoxPlacement, StaysInsideTheClientArea)
{
    const BoxCase c = GetParam();
    EXPECT_EQ(PlaceReadoutBox(c.x, c.y, 100, 50, 900, 600), c.expected);
}

// The box sits 14 pixels right of and below the pointer. If it would pass the right edge, as 800 +
// 14 + 100 = 914 does, it flips to the other side: 800 - 14 - 100 = 686. At the bottom it only
// slides up until it ends at 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxPlacement,
    ::testing::Values(BoxCase{"BelowRight", 200, 100, {214, 114, 314, 164}},
                      BoxCase{"LeftNearTheRightEdge", 800, 100, {686, 114, 786, 164}},
                      BoxCase{"UpNearTheBottom", 200, 550, {214, 550, 314, 600}},
                      BoxCase{"BothAtTheCorner", 850, 559, {736, 550, 836, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawReadout, HairlineAcrossTheBandsAndTheLinesInABox)
{
    RecordingCanvas dc;
    const QStringList lines{"12:34", "温度 23.4 ℃"};
    DrawReadout(dc, 300, 120, lines, 900, 600);

    const Pen red{PenStyle::Solid, 1, kReadoutLineColor};
    ASSERT_EQ(dc.Lines().size(), 1u);
    // The hairline ends at 560, where the plot does, and so stays out of the strip below it.
    EXPECT_EQ(dc.Lines()[0], (RecordedLine{QPoint(300, 0), QPoint(300, 560), red}));

    ASSERT_EQ(dc.Rectangles().size(), 1u);
    const RecordedRect box = dc.Rectangles()[0];
    EXPECT_EQ(box.brush, Brush{kReadoutBoxColor});
    // 300 + 14, and 120 + 14 for the top: the same offset as in the placement cases, as there is
    // room on both sides.
    EXPECT_EQ(box.left, 314);
    EXPECT_EQ(box.top, 134);

    const std::vector<RecordedText> texts = dc.Texts();
    // The loop below indexes both texts, so the count has to hold before it runs.
    ASSERT_EQ(texts.size(), 2u);
    int top = box.top;
    for (int i = 0; i < 2; ++i) {
        const RecordedText& text = texts[std::size_t(i)];
        EXPECT_EQ(text.text, lines[i]);
        EXPECT_GT(text.topLeft.y(), top);
        // Each line must start below the previous one, the first below the box's top edge.
        top = text.topLeft.y();
        const TextExtent extent = dc.GetTextExtent(text.text);
        EXPECT_GT(text.topLeft.x(), box.left);
        // The extent comes from the same canvas, so the check holds for whatever text size it
        // reports.
        EXPECT_LT(text.topLeft.x() + extent.cx, box.right);
        EXPECT_LT(text.topLeft.y() + extent.cy, box.bottom);
    }
    // What the picture had selected is selected again.
    EXPECT_EQ(dc.SelectedPen(), Pen{});
    // A pen, brush or font left selected would change whatever is drawn on the canvas next.
    EXPECT_EQ(dc.SelectedBrush(), Brush{});
    EXPECT_EQ(dc.SelectedFont(), FontSpec{});
}

} // namespace
