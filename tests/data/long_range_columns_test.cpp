#include "long_range_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A day with `minutes` readings, all quantities from `low` to `high` with mean `mean`; the
// sea level has no value when `seaLevel` is false.
DaySummary Day(int minutes, float low, float high, float mean, bool seaLevel = true)
{
    DaySummary day;
    day.minutes = minutes;
    if (minutes == 0)
        return day;
    const QuantitySummary q{low, high, mean, minutes};
    day.temperature = q;
    day.humidity = q;
    day.pressure = q;
    if (seaLevel)
        day.seaLevelPressure = q;
    return day;
}

const DaySummary kEmpty = Day(0, 0, 0, 0);

struct ColumnCase
{
    const char* name;
    std::vector<DaySummary> days;
    int columnCount;
    // Per column: minutes, low, high, mean (NaN where none).
    std::vector<std::array<double, 4>> want;
};

class ColumnsTest : public ::testing::TestWithParam<ColumnCase>
{
};

TEST_P(ColumnsTest, LowestHighestAndMinuteWeightedMean)
{
    const ColumnCase& c = GetParam();
    const std::vector<DaySummary> columns = SummariseColumns(c.days, c.columnCount);
    ASSERT_EQ(columns.size(), c.want.size());
    const auto same = [](float got, double want) {
        return std::isnan(want) ? std::isnan(got) : got == float(want);
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& [minutes, low, high, mean] = c.want[i];
        EXPECT_EQ(columns[i].minutes, int(minutes)) << "column " << i;
        const QuantitySummary& t = columns[i].temperature;
        EXPECT_TRUE(same(t.min, low)) << "column " << i << " min " << t.min;
        EXPECT_TRUE(same(t.max, high)) << "column " << i << " max " << t.max;
        EXPECT_TRUE(same(t.mean, mean)) << "column " << i << " mean " << t.mean;
    }
}

const double kNone = std::nan("");

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsTest,
    ::testing::Values(
        ColumnCase{"one_day_a_column_is_the_days",
                   {Day(1440, 1.5f, 9.25f, 4.1f), kEmpty, Day(3, -2, 0, -0.3f)},
                   3,
                   {{1440, 1.5, 9.25, 4.1f}, {0, kNone, kNone, kNone}, {3, -2, 0, -0.3f}}},
        // A full day counts 1440 times as much as a day of one reading.
        ColumnCase{"two_days_weighted_by_minutes",
                   {Day(1440, 10, 20, 15), Day(1, -5, 30, 0)},
                   1,
                   {{1441, -5, 30, 15.0 * 1440 / 1441}}},
        // Seven days in three columns: two, two and three days.
        ColumnCase{"uneven_columns_with_a_gap",
                   {Day(100, 1, 2, 1.5f), Day(300, 0, 4, 2), kEmpty, kEmpty, kEmpty,
                    Day(10, 7, 8, 7.5f), kEmpty},
                   3,
                   {{400, 0, 4, (1.5 * 100 + 2.0 * 300) / 400},
                    {0, kNone, kNone, kNone},
                    {10, 7, 8, 7.5f}}},
        ColumnCase{"four_days_a_column",
                   {Day(1440, 3, 5, 4), Day(1440, 2, 6, 4), Day(1440, 1, 7, 4), Day(1440, 0, 8, 4),
                    Day(1440, -1, 9, 4), Day(1440, -2, 10, 4), Day(1440, -3, 11, 4),
                    Day(720, 0, 1, 0.5f)},
                   2,
                   {{4 * 1440, 0, 8, 4}, {3 * 1440 + 720, -3, 11, 3.5}}},
        ColumnCase{"no_days", {}, 2, {{0, kNone, kNone, kNone}, {0, kNone, kNone, kNone}}}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

// A day whose sea level has no value leaves the column's sea-level figures to the other days,
// and a column of such days only has none.
TEST(Columns, SeaLevelWithoutValueIsLeftOut)
{
    const std::vector<DaySummary> days = {Day(60, 1, 2, 1, false), Day(60, 1000, 1010, 1005, false),
                                          Day(30, 990, 995, 992, true)};
    const std::vector<DaySummary> columns = SummariseColumns(days, 2);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].minutes, 60);
    EXPECT_TRUE(std::isnan(columns[0].seaLevelPressure.mean));
    EXPECT_TRUE(std::isnan(columns[0].seaLevelPressure.min));
    EXPECT_EQ(columns[1].seaLevelPressure.min, 990);
    EXPECT_EQ(columns[1].seaLevelPressure.max, 995);
    EXPECT_EQ(columns[1].seaLevelPressure.mean, 992);
    EXPECT_EQ(columns[1].pressure.min, 990);
    EXPECT_EQ(columns[1].pressure.max, 1010);
}

// A quantity that a day's readings have for only some of its minutes (a logger without a
// hygrometer part of the day) weighs that day's mean by those minutes, not by the day's.
TEST(Columns, AMeanIsWeightedByTheMinutesThatHaveTheQuantity)
{
    DaySummary partly = Day(1440, 10, 30, 20);
    partly.humidity = QuantitySummary{40, 40, 40, 60};
    const std::vector<DaySummary> days = {Day(1440, 50, 70, 60), partly};
    const std::vector<DaySummary> columns = SummariseColumns(days, 1);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].humidity.mean, MeanAsFloat(60.0 * 1440 + 40.0 * 60, 1500));
    EXPECT_EQ(columns[0].humidity.minutes, 1500);
    EXPECT_EQ(columns[0].temperature.mean, 40.0f);
}

// Days spread over fewer columns: every column holds k = ⌈days / columns⌉ days or one fewer,
// the columns follow each other without a gap, the last ends with the range, and the column of
// each day is the one that holds it.
struct SpreadCase
{
    int dayCount;
    int columnCount;
};

class Spread : public ::testing::TestWithParam<SpreadCase>
{
};

TEST_P(Spread, ColumnsHoldKOrKMinusOneDaysAndEndWithTheRange)
{
    const auto [dayCount, columnCount] = GetParam();
    const int k = (dayCount + columnCount - 1) / columnCount;
    EXPECT_EQ(SpreadColumnStart(0, dayCount, columnCount), 0);
    EXPECT_EQ(SpreadColumnStart(columnCount, dayCount, columnCount), dayCount);
    std::vector<int> sizes;
    for (int i = 0; i < columnCount; ++i) {
        const int start = SpreadColumnStart(i, dayCount, columnCount);
        const int end = SpreadColumnStart(i + 1, dayCount, columnCount);
        ASSERT_TRUE(end - start == k || end - start == k - 1) << "column " << i;
        for (int day = start; day < end; ++day)
            ASSERT_EQ(SpreadColumnOf(day, dayCount, columnCount), i) << "day " << day;
    }
    // Outside the range: the first and the last column.
    EXPECT_EQ(SpreadColumnOf(-1, dayCount, columnCount), 0);
    EXPECT_EQ(SpreadColumnOf(dayCount, dayCount, columnCount), columnCount - 1);
    EXPECT_EQ(SpreadColumnStart(columnCount + 1, dayCount, columnCount), dayCount);
}

// Ten years in 1440 and 1540 pixels, eight years in 1040, a century in 1540, and a few days.
INSTANTIATE_TEST_SUITE_P(Cases, Spread,
                         ::testing::Values(SpreadCase{3653, 1440}, SpreadCase{4018, 1540},
                                           SpreadCase{2921, 1040}, SpreadCase{36600, 1540},
                                           SpreadCase{7, 3}, SpreadCase{8, 8}, SpreadCase{5, 1}));

} // namespace
