/*
 * Checks the reduction of station pressure to sea level and the loading of one day's readings into
 * per-minute arrays. Most loading tests write small CSV files into a temporary folder, call
 * LoadDaySeries with a date and an altitude, and look minutes up at hour * 60 + minute. A line
 * takes two paths: into its minute's slot, where a later line replaces it, and into the day's
 * extremes, where replaced lines count too. One test calls StoreMinuteSample directly, to bring
 * chosen values straight to the comparisons.
 */
#include "day_series.h"
#include "hand_built_readings.h"
#include "sea_level.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace {

// A DaySeries is about 29 KB: keep it off the stack.
std::unique_ptr<DaySeries> NewDay()
{
    return std::make_unique<DaySeries>();
}

// The flags are 0 or 1, so their sum is the number of minutes with a reading.
int PresentCount(const DaySeries& day)
{
    return std::accumulate(day.present.begin(), day.present.end(), 0);
}

// Maxima start low and minima high, so that a usual first reading replaces both. A day without
// readings keeps a maximum below its minimum, for temperature -40 against 80.
void ExpectResetExtremes(const ReadingExtremes& e)
{
    EXPECT_EQ(e.maxTemperature, -40);
    EXPECT_EQ(e.maxHumidity, 0);
    EXPECT_EQ(e.maxPressure, 0);
    EXPECT_EQ(e.minTemperature, 80);
    EXPECT_EQ(e.minHumidity, 100);
    EXPECT_EQ(e.minPressure, 1300);
    EXPECT_EQ(e.maxSeaLevelPressure, 0);
    EXPECT_EQ(e.minSeaLevelPressure, 1300);
}

TEST(SeaLevel, ReducesByTheBarometricFormula)
{
    EXPECT_EQ(ReduceToSeaLevel(1000, 20, 173), 1020.33075f);
    // Higher and colder stations need more correction.
    EXPECT_GT(ReduceToSeaLevel(1000, 20, 500), ReduceToSeaLevel(1000, 20, 173));
    EXPECT_GT(ReduceToSeaLevel(1000, -10, 173), ReduceToSeaLevel(1000, 20, 173));
}

class SeaLevelAtAltitudeZero : public ::testing::TestWithParam<float>
{
};

TEST_P(SeaLevelAtAltitudeZero, GivesThePressureExactly)
{
    // The comparison is exact: at altitude 0 the correction must leave no rounding error at any of
    // these temperatures.
    for (const float temperature : {-30.0f, 0.0f, 20.0f, 45.5f})
        EXPECT_EQ(ReduceToSeaLevel(GetParam(), temperature, 0), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pressures, SeaLevelAtAltitudeZero,
                         ::testing::Values(0.0f, 990.1f, 1013.25f, 1299.9f, 1e-30f, 3e38f));

TEST(SeaLevel, ResultBeyondFloatIsInfinite)
{
    // The correction at 3000 m raises the pressure, so the largest float leaves the range and must
    // become infinity, not a clamped number.
    EXPECT_EQ(ReduceToSeaLevel(std::numeric_limits<float>::max(), 20, 3000),
              std::numeric_limits<float>::infinity());
}

TEST(DaySeries, LinesOnlyAtMidnightAndLastMinute)
{
    TempFolder folder;
    folder.write("vantrel20180810.csv", "0:00:00,20,50,1000\r\n23:59:00,21,51,1001\r\n");
    auto day = NewDay();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, 173, *day), Loaded);
    EXPECT_EQ(day->present[0], 1);
    EXPECT_EQ(day->present[1439], 1);
    // The 1438 minutes between the two lines stay absent; the load does not fill gaps.
    EXPECT_EQ(PresentCount(*day), 2);
    EXPECT_EQ(day->temperature[1439], 21);
    EXPECT_EQ(day->humidity[1439], 51);
    EXPECT_EQ(day->pressure[1439], 1001);
    EXPECT_EQ(day->seaLevelPressure[1439], ReduceToSeaLevel(1001, 21, 173));
}

TEST(DaySeries, LaterDuplicateWinsInTheSeriesOnly)
{
    TempFolder folder;
    folder.write("vantrel20180810.csv", "10:00:00,20,50,1000\r\n10:00:00,10,40,990\r\n");
    auto day = NewDay();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, 173, *day), Loaded);
    EXPECT_EQ(PresentCount(*day), 1);
    // 10:00 is slot 10 * 60 = 600, and the second line has overwritten all four values there.
    EXPECT_EQ(day->temperature[600], 10);
    EXPECT_EQ(day->humidity[600], 40);
    EXPECT_EQ(day->pressure[600], 990);
    EXPECT_EQ(day->seaLevelPressure[600], ReduceToSeaLevel(990, 10, 173));
    const ReadingExtremes& e = day->extremes;
    EXPECT_EQ(e.maxTemperature, 20);
    EXPECT_EQ(e.minTemperature, 10);
    EXPECT_EQ(e.maxHumidity, 50);
    EXPECT_EQ(e.minHumidity, 40);
    EXPECT_EQ(e.maxPressure, 1000);
    EXPECT_EQ(e.minPressure, 990);
    // Each line is reduced with its own temperature, so the extremes come from the pairs 1000 at
    // 20 and 990 at 10.
    EXPECT_EQ(e.maxSeaLevelPressure, ReduceToSeaLevel(1000, 20, 173));
    EXPECT_EQ(e.minSeaLevelPressure, ReduceToSeaLevel(990, 10, 173));
}

TEST(DaySeries, ResetValuesAreStartingPointsNotBounds)
{
    // Every temperature below -40: the maximum stays at its starting value.
    TempFolder folder;
    folder.write("vantrel20180810.csv", "1:00:00,-45,60,1010\r\n2:00:00,-50,61,1011\r\n");
    auto day = NewDay();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, 0, *day), Loaded);
    const ReadingExtremes& e = day->extremes;
    EXPECT_EQ(e.maxTemperature, -40);
    // The minimum starts at 80 and falls through -45 to -50, so the day's maximum ends above both
    // readings.
    EXPECT_EQ(e.minTemperature, -50);
}

TEST(DaySeries, ValuesNoSensorGivesAreLeftOutNotFolded)
{
    // Pressures above 1300 and humidity outside 0..100 once moved the extremes past their
    // starting values; they are no readings.
    TempFolder folder;
    folder.write("vantrel20180810.csv", "1:00:00,-45,120,1310\r\n2:00:00,-50,-5,1350\r\n");
    auto day = NewDay();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, 0, *day), Loaded);
    const ReadingExtremes& e = day->extremes;
    // The temperatures of the same two lines still count: a bad value drops out alone, not with
    // its line.
    EXPECT_EQ(e.minTemperature, -50);
    EXPECT_EQ(e.maxPressure, 0);
    EXPECT_EQ(e.minPressure, 1300);
    EXPECT_EQ(e.maxHumidity, 0);
    EXPECT_EQ(e.minHumidity, 100);
    // In the order temperature, humidity, pressure: humidity 120 and -5, pressure 1310 and 1350.
    EXPECT_EQ(day->rejectedCounts, (RejectedCounts{0, 2, 2}));
}

TEST(DaySeries, EqualOrUncomparableValueLeavesTheExtreme)
{
    // -0 equals the reset maximum humidity 0 but is told apart by its sign.
    auto day = NewDay();
    day->extremes = ReadingExtremes{};
    StoreMinuteSample(5, 0, 80, -0.0f, 1300, 0, *day);
    // A maximum moves only for a strictly greater value, and -0 > 0 is false, so the positive zero
    // stays.
    EXPECT_FALSE(std::signbit(day->extremes.maxHumidity));
    EXPECT_EQ(day->extremes.minTemperature, 80);
    EXPECT_EQ(day->extremes.maxTemperature, 80);
    EXPECT_EQ(day->extremes.minPressure, 1300);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so no extreme moves, yet the minute 6 * 60 = 360 is marked
    // present.
    StoreMinuteSample(6, 0, nan, nan, nan, 0, *day);
    EXPECT_EQ(day->extremes.maxTemperature, 80);
    EXPECT_EQ(day->extremes.minHumidity, -0.0f);
    EXPECT_EQ(day->extremes.maxPressure, 1300);
    EXPECT_EQ(day->extremes.minSeaLevelPressure, 1300);
    EXPECT_EQ(day->present[360], 1);
}

TEST(DaySeries, AltitudeZeroKeepsThePressure)
{
    TempFolder folder;
    folder.write("vantrel20180810.csv",
                 "8:00:00,20,50,1000.5\r\n9:00:00,25,45,997.3\r\n10:00:00,30,40,1003.1\r\n");
    auto day = NewDay();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, 0, *day), Loaded);
    for (int i : {480, 540, 600})
        EXPECT_EQ(day->seaLevelPressure[i], day->pressure[i]);
    EXPECT_EQ(day->extremes.maxSeaLevelPressure, day->extremes.maxPressure);
    EXPECT_EQ(day->extremes.minSeaLevelPressure, day->extremes.minPressure);
}

TEST(DaySeries, AltitudeReachesTheSeaLevelSeries)
{
    TempFolder folder;
    folder.write("vantrel20180810.csv", "12:00:00,20,50,1000\r\n");
    auto day = NewDay();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, 173, *day), Loaded);
    // The same figure as the direct reduction of 1000 at 20 degrees and 173 m, so the altitude
    // arrives unchanged.
    EXPECT_EQ(day->seaLevelPressure[720], 1020.33075f);
}

TEST(DaySeries, LoadClearsWhatTheLastLoadLeft)
{
    TempFolder folder;
    folder.write("vantrel20180810.csv", "12:00:00,20,50,1000\r\n");
    folder.write("vantrel20180811.csv", "");
    // A folder that bears a day's file name must count as no file.
    std::filesystem::create_directory(folder.path() + "/vantrel20180812.csv");
    auto day = NewDay();
    for (const auto& [dayOfMonth, status] :
         {std::pair{11, EmptyFile}, std::pair{12, NoFile}, std::pair{13, NoFile}}) {
        // Fills the series again in each round; otherwise the later rounds would start empty and
        // could not show that a failed load clears it.
        ASSERT_EQ(LoadDaySeries(folder.path(), 2018, 8, 10, 173, *day), Loaded);
        EXPECT_EQ(LoadDaySeries(folder.path(), 2018, 8, dayOfMonth, 173, *day), status);
        EXPECT_EQ(PresentCount(*day), 0);
        EXPECT_EQ(day->temperature[720], 0);
        EXPECT_EQ(day->seaLevelPressure[720], 0);
        ExpectResetExtremes(day->extremes);
    }
}

} // namespace
