// Records and the month table of a long range, and its CSV and JSON texts, from summaries
// made up here.

#include "long_range_records.h"
#include "long_range_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands for a figure that has no value. NaN compares unequal even to itself, so the tests look
// for it through found, std::isnan or an empty field, not with EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Two days before a year end: index 2 is already 2024-01-01, so dates in the expected texts cross
// both a month and a year.
const Date kFirst = MakeDate(2023, 12, 30);

// A day whose four quantities have the given extremes and means; the sea level is the
// pressure plus 20.
DaySummary Day(float tMin, float tMax, float tMean, float hMin = 40, float hMax = 60,
               float pMin = 1000, float pMax = 1010)
{
    // The means of humidity and pressure are midpoints, so the defaults give 50 and 1005, and 1025
    // at sea level. Each quantity gets only three values here, which leaves its own minute count
    // at its default.
    DaySummary d;
    d.minutes = 1440;
    d.temperature = {tMin, tMax, tMean};
    d.humidity = {hMin, hMax, (hMin + hMax) / 2};
    d.pressure = {pMin, pMax, (pMin + pMax) / 2};
    d.seaLevelPressure = {pMin + 20, pMax + 20, (pMin + pMax) / 2 + 20};
    return d;
}

// Ends with its line break, so the expected rows can be appended directly after it.
constexpr const char* kCsvHeader =
    "date,minutes,temperature_min,temperature_max,temperature_mean,humidity_min,humidity_max,"
    "humidity_mean,pressure_min,pressure_max,pressure_mean,sea_level_min,sea_level_max,"
    "sea_level_mean\n";

// Turns a zero-based index in a test's vector of days into its date: Nth(3) is 2024-01-02.
Date Nth(int n)
{
    return kFirst + std::chrono::days{n};
}

// Several days share each tied value, so the value alone can't show which one was taken; the date
// can. The range of 15 (10 minus -5) occurs at indexes 1 and 2 and must be dated Nth(1), while the
// mean of 5 occurs at 3 and 4 and must be dated Nth(3).
TEST(LongRangeRecords, TiesGoToTheEarliestDate)
{
    const std::vector<DaySummary> days = {
        DaySummary{},                         // no readings
        Day(-5.0f, 10.0f, 2.0f, 30, 90),      // 12-31
        Day(-5.0f, 10.0f, 2.0f, 30, 90),      // 01-01: the same in every way
        Day(-1.0f, 12.0f, 5.0f, 30, 90),      // 01-02: range 13
        Day(-3.0f, 10.0f, 5.0f, 30, 90, 990), // 01-03: range 13, the lowest pressure
        Day(-7.0f, 6.0f, -1.0f, 30, 90, 990), // 01-04: range 13
    };
    const LongRangeRecords r = FindLongRangeRecords(kFirst, days);
    EXPECT_EQ(r.daysWithData, 5);
    // The tuples hold references into r, so r has to outlive this table.
    const std::tuple<const char*, const DatedValue&, float, Date> expected[] = {
        {"maxTemperature", r.maxTemperature, 12.0f, Nth(3)},
        {"minTemperature", r.minTemperature, -7.0f, Nth(5)},
        {"maxHumidity", r.maxHumidity, 90.0f, Nth(1)},
        {"minHumidity", r.minHumidity, 30.0f, Nth(1)},
        {"maxPressure", r.maxPressure, 1010.0f, Nth(1)},
        {"minPressure", r.minPressure, 990.0f, Nth(4)},
        {"maxSeaLevelPressure", r.maxSeaLevelPressure, 1030.0f, Nth(1)},
        {"minSeaLevelPressure", r.minSeaLevelPressure, 1010.0f, Nth(4)},
        {"warmestDay", r.warmestDay, 5.0f, Nth(3)},
        {"coldestDay", r.coldestDay, -1.0f, Nth(5)},
        {"largestTemperatureRange", r.largestTemperatureRange, 15.0f, Nth(1)},
    };
    for (const auto& [name, record, value, date] : expected) {
        EXPECT_TRUE(record.found) << name;
        EXPECT_EQ(record.value, value) << name;
        EXPECT_EQ(record.date, date) << name;
    }
}

// Without a single reading the JSON keeps an empty records object instead of listing the names
// with null. The day count is passed in separately and still says 3.
TEST(LongRangeRecords, NoReadingsNoRecords)
{
    const std::vector<DaySummary> days(3);
    const LongRangeRecords r = FindLongRangeRecords(kFirst, days);
    EXPECT_EQ(r.daysWithData, 0);
    EXPECT_FALSE(r.maxTemperature.found);
    EXPECT_FALSE(r.largestTemperatureRange.found);
    EXPECT_EQ(LongRangeStatsJson(3, r),
              "{\"mode\":\"long\",\"status\":\"Loaded\",\"dayCount\":3,\"daysWithData\":0,"
              "\"records\":{}}\n");
}

// NaN and infinity are treated differently. A NaN day is passed over, so the minimum of 1000 comes
// from the second day; an infinite maximum is a found record with a date, but JSON has no number
// for it and its value becomes null.
TEST(LongRangeRecords, SeaLevelOfNoNumberIsNoRecordAndInfinityIsNull)
{
    std::vector<DaySummary> days = {Day(1, 2, 1.5f), Day(1, 2, 1.5f)};
    days[0].seaLevelPressure = {kNaN, kNaN, kNaN};
    days[1].seaLevelPressure = {1000.0f, kInf, kInf};
    const LongRangeRecords r = FindLongRangeRecords(kFirst, days);
    EXPECT_EQ(r.minSeaLevelPressure.value, 1000.0f);
    EXPECT_EQ(r.minSeaLevelPressure.date, Nth(1));
    const std::string json = LongRangeStatsJson(2, r);
    EXPECT_NE(json.find("\"maxSeaLevelPressure\":{\"value\":null,\"date\":\"2023-12-31\"}"),
              std::string::npos)
        << json;

    // With NaN on both days nothing is left to compare, and the record is not found although both
    // days have readings.
    days[1].seaLevelPressure = {kNaN, kNaN, kNaN};
    EXPECT_FALSE(FindLongRangeRecords(kFirst, days).maxSeaLevelPressure.found);
}

TEST(LongRangeRecords, StatsJsonHasEveryRecordInOrder)
{
    // The empty middle day counts in dayCount but not in daysWithData. Both other days have a
    // lowest pressure of 1000, so that record keeps the earlier date, and the largest range is 6.3
    // minus -0.5, which is 6.8.
    const std::vector<DaySummary> days = {Day(-0.5f, 6.3f, 2.25f), DaySummary{},
                                          Day(-41.5f, -40.0f, -40.75f, 5, 100, 1e3f, 1.5e3f)};
    EXPECT_EQ(LongRangeStatsJson(3, FindLongRangeRecords(kFirst, days)),
              "{\"mode\":\"long\",\"status\":\"Loaded\",\"dayCount\":3,\"daysWithData\":2,"
              "\"records\":{"
              "\"maxTemperature\":{\"value\":6.3,\"date\":\"2023-12-30\"},"
              "\"minTemperature\":{\"value\":-41.5,\"date\":\"2024-01-01\"},"
              "\"maxHumidity\":{\"value\":100,\"date\":\"2024-01-01\"},"
              "\"minHumidity\":{\"value\":5,\"date\":\"2024-01-01\"},"
              "\"maxPressure\":{\"value\":1500,\"date\":\"2024-01-01\"},"
              "\"minPressure\":{\"value\":1000,\"date\":\"2023-12-30\"},"
              "\"maxSeaLevelPressure\":{\"value\":1520,\"date\":\"2024-01-01\"},"
              "\"minSeaLevelPressure\":{\"value\":1020,\"date\":\"2023-12-30\"},"
              "\"warmestDay\":{\"value\":2.25,\"date\":\"2023-12-30\"},"
              "\"coldestDay\":{\"value\":-40.75,\"date\":\"2024-01-01\"},"
              "\"largestTemperatureRange\":{\"value\":6.8,\"date\":\"2023-12-30\"}}}\n");
}

TEST(LongRangeRecords, TemperatureRangeIsTheDifferenceAsWritten)
{
    // 21.9 - 6.6 in floats is 15.299999; the second day's 15.3 ties with it, and the tie goes
    // to the first.
    const std::vector<DaySummary> days = {Day(6.6f, 21.9f, 14), Day(0, 15.3f, 7)};
    const LongRangeRecords r = FindLongRangeRecords(kFirst, days);
    // Exact equality is meant here: a plain float difference of 15.299999 would fail this line,
    // and would also lose to the second day's 15.3 and so change the date below.
    EXPECT_EQ(r.largestTemperatureRange.value, 15.3f);
    EXPECT_EQ(r.largestTemperatureRange.date, Nth(0));
    const std::string json = LongRangeStatsJson(2, r);
    EXPECT_NE(json.find("\"largestTemperatureRange\":{\"value\":15.3,\"date\":\"2023-12-30\"}"),
              std::string::npos)
        << json;
}

TEST(LongRangeRecords, MonthTableGathersEachCalendarMonthOverTheYears)
{
    // 2023-12-30 .. 2025-01-01: two Januaries, two Decembers.
    std::vector<DaySummary> days(std::size_t((MakeDate(2025, 1, 1) - kFirst).count() + 1));
    // Maps a date to its place among the 369 days; 2024-01-05 is index 6. It returns a reference
    // into the vector, so assigning through it fills in that day.
    auto at = [&](Date date) -> DaySummary& { return days[std::size_t((date - kFirst).count())]; };
    at(MakeDate(2024, 1, 5)) = Day(-2, 4, 1);
    at(MakeDate(2025, 1, 1)) = Day(-8, 1, -3);
    at(MakeDate(2025, 1, 1)).seaLevelPressure = {kNaN, kNaN, kNaN};
    at(MakeDate(2024, 7, 20)) = Day(18, 31.5f, 25);
    at(MakeDate(2024, 7, 21)) = Day(18, 31.5f, 26);

    const std::array<MonthRecords, 12> months = FindMonthRecords(kFirst, days);
    // The array is indexed from 0 while the month field counts from 1.
    const MonthRecords& jan = months[0];
    EXPECT_EQ(jan.month, 1);
    EXPECT_EQ(jan.daysWithData, 2);
    // The maxima 4 and 1 average 2.5, and the minima -2 and -8 average -5. January's days without
    // readings take no part in either mean.
    EXPECT_EQ(jan.temperature.meanOfDailyMaxima, 2.5f);
    EXPECT_EQ(jan.temperature.meanOfDailyMinima, -5.0f);
    EXPECT_EQ(jan.temperature.highest.value, 4.0f);
    EXPECT_EQ(jan.temperature.highest.date, MakeDate(2024, 1, 5));
    EXPECT_EQ(jan.temperature.lowest.date, MakeDate(2025, 1, 1));
    // The day whose sea level is no number counts only for the other quantities.
    EXPECT_EQ(jan.seaLevelPressure.meanOfDailyMaxima, 1030.0f);

    const MonthRecords& jul = months[6];
    EXPECT_EQ(jul.daysWithData, 2);
    EXPECT_EQ(jul.temperature.highest.date, MakeDate(2024, 7, 20)); // the tie's first day
    EXPECT_EQ(jul.temperature.meanOfDailyMaxima, 31.5f);

    // Both Decembers lie in the range but have no readings. The entry still carries its month
    // number, and its means are NaN, not 0, which would read as a real temperature.
    const MonthRecords& dec = months[11];
    EXPECT_EQ(dec.month, 12);
    EXPECT_EQ(dec.daysWithData, 0);
    EXPECT_FALSE(dec.temperature.highest.found);
    EXPECT_TRUE(std::isnan(dec.temperature.meanOfDailyMaxima));
}

TEST(LongRangeReport, CsvHasOneRowPerDay)
{
    // Extremes are written in their shortest form and means with two decimals. A day without
    // readings keeps its row, with 0 minutes and twelve empty fields.
    std::vector<DaySummary> days = {Day(-0.5f, 6.3f, 2.25f), DaySummary{}, Day(1, 2, 1.5f)};
    days[0].minutes = 1438;
    days[2].minutes = 1;
    days[2].seaLevelPressure = {kNaN, kNaN, kNaN};
    // Infinity is written as inf in the CSV, unlike the null of the JSON, and only NaN leaves a
    // field empty.
    days[2].pressure = {1e30f, kInf, kInf};
    EXPECT_EQ(LongRangeCsv(kFirst, days),
              std::string(kCsvHeader) +
                  "2023-12-30,1438,-0.5,6.3,2.25,40,60,50.00,1000,1010,1005.00,1020,1030,1025.00\n"
                  "2023-12-31,0,,,,,,,,,,,,\n"
                  "2024-01-01,1,1,2,1.50,40,60,50.00,1e+30,inf,inf,,,\n");
}

TEST(LongRangeReport, NoNegativeZero)
{
    // A mean that rounds to zero from below, and a zero read as "-0.0".
    for (const auto& [mean, text] :
         {std::pair{-0.001f, "0.00"}, std::pair{-0.0049f, "0.00"}, std::pair{-0.0f, "0.00"},
          std::pair{0.001f, "0.00"}, std::pair{-0.006f, "-0.01"}}) {
        // -0.0f equals 0.0f in a comparison, so only the text can show a stray sign. -0.0049
        // rounds to zero and must lose its minus, while -0.006 rounds to -0.01 and must keep it.
        std::vector<DaySummary> days = {Day(-0.0f, 1, mean, -0.0f, 0.0f)};
        days[0].pressure = {-0.0f, -0.0f, mean};
        days[0].seaLevelPressure = {-0.0f, 0.0f, -0.0f};
        EXPECT_EQ(LongRangeCsv(kFirst, days), std::string(kCsvHeader) + "2023-12-30,1440,0,1," +
                                                  text + ",0,0,0.00,0,0," + text + ",0,0,0.00\n")
            << mean;
    }
    std::vector<DaySummary> days = {Day(-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f)};
    days[0].seaLevelPressure = {-0.0f, -0.0f, -0.0f};
    const std::string json = LongRangeStatsJson(1, FindLongRangeRecords(kFirst, days));
    EXPECT_EQ(json.find("\"value\":-"), std::string::npos) << json;
    // Makes sure the records were written at all; an empty records object would pass the search
    // for a minus sign too.
    EXPECT_NE(json.find("\"coldestDay\":{\"value\":0,"), std::string::npos) << json;
}

} // namespace
