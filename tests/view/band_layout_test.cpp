/*
 * Checks the arithmetic behind the graphs: how a range of readings becomes axis bounds, how a
 * value on such an axis becomes a pixel row, which values are labelled, and where the bands begin
 * and end. A BandAxis is written as low value, high value, bottom row and top row; rows grow
 * downwards, so the bottom row is normally the larger number. No widget or canvas takes part,
 * which lets the cases feed in NaN, infinities and the limits of int directly.
 */
#include "band_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <cmath>
#include <limits>

namespace {

struct AxisCase
{
    float value;
    int low;
    int high;
};

class AxisBounds : public ::testing::TestWithParam<AxisCase>
{
};

// Each value gets the multiples of five around it. A value that is itself a multiple gets a whole
// step on the side away from zero, so 15 gives 15 to 20 but -10 gives -15 to -10.
TEST_P(AxisBounds, RoundToMultiplesOfFive)
{
    EXPECT_EQ(AxisLow(GetParam().value), GetParam().low);
    EXPECT_EQ(AxisHigh(GetParam().value), GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(Values, AxisBounds,
                         ::testing::Values(AxisCase{12.3f, 10, 15}, AxisCase{15, 15, 20},
                                           AxisCase{0, 0, 5}, AxisCase{-3, -5, 0},
                                           AxisCase{-10, -15, -10}, AxisCase{27.9f, 25, 30},
                                           AxisCase{25, 25, 30}));

TEST(AxisBounds, ValuesBeyondAnyAxisAreClampedAndNanIsEmpty)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(AxisHigh(inf), kAxisLimit);
    EXPECT_EQ(AxisLow(-inf), -kAxisLimit);
    EXPECT_EQ(AxisHigh(1e30f), kAxisLimit);
    EXPECT_EQ(AxisLow(-1e30f), -kAxisLimit);
    // For NaN the low bound comes out above the high one, which is how an axis without readings is
    // told apart.
    EXPECT_GT(AxisLow(std::nanf("")), AxisHigh(std::nanf("")));
}

// The span of 20 units covers 182 rows, so 20 lies 91 rows above the bottom: 190 - 91 = 99.
TEST(ValueToY, MapsLowToBottomAndHighToTop)
{
    const BandAxis axis{10, 30, 190, 8};
    EXPECT_EQ(ValueToY(axis, 10), 190);
    EXPECT_EQ(ValueToY(axis, 20), 99);
    EXPECT_EQ(ValueToY(axis, 30), 8);
}

TEST(ValueToY, NeverLeavesThePixelRangeWhateverTheValue)
{
    const BandAxis axis{10, 30, 190, 8};
    EXPECT_EQ(ValueToY(axis, 1e300), -kPixelLimit);
    EXPECT_EQ(ValueToY(axis, -1e300), kPixelLimit);
    EXPECT_EQ(ValueToY(axis, std::nan("")), kPixelLimit);
    // An axis whose low equals its high has no span to divide by; the value goes to the bottom
    // row.
    EXPECT_EQ(ValueToY(BandAxis{5, 5, 190, 8}, 5), 190);
}

TEST(PressureAxis, BothModesSpanMeasuredLowToSeaLevelHigh)
{
    ReadingExtremes e;
    e.minPressure = 1003.2f;
    e.maxPressure = 1010;
    e.minSeaLevelPressure = 1015;
    e.maxSeaLevelPressure = 1021.6f;
    float lo = 0, hi = 0;
    // Mode 2 draws both curves on one axis, so it takes its low from the measured pressure and its
    // high from the sea-level one: 1003.2 and 1021.6 round out to 1000 and 1025.
    ASSERT_TRUE(PressureBounds(e, 2, lo, hi));
    const BandAxis axis = MakeBandAxis(ViewRect{0, 302, 900, 560}, lo, hi, 16);
    EXPECT_EQ(axis.low, 1000);
    EXPECT_EQ(axis.high, 1025);
    ASSERT_TRUE(PressureBounds(e, 0, lo, hi));
    EXPECT_EQ(lo, 1003.2f);
    EXPECT_EQ(hi, 1010.0f);
    ASSERT_TRUE(PressureBounds(e, 1, lo, hi));
    EXPECT_EQ(lo, 1015.0f);
    EXPECT_EQ(hi, 1021.6f);
    // A mode that is none of the three yields no bounds, and the caller learns it from the result.
    EXPECT_FALSE(PressureBounds(e, 7, lo, hi));
}

// A whole text height is kept free below the axis and half of one above it; 15 / 2 is cut to 7.
TEST(BandAxis, RowsComeFromTheBandAndTheTextHeight)
{
    const BandAxis axis = MakeBandAxis(ViewRect{0, 201, 900, 301}, 40, 60, 15);
    EXPECT_EQ(axis.bottomY, 301 - 15);
    EXPECT_EQ(axis.topY, 201 + 7);
}

TEST(BandAxis, GridOnlyForNonEmptyBoundedSpans)
{
    EXPECT_TRUE(HasGrid(BandAxis{-5, 10, 100, 0}));
    EXPECT_FALSE(HasGrid(BandAxis{80, -40, 100, 0})); // no reading: reset extremes
    // An axis clamped at both limits is bounded by no real reading, and a line per unit would be
    // far too many.
    EXPECT_FALSE(HasGrid(BandAxis{-kAxisLimit, kAxisLimit, 100, 0}));
}

struct LabelCase
{
    const char* what;
    BandAxis axis;
    int textHeight;
    int step;
    std::vector<int> labels;
};

// The expected step is the smallest of 5, 10, 20 and 50 whose labels do not touch. For the
// pressure case 160 units share 144 rows: 10 units are 9 rows, too few for a text of 12, while 20
// units are 18.
class AxisLabels : public ::testing::TestWithParam<LabelCase>
{
};

// Labels stand at least a text height apart, on round values, and an axis always has one.
TEST_P(AxisLabels, StandApartOnRoundValues)
{
    const LabelCase& c = GetParam();
    const int step = AxisLabelStep(c.axis, c.textHeight);
    EXPECT_EQ(step, c.step) << c.what;
    std::vector<int> labels;
    for (int v = c.axis.low; v <= c.axis.high; ++v)
        if (v % 5 == 0 && IsAxisLabel(c.axis, step, v))
            labels.push_back(v);
    EXPECT_EQ(labels, c.labels) << c.what;
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_GE(ValueToY(c.axis, labels[i - 1]) - ValueToY(c.axis, labels[i]), c.textHeight)
            << c.what << " " << labels[i];
}

INSTANTIATE_TEST_SUITE_P(
    Axes, AxisLabels,
    ::testing::Values(
        // 20 units over 80 pixels: every multiple of 5 fits, as the band always had them.
        LabelCase{"fits", BandAxis{40, 60, 100, 20}, 12, 5, {40, 45, 50, 55, 60}},
        // Exactly a text height apart still fits.
        LabelCase{"just fits", BandAxis{0, 20, 48, 0}, 12, 5, {0, 5, 10, 15, 20}},
        // Humidity 40 to 95 in an 85-pixel band: 5 units are 7 pixels.
        LabelCase{"humidity", BandAxis{40, 95, 78, 6}, 12, 10, {40, 50, 60, 70, 80, 90}},
        LabelCase{"pressure",
                  BandAxis{860, 1020, 150, 6},
                  12,
                  20,
                  {860, 880, 900, 920, 940, 960, 980, 1000, 1020}},
        LabelCase{"below zero", BandAxis{-40, 10, 30, 0}, 12, 20, {-40, -20, 0}},
        // No multiple of the step within the axis: its lowest value is labelled alone.
        LabelCase{"too short", BandAxis{55, 95, 10, 0}, 12, 50, {55}},
        LabelCase{"one value", BandAxis{50, 50, 100, 0}, 12, 5, {50}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) {
        // A test name may not contain a space, so the description is joined with underscores.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(BandRects, DefaultHeightsStackWithOnePixelGaps)
{
    ViewRect t, h, p;
    InitialBandRects(200, 100, 100, t, h, p);
    EXPECT_EQ(t, (ViewRect{0, 0, 0, 200}));
    EXPECT_EQ(h, (ViewRect{0, 201, 0, 301}));
    EXPECT_EQ(p, (ViewRect{0, 302, 0, 402}));
}

// The heights add up from band to band, so extreme ones must be clamped rather than overflow int.
TEST(BandRects, AnyStoredHeightStaysWithinThePixelRange)
{
    ViewRect t, h, p;
    InitialBandRects(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                     std::numeric_limits<int>::min(), t, h, p);
    EXPECT_EQ(t.bottom, kPixelLimit);
    EXPECT_EQ(h.top, kPixelLimit);
    EXPECT_EQ(p.bottom, -kPixelLimit);
}

// The graph starts at column 60 with one column a minute. From hour 12 on, 720 minutes remain: 60
// + 720 = 780. A narrower window sets the edge instead.
TEST(BandFit, DayRightEdge)
{
    EXPECT_EQ(DayBandRight(0, 900), 900);
    EXPECT_EQ(DayBandRight(0, 2000), 1500);
    EXPECT_EQ(DayBandRight(12, 2000), 780);
}

// In a period a day takes 288 columns, so five days scrolled by two end at 60 + 3 * 288 = 924.
TEST(BandFit, PeriodRightEdge)
{
    EXPECT_EQ(PeriodBandRight(1, 0, 2000), 348);
    EXPECT_EQ(PeriodBandRight(5, 2, 1500), 924);
    EXPECT_EQ(PeriodBandRight(60, 0, 1920), 1920);
}

} // namespace
