/*
 * Pins, character for character, the text that readings are turned into. The first tests cover
 * single floats as JSON, as CSV and with two decimals, including infinities, NaN and negative
 * zero. The later ones fill a day or a run of period bins in memory, one sample at a time, and
 * compare the whole stats JSON and CSV built from them. Key order, column order and line ends are
 * therefore part of what is checked.
 */
#include "hand_built_readings.h"
#include "readings_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

namespace {

struct NumberCase
{
    float value;
    const char* json;
};

class JsonNumberText : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(JsonNumberText, ShortestTextThatReadsBackOrNull)
{
    EXPECT_EQ(JsonNumber(GetParam().value), GetParam().json);
}

// Cases are named by index because gtest allows only letters, digits and underscores in these
// names, which texts such as "-40" or "26.4" break. 1e-45f shows the shortest text at work: the
// float nearest to it is about 1.4e-45, yet one digit is enough to read it back.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonNumberText,
    ::testing::Values(NumberCase{20, "20"}, NumberCase{-40, "-40"}, NumberCase{1300, "1300"},
                      NumberCase{26.4f, "26.4"}, NumberCase{6.3f, "6.3"},
                      NumberCase{1020.33075f, "1020.33075"}, NumberCase{-0.0f, "-0"},
                      NumberCase{FLT_MAX, "3.4028235e+38"}, NumberCase{1e-45f, "1e-45"},
                      NumberCase{std::numeric_limits<float>::infinity(), "null"},
                      NumberCase{-std::numeric_limits<float>::infinity(), "null"},
                      NumberCase{std::numeric_limits<float>::quiet_NaN(), "null"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::to_string(info.index); });

TEST(NumberText, ReadsBackToTheSameFloat)
{
    std::mt19937 bits(20180810);
    for (int i = 0; i < 20000; ++i) {
        // Raw bit patterns spread the samples over both signs and the whole exponent range,
        // subnormals included. The fixed seed repeats the same sequence on each run.
        const std::uint32_t raw = bits();
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // NaN never equals itself and JSON writes infinities as null, so neither could pass the
        // round trip.
        if (!std::isfinite(value))
            continue;
        const std::string text = JsonNumber(value);
        // from_chars leaves its target untouched when it fails, so an unreadable text shows up as
        // 0 against a nonzero value.
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
        EXPECT_EQ(CsvNumber(value), text);
    }
}

TEST(NumberText, CsvSpellsNonFiniteValues)
{
    EXPECT_EQ(CsvNumber(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(CsvNumber(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(NumberText, TwoDecimalsAndTheSignOfZero)
{
    const struct
    {
        float value;
        const char* twoDecimals;
        const char* withoutNegativeZero;
    } cases[] = {
        {2.25f, "2.25", "2.25"},
        {1005.0f, "1005.00", "1005.00"},
        {-0.004f, "-0.00", "0.00"},
        {-0.0f, "-0.00", "0.00"},
        {-0.006f, "-0.01", "-0.01"},
        {-10.5f, "-10.50", "-10.50"},
        {-std::numeric_limits<float>::infinity(), "-inf", "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwoDecimals(c.value), c.twoDecimals) << c.value;
        // The sign is dropped from the finished text, after rounding: -0.004 becomes "-0.00" and
        // then "0.00", while -0.006 rounds to "-0.01" and keeps its minus.
        EXPECT_EQ(WithoutNegativeZero(TwoDecimals(c.value)), c.withoutNegativeZero) << c.value;
    }
    EXPECT_EQ(WithoutNegativeZero(CsvNumber(-0.0f)), "0");
    EXPECT_EQ(WithoutNegativeZero(CsvNumber(-1e-45f)), "-1e-45");
    // A minus sign goes only when the text is a zero; "-nan" has no digits at all and stays as it
    // is.
    EXPECT_EQ(WithoutNegativeZero(CsvNumber(-std::numeric_limits<float>::quiet_NaN())), "-nan");
}

std::unique_ptr<DaySeries> TwoMinuteDay()
{
    auto day = std::make_unique<DaySeries>();
    day->extremes = ReadingExtremes{};
    day->present.fill(0);
    // The samples sit on the first and last minute of the day, so both ends of the arrays are
    // used. The 0 before the day leaves sea-level pressure equal to the measured one, which keeps
    // the expected numbers plain.
    StoreMinuteSample(0, 0, 20, 50, 1000, 0, *day);
    StoreMinuteSample(23, 59, 21.5f, 45, 1001, 0, *day);
    return day;
}

TEST(DayReport, StatsKeysInTheirOrder)
{
    // Each extreme is sought on its own: the highest temperature comes from 23:59, the highest
    // humidity from 00:00.
    EXPECT_EQ(DayStatsJson(Loaded, *TwoMinuteDay()),
              "{\"mode\":\"day\",\"status\":\"Loaded\",\"presentMinutes\":2,\"extremes\":{"
              "\"maxTemperature\":21.5,\"maxHumidity\":50,\"maxPressure\":1001,"
              "\"minTemperature\":20,\"minHumidity\":45,\"minPressure\":1000,"
              "\"maxSeaLevelPressure\":1001,\"minSeaLevelPressure\":1000}}\n");
}

TEST(DayReport, CsvRowsOfPresentMinutes)
{
    EXPECT_EQ(DayCsv(*TwoMinuteDay()), "time,temperature,humidity,pressure,sea_level_pressure\n"
                                       "00:00,20,50,1000,1000\n"
                                       "23:59,21.5,45,1001,1001\n");
}

TEST(PeriodReport, TooLongCarriesOnlyItsLength)
{
    EXPECT_EQ(PeriodStatsJson(PeriodTooLong, 61, {}, ReadingExtremes{}),
              "{\"mode\":\"period\",\"status\":\"PeriodTooLong\",\"dayCount\":61}\n");
}

// The extremes' starting values are no readings: a load without any reading has no extremes.
TEST(StatsWithoutReadings, EveryExtremeIsNull)
{
    const std::string none = "\"extremes\":{\"maxTemperature\":null,\"maxHumidity\":null,"
                             "\"maxPressure\":null,\"minTemperature\":null,\"minHumidity\":null,"
                             "\"minPressure\":null,\"maxSeaLevelPressure\":null,"
                             "\"minSeaLevelPressure\":null}";
    // These two statuses still write a count and all the extremes, unlike PeriodTooLong, which
    // stops after the day count.
    auto empty = std::make_unique<DaySeries>();
    empty->extremes = ReadingExtremes{};
    empty->present.fill(0);
    const std::vector<PeriodBin> bins(2 * kBinsPerDay);
    const struct
    {
        const char* what;
        std::string actual;
        std::string expected;
    } cases[] = {
        {"no file", DayStatsJson(NoFile, *empty),
         "{\"mode\":\"day\",\"status\":\"NoFile\",\"presentMinutes\":0," + none + "}\n"},
        {"empty file", DayStatsJson(EmptyFile, *empty),
         "{\"mode\":\"day\",\"status\":\"EmptyFile\",\"presentMinutes\":0," + none + "}\n"},
        {"period without readings", PeriodStatsJson(Loaded, 2, bins, ReadingExtremes{}),
         "{\"mode\":\"period\",\"status\":\"Loaded\",\"dayCount\":2,\"presentBins\":0," + none +
             "}\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(PeriodReport, CsvRowTimeIsTheBinsFirstMinute)
{
    std::vector<PeriodBin> bins(3 * kBinsPerDay);
    ReadingExtremes extremes;
    // Minutes 10:07 and 10:09 share the five-minute bin that starts at 10:05, so they give one row
    // with 20 and 22 as its lowest and highest temperature. Day 0 gets no sample and so no row.
    FoldPeriodSample(1, 10, 7, 20, 50, 1000, 0, extremes, bins);
    FoldPeriodSample(1, 10, 9, 22, 40, 1002, 0, extremes, bins);
    // Day 2 counted from 2018-12-30 is 2019-01-01, so the row's date must carry over the year's
    // end. A lone sample is both minimum and maximum.
    FoldPeriodSample(2, 23, 59, -5, 90, 990, 0, extremes, bins);
    EXPECT_EQ(PeriodCsv(MakeDate(2018, 12, 30), bins),
              "time,min_temperature,max_temperature,min_humidity,max_humidity,min_pressure,"
              "max_pressure,sea_level_at_min_pressure,sea_level_at_max_pressure\n"
              "2018-12-31 10:05,20,22,40,50,1000,1002,1000,1002\n"
              "2019-01-01 23:55,-5,-5,90,90,990,990,990,990\n");
}

} // namespace
