// The tables of 記録... and 年の統計... and of the station's page, made without a widget: this
// program has no application object.

#include "number_text.h"
#include "range_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One value written both ways. The two texts differ only by a plus sign, and only where the
// rounded value is above zero.
struct FixedCase
{
    double value;
    int decimals;
    const char* fixed;
    const char* withSign;
};

class FixedDecimals : public ::testing::TestWithParam<FixedCase>
{
};

TEST_P(FixedDecimals, RoundHalfAwayFromZeroAndNeverWriteMinusZero)
{
    const FixedCase& c = GetParam();
    EXPECT_EQ(FixedText(c.value, c.decimals), QString::fromUtf8(c.fixed));
    EXPECT_EQ(SignedFixedText(c.value, c.decimals), QString::fromUtf8(c.withSign));
}

// 0.25 is exact in binary and so a true half: it becomes 0.3, where rounding to even would give
// 0.2. The sign is settled after rounding, so -0.04 and 0.04 both end as a bare 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedDecimals,
    ::testing::Values(FixedCase{35.2f, 1, "35.2", "+35.2"}, FixedCase{0.25, 1, "0.3", "+0.3"},
                      FixedCase{-0.25, 1, "-0.3", "-0.3"}, FixedCase{-0.04, 1, "0.0", "0.0"},
                      FixedCase{-0.0, 1, "0.0", "0.0"}, FixedCase{0.04, 1, "0.0", "0.0"},
                      FixedCase{-0.004, 2, "0.00", "0.00"},
                      FixedCase{1005, 2, "1005.00", "+1005.00"},
                      FixedCase{20.0 / 3, 2, "6.67", "+6.67"},
                      FixedCase{-28.0 / 3, 2, "-9.33", "-9.33"}));

DaySummary Day(QuantitySummary temperature)
{
    DaySummary d;
    d.minutes = 1440;
    d.temperature = temperature;
    // Lowest, highest, mean: the order of each summary here.
    d.humidity = {40, 60, 50};
    d.pressure = {990, 1000, 995};
    return d; // no sea level: no reading of the day reduced to one
}

// 31 January to 2 February 2018, the 1st without readings; the 2nd's mean just below zero.
LongRange ThreeDays()
{
    return LongRange{MakeDate(2018, 1, 31),
                     3,
                     {Day({-0.04f, 2.0f, 1.0f}), DaySummary{}, Day({-3.25f, 5.25f, -0.04f})}};
}

TEST(RangeTables, RecordsAndMonthsWriteNothingForNoValue)
{
    const LongRange range = ThreeDays();
    const TextTable records = RecordsTable(range, FindLongRangeRecords(range.first, range.days));
    EXPECT_EQ(records.caption, QStringLiteral("2018年01月31日 ～ 2018年02月02日 (3日)"));
    EXPECT_EQ(records.header, (QStringList{"記録", "値", "日付"}));
    ASSERT_EQ(records.rows.size(), 11u);
    // The lowest value is -3.25, a true half that rounds away from zero.
    EXPECT_EQ(records.rows[1], (QStringList{"最低気温", "-3.3 ℃", "2018年02月02日"}));
    EXPECT_EQ(records.rows[6], (QStringList{"最高海面気圧", "", ""}));
    // The mean of -0.04 wins over 1.0 as the lower one, yet is written without its minus sign.
    EXPECT_EQ(records.rows[9], (QStringList{"日平均気温が最も低い日", "0.0 ℃", "2018年02月02日"}));

    const TextTable months = MonthTable(range);
    EXPECT_TRUE(months.caption.isEmpty());
    // Month and number of days, then four columns for each of four quantities, the last being the
    // sea level pressure.
    ASSERT_EQ(months.header.size(), 2 + 4 * 4);
    EXPECT_EQ(months.header.mid(0, 6),
              (QStringList{"月", "日数", "気温 日最高の平均", "気温 日最低の平均", "気温 最高",
                           "気温 最低"}));
    // One row for each calendar month, however short the range is.
    ASSERT_EQ(months.rows.size(), 12u);
    EXPECT_EQ(months.rows[0],
              (QStringList{"1月", "1", "2.0", "0.0", "2.0 (2018年01月31日)", "0.0 (2018年01月31日)",
                           "60.0", "40.0", "60.0 (2018年01月31日)", "40.0 (2018年01月31日)",
                           "1000.0", "990.0", "1000.0 (2018年01月31日)", "990.0 (2018年01月31日)",
                           "", "", "", ""}));
    EXPECT_EQ(months.rows[2], QStringList({"3月", "0"}) + QStringList(16, QString()));

    // The caption is left out, each row ends in a newline, and an empty last cell still keeps the
    // tab before it.
    EXPECT_EQ(TabSeparatedText(TextTable{QStringLiteral("not copied"), {"a", "b"}, {{"1", ""}}}),
              QStringLiteral("a\tb\n1\t\n"));
}

TEST(RangeTables, YearsWithAndWithoutAMean)
{
    const LongRange range = ThreeDays();
    const TextTable years = YearTable(BuildAlmanac(range.first, range.days));
    // (1.00 - 0.04) / 2 = 0.48: the day without readings does not enter the mean.
    EXPECT_EQ(years.caption, QStringLiteral("全年の平均気温 0.48 ℃"));
    ASSERT_EQ(years.header.size(), 8 + 2 * kDayClassCount);
    ASSERT_EQ(years.rows.size(), 1u);
    EXPECT_EQ(years.rows[0].mid(0, 8), (QStringList{"2018", "2", "0.48", "0.00", "5.3",
                                                    "2018年02月02日", "-3.3", "2018年02月02日"}));

    // Two empty days from 31 December reach into 2019, so there are two rows although no day has
    // readings.
    const std::vector<DaySummary> none(2);
    const TextTable empty = YearTable(BuildAlmanac(MakeDate(2018, 12, 31), none));
    EXPECT_EQ(empty.caption, QStringLiteral("全年の平均気温 ---"));
    ASSERT_EQ(empty.rows.size(), 2u);
    // Only the year and the count of 0 are written; a missing value leaves its cell empty, whereas
    // the caption shows dashes.
    EXPECT_EQ(empty.rows[1].mid(0, 8), (QStringList{"2019", "0", "", "", "", "", "", ""}));
}

} // namespace
