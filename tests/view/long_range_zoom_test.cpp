#include "long_range_zoom.h"

#include <gtest/gtest.h>

namespace {

// A plot 1540 pixels wide (client right 1600).
constexpr int kClientRight = 1600;
constexpr int kDecade = 4018; // 2016-01-01 to 2026-12-31

struct StepCase
{
    const char* name;
    int dayCount;
    int zoom;
    int direction;
    int want;
};

class StepZoomTest : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(StepZoomTest, Steps)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(StepZoom(c.zoom, c.direction, c.dayCount, kClientRight), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepZoomTest,
    ::testing::Values(
        // A decade shares columns when whole: closer is a pixel a day, and back from it whole.
        StepCase{"decade_in_from_whole", kDecade, kWholeRange, +1, 1},
        StepCase{"decade_in", kDecade, 1, +1, 2},
        StepCase{"decade_in_past_three", kDecade, 4, +1, 6},
        StepCase{"decade_closest_stays", kDecade, 24, +1, 24},
        StepCase{"decade_back", kDecade, 24, -1, 16},
        StepCase{"decade_back_to_whole", kDecade, 1, -1, kWholeRange},
        StepCase{"whole_stays_whole", kDecade, kWholeRange, -1, kWholeRange},
        // A year fits at 4 pixels a day: closer is 6, and back from 6 is the whole range again.
        StepCase{"year_in_from_whole", 365, kWholeRange, +1, 6},
        StepCase{"year_back_to_whole", 365, 6, -1, kWholeRange},
        StepCase{"year_back", 365, 12, -1, 8},
        // Two months fit at 24 pixels a day: nothing is closer.
        StepCase{"two_months_whole_is_closest", 60, kWholeRange, +1, kWholeRange}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(LongRangeZoom, Levels)
{
    EXPECT_TRUE(IsZoomLevel(kWholeRange));
    for (const int step : kZoomSteps)
        EXPECT_TRUE(IsZoomLevel(step));
    for (const int other : {-1, 5, 7, 25, 1000})
        EXPECT_FALSE(IsZoomLevel(other)) << other;
}

TEST(LongRangeZoom, YearLabelsThinOutByOneTwoFiveAndTen)
{
    const int label = 28; // "2016"
    EXPECT_EQ(YearLabelStep(365.0, label), 1);
    EXPECT_EQ(YearLabelStep(30.0, label), 1);
    EXPECT_EQ(YearLabelStep(29.0, label), 2);
    EXPECT_EQ(YearLabelStep(15.2, label), 2);
    EXPECT_EQ(YearLabelStep(14.9, label), 5);
    EXPECT_EQ(YearLabelStep(6.0, label), 5);
    EXPECT_EQ(YearLabelStep(5.9, label), 10);
    EXPECT_EQ(YearLabelStep(2.9, label), 0);
}

} // namespace
