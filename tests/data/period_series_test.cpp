/*
 * Checks how single readings are gathered into five-minute bins and into the extremes of a whole
 * period, first by folding samples given by hand and then by loading day files written to a
 * temporary folder. The bins of all days lie in one vector, 288 to a day, so a reading belongs at
 * day index * 288 + (hour * 60 + minute) / 5. Bins and extremes are filled side by side from the
 * same samples. The loading tests write their files first and then load, some of them twice into
 * the same variables to see what a later load replaces or leaves alone.
 */
#include "hand_built_readings.h"
#include "period_series.h"
#include "sea_level.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Compares exactly, without a tolerance. A NaN in one of these figures would make a bin differ
// even from its own copy.
bool SameBin(const PeriodBin& a, const PeriodBin& b)
{
    return a.present == b.present && a.maxHumidity == b.maxHumidity &&
           a.minHumidity == b.minHumidity && a.maxTemperature == b.maxTemperature &&
           a.minTemperature == b.minTemperature && a.maxPressure == b.maxPressure &&
           a.minPressure == b.minPressure && a.seaLevelAtMaxPressure == b.seaLevelAtMaxPressure &&
           a.seaLevelAtMinPressure == b.seaLevelAtMinPressure;
}

// Stricter than asking whether present is false: the figures must hold their starting values too,
// so leftovers from an earlier load are noticed.
bool IsResetBin(const PeriodBin& b)
{
    return SameBin(b, PeriodBin{});
}

bool SameExtremes(const ReadingExtremes& a, const ReadingExtremes& b)
{
    return a.maxTemperature == b.maxTemperature && a.maxHumidity == b.maxHumidity &&
           a.maxPressure == b.maxPressure && a.minTemperature == b.minTemperature &&
           a.minHumidity == b.minHumidity && a.minPressure == b.minPressure &&
           a.maxSeaLevelPressure == b.maxSeaLevelPressure &&
           a.minSeaLevelPressure == b.minSeaLevelPressure;
}

// Adds up the present flags over one day's half-open stretch of the vector; day 2 covers indexes
// 576 to 863. The vector must reach to the end of that day.
int PresentBins(const std::vector<PeriodBin>& bins, int day)
{
    int n = 0;
    for (int i = day * kBinsPerDay; i < (day + 1) * kBinsPerDay; ++i)
        n += bins[std::size_t(i)].present;
    return n;
}

// The bin is counted within its day, not within the whole vector.
struct BinCase
{
    int hour, minute, bin;
};

class PeriodBinning : public ::testing::TestWithParam<BinCase>
{
};

TEST_P(PeriodBinning, SampleFallsIntoItsFiveMinuteBin)
{
    const BinCase& c = GetParam();
    // Day 2 shows that the day offset is applied: 10:00 there belongs at 2 * 288 + 120 = 696. The
    // inner loop goes through all three days, so a sample that marks a second bin fails as well.
    for (int dayIndex : {0, 2}) {
        std::vector<PeriodBin> bins(3 * kBinsPerDay);
        ReadingExtremes extremes;
        FoldPeriodSample(dayIndex, c.hour, c.minute, 20, 50, 1000, 173, extremes, bins);
        for (std::size_t i = 0; i < bins.size(); ++i)
            EXPECT_EQ(bins[i].present, i == std::size_t(dayIndex * kBinsPerDay + c.bin)) << i;
    }
}

// The minutes sit on both sides of a bin's edge: 10:04 is minute 604 and falls into bin 120, 10:05
// is minute 605 and falls into 121. 23:59 has to stay in the day's last bin, 287.
INSTANTIATE_TEST_SUITE_P(Minutes, PeriodBinning,
                         ::testing::Values(BinCase{0, 0, 0}, BinCase{0, 4, 0}, BinCase{10, 0, 120},
                                           BinCase{10, 2, 120}, BinCase{10, 4, 120},
                                           BinCase{10, 5, 121}, BinCase{10, 9, 121},
                                           BinCase{23, 55, 287}, BinCase{23, 59, 287}),
                         [](const ::testing::TestParamInfo<BinCase>& info) {
                             // GoogleTest takes no colon in a test name, hence the h between hour
                             // and minute.
                             return "At" + std::to_string(info.param.hour) + "h" +
                                    std::to_string(info.param.minute);
                         });

TEST(PeriodBin, KeepsTheRangeOfItsSamples)
{
    std::vector<PeriodBin> bins(kBinsPerDay);
    ReadingExtremes extremes;
    // Minutes 600, 602 and 604 all fall into bin 120. The highest and lowest values are spread
    // over the three samples, so no single sample can supply the whole bin.
    FoldPeriodSample(0, 10, 0, 20, 50, 1000, 173, extremes, bins);
    FoldPeriodSample(0, 10, 2, 22, 45, 1001, 173, extremes, bins);
    FoldPeriodSample(0, 10, 4, 21, 55, 999, 173, extremes, bins);
    const PeriodBin& b = bins[120];
    EXPECT_EQ(b.maxTemperature, 22);
    EXPECT_EQ(b.minTemperature, 20);
    EXPECT_EQ(b.maxHumidity, 55);
    EXPECT_EQ(b.minHumidity, 45);
    EXPECT_EQ(b.maxPressure, 1001);
    EXPECT_EQ(b.minPressure, 999);
    EXPECT_EQ(b.seaLevelAtMaxPressure, ReduceToSeaLevel(1001, 22, 173));
    // The lowest pressure came with 21 degrees, which is neither the bin's highest nor its lowest
    // temperature. The sea-level value therefore has to be worked out when the sample is folded;
    // it can't be recovered from the finished bin.
    EXPECT_EQ(b.seaLevelAtMinPressure, ReduceToSeaLevel(999, 21, 173));
}

TEST(PeriodBin, SingleSampleInsideTheResetValues)
{
    std::vector<PeriodBin> bins(kBinsPerDay);
    ReadingExtremes extremes;
    FoldPeriodSample(0, 12, 0, 20, 50, 1000, 173, extremes, bins);
    FoldPeriodSample(0, 13, 0, 20, 105, 1000, 173, extremes, bins);
    const PeriodBin& b = bins[144];
    EXPECT_EQ(b.maxTemperature, b.minTemperature);
    EXPECT_EQ(b.maxHumidity, b.minHumidity);
    EXPECT_EQ(b.maxPressure, b.minPressure);
    // A written-out number instead of a call to ReduceToSeaLevel, so a change in the formula
    // itself shows up here.
    EXPECT_EQ(b.seaLevelAtMaxPressure, 1020.33075f);
    EXPECT_EQ(b.seaLevelAtMinPressure, 1020.33075f);
    EXPECT_EQ(bins[156].maxHumidity, 105);
    // A minimum moves only when a sample is below it, and humidity starts from 100. The sample of
    // 105 raises the maximum but leaves the minimum at 100, so the two differ although the bin has
    // one sample.
    EXPECT_EQ(bins[156].minHumidity, 100);
}

// The sea-level value belongs to the sample that moved the pressure extreme: a later sample
// with the same pressure but another temperature does not replace it.
TEST(PeriodBin, FirstSampleKeepsTheSeaLevelOnEqualPressure)
{
    std::vector<PeriodBin> bins(kBinsPerDay);
    ReadingExtremes extremes;
    FoldPeriodSample(0, 10, 0, 20, 50, 1000, 173, extremes, bins);
    FoldPeriodSample(0, 10, 1, -10, 50, 1000, 173, extremes, bins);
    const float first = ReduceToSeaLevel(1000, 20, 173);
    // Guards the test itself: if both temperatures gave the same sea-level value, the checks below
    // would pass whichever sample was kept.
    ASSERT_NE(first, ReduceToSeaLevel(1000, -10, 173));
    EXPECT_EQ(bins[120].seaLevelAtMaxPressure, first);
    EXPECT_EQ(bins[120].seaLevelAtMinPressure, first);
    EXPECT_EQ(extremes.maxSeaLevelPressure, first);
    EXPECT_EQ(extremes.minSeaLevelPressure, first);
}

// Period extremes of the sea level follow the station pressure, not the sea-level values.
TEST(PeriodExtremes, SeaLevelFollowsTheStationPressureExtremes)
{
    std::vector<PeriodBin> bins(kBinsPerDay);
    ReadingExtremes extremes;
    // The second sample has the lower station pressure but, being much colder, the higher
    // sea-level pressure.
    FoldPeriodSample(0, 1, 0, 30, 50, 1000, 1000, extremes, bins);
    FoldPeriodSample(0, 2, 0, -30, 50, 999, 1000, extremes, bins);
    // Confirms the premise that the two orders disagree. As a result maxSeaLevelPressure ends up
    // below minSeaLevelPressure, so code using these extremes can't rely on the maximum being the
    // larger one.
    ASSERT_GT(ReduceToSeaLevel(999, -30, 1000), ReduceToSeaLevel(1000, 30, 1000));
    EXPECT_EQ(extremes.maxPressure, 1000);
    EXPECT_EQ(extremes.maxSeaLevelPressure, ReduceToSeaLevel(1000, 30, 1000));
    EXPECT_EQ(extremes.minPressure, 999);
    EXPECT_EQ(extremes.minSeaLevelPressure, ReduceToSeaLevel(999, -30, 1000));
}

// GoogleTest builds a new fixture for each test, so the folder and the results start afresh there,
// but they carry over between calls of load within one test.
class PeriodLoad : public ::testing::Test
{
protected:
    // One line per day at a minute of its own, with the day of the month as temperature, so
    // that every bin tells which file it came from.
    void writeDays(Date first, Date last, std::vector<Date> skip = {})
    {
        for (Date d = first; d <= last; d += std::chrono::days{1}) {
            if (std::find(skip.begin(), skip.end(), d) != skip.end())
                continue;
            const DateParts p = SplitDate(d);
            // Noon is minute 720 and so bin 144 of its day, the index the tests below look at.
            folder.writeDay(d, "12:00:00," + std::to_string(p.day) + ",50,1000\r\n");
        }
    }
    // Passes the dates on in the order given; the first may be the later one.
    LoadStatus load(Date first, Date second)
    {
        return LoadPeriodSeries(folder.path(), first, second, 173, bins, extremes, dayCount);
    }

    TempFolder folder;
    std::vector<PeriodBin> bins;
    ReadingExtremes extremes;
    int dayCount = 0;
};

TEST_F(PeriodLoad, SameDateTwiceIsOneDay)
{
    writeDays(MakeDate(2018, 8, 10), MakeDate(2018, 8, 10));
    EXPECT_EQ(load(MakeDate(2018, 8, 10), MakeDate(2018, 8, 10)), Loaded);
    EXPECT_EQ(dayCount, 1);
    ASSERT_EQ(bins.size(), 288u);
    EXPECT_EQ(bins[144].maxTemperature, 10);
}

TEST_F(PeriodLoad, ReversedDatesGiveTheSameBins)
{
    writeDays(MakeDate(2018, 8, 1), MakeDate(2018, 8, 5));
    ASSERT_EQ(load(MakeDate(2018, 8, 1), MakeDate(2018, 8, 5)), Loaded);
    // A copy is needed because the second load writes into the same vector.
    const std::vector<PeriodBin> forward = bins;
    const ReadingExtremes forwardExtremes = extremes;
    ASSERT_EQ(load(MakeDate(2018, 8, 5), MakeDate(2018, 8, 1)), Loaded);
    EXPECT_EQ(dayCount, 5);
    ASSERT_EQ(bins.size(), forward.size());
    for (std::size_t i = 0; i < bins.size(); ++i)
        EXPECT_TRUE(SameBin(bins[i], forward[i])) << i;
    EXPECT_TRUE(SameExtremes(extremes, forwardExtremes));
    // The first bin block still belongs to 1 August, the earlier date, although it was passed
    // second.
    EXPECT_EQ(bins[144].maxTemperature, 1);
    EXPECT_EQ(bins[4 * 288 + 144].maxTemperature, 5);
}

TEST_F(PeriodLoad, SixtyDaysLoadSixtyOneDoNot)
{
    // Writes all 61 files, so that the refusal further down can come only from the length of the
    // period. August's 31 days and 29 of September make the 60 that still load.
    writeDays(MakeDate(2018, 8, 1), MakeDate(2018, 9, 30));
    ASSERT_EQ(load(MakeDate(2018, 8, 1), MakeDate(2018, 9, 29)), Loaded);
    EXPECT_EQ(dayCount, 60);
    ASSERT_EQ(bins.size(), 60u * 288);
    EXPECT_EQ(bins[59 * 288 + 144].maxTemperature, 29);
    EXPECT_EQ(extremes.maxTemperature, 31);

    // A refused load reports the length it was asked for, 61, but leaves the bins and extremes of
    // the previous load as they were.
    const std::vector<PeriodBin> before = bins;
    const ReadingExtremes extremesBefore = extremes;
    EXPECT_EQ(load(MakeDate(2018, 9, 30), MakeDate(2018, 8, 1)), PeriodTooLong);
    EXPECT_EQ(dayCount, 61);
    ASSERT_EQ(bins.size(), before.size());
    for (std::size_t i = 0; i < bins.size(); ++i)
        ASSERT_TRUE(SameBin(bins[i], before[i])) << i;
    EXPECT_TRUE(SameExtremes(extremes, extremesBefore));

    // A period that fits replaces the bins again.
    EXPECT_EQ(load(MakeDate(2018, 9, 30), MakeDate(2018, 9, 30)), Loaded);
    EXPECT_EQ(bins.size(), 288u);
    EXPECT_EQ(bins[144].maxTemperature, 30);
}

TEST_F(PeriodLoad, AcrossAYearEndReadsExactlyItsFourFiles)
{
    writeDays(MakeDate(2018, 12, 29), MakeDate(2019, 1, 3));
    ASSERT_EQ(load(MakeDate(2018, 12, 30), MakeDate(2019, 1, 2)), Loaded);
    EXPECT_EQ(dayCount, 4);
    const float expected[] = {30, 31, 1, 2};
    // With the day of the month as temperature, 30, 31, 1, 2 in this order shows that each file
    // landed in its own day's block across the change of year.
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(PresentBins(bins, d), 1) << d;
        EXPECT_EQ(bins[std::size_t(d * 288 + 144)].maxTemperature, expected[d]) << d;
    }
    // Neither neighbour (29 and 3) was read.
    EXPECT_EQ(extremes.maxTemperature, 31);
    EXPECT_EQ(extremes.minTemperature, 1);
}

TEST_F(PeriodLoad, AcrossALeapDay)
{
    // Stepping over 29 February would give two days instead of three and put 1 March into the
    // second block.
    writeDays(MakeDate(2020, 2, 28), MakeDate(2020, 3, 1));
    ASSERT_EQ(load(MakeDate(2020, 2, 28), MakeDate(2020, 3, 1)), Loaded);
    EXPECT_EQ(dayCount, 3);
    EXPECT_EQ(bins[144].maxTemperature, 28);
    EXPECT_EQ(bins[288 + 144].maxTemperature, 29);
    EXPECT_EQ(bins[2 * 288 + 144].maxTemperature, 1);
}

TEST_F(PeriodLoad, MissingMiddleDayStaysEmpty)
{
    writeDays(MakeDate(2018, 8, 1), MakeDate(2018, 8, 3), {MakeDate(2018, 8, 2)});
    ASSERT_EQ(load(MakeDate(2018, 8, 1), MakeDate(2018, 8, 3)), Loaded);
    EXPECT_EQ(PresentBins(bins, 0), 1);
    EXPECT_EQ(PresentBins(bins, 2), 1);
    // The missing day keeps its block, indexes 288 to 575, so that 3 August stays at day index 2
    // instead of moving up.
    for (int i = 288; i < 2 * 288; ++i)
        EXPECT_TRUE(IsResetBin(bins[std::size_t(i)])) << i;
}

TEST_F(PeriodLoad, NoFileAtAllIsStillLoaded)
{
    // Bins and extremes left by an earlier period must not survive.
    writeDays(MakeDate(2018, 8, 1), MakeDate(2018, 8, 3));
    ASSERT_EQ(load(MakeDate(2018, 8, 1), MakeDate(2018, 8, 3)), Loaded);
    // The second period is as long as the first, so the size of the vector can't reveal stale
    // contents; only the bins and extremes themselves can. The day count follows from the dates,
    // not from the files found.
    EXPECT_EQ(load(MakeDate(2017, 8, 1), MakeDate(2017, 8, 3)), Loaded);
    EXPECT_EQ(dayCount, 3);
    ASSERT_EQ(bins.size(), 3u * 288);
    for (const PeriodBin& b : bins)
        ASSERT_TRUE(IsResetBin(b));
    EXPECT_TRUE(SameExtremes(extremes, ReadingExtremes{}));
}

} // namespace
