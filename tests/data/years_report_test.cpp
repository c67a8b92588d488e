// The --years texts from almanacs of summaries made up here.

#include "years_report.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Put in a quantity's fields for a day that has readings but no value for that quantity. It equals
// nothing, itself included, so code under test can't find it by comparing with ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each quantity is given as lowest, highest, mean, in that order. The braces fill the fields by
// position, so two swapped numbers would still compile.
DaySummary Day(QuantitySummary t, QuantitySummary h, QuantitySummary p, QuantitySummary s)
{
    DaySummary d;
    // Marks the day as one with readings. The days a test leaves default-constructed are the ones
    // without.
    d.minutes = 600;
    d.temperature = t;
    d.humidity = h;
    d.pressure = p;
    d.seaLevelPressure = s;
    return d;
}

DaySummary Temperature(float min, float max, float mean)
{
    // The other three quantities are fixed fillers, since the yearly statistics asserted below
    // come from temperature alone.
    return Day({min, max, mean}, {40, 60, 50}, {1000, 1010, 1005}, {1020, 1030, 1025});
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline and yields no extra empty line after a final one, so the line
    // count equals the row count. A carriage return would stay and break the exact comparisons.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(YearsReport, CsvHasARowForEachOfThe366CalendarDays)
{
    // 2023-02-28 and 2024-02-29, with no readings between them.
    const Date first = MakeDate(2023, 2, 28);
    // 2023-02-28 plus 366 days is 2024-02-29, so the two ends make 367 entries.
    std::vector<DaySummary> days(367);
    days.front() =
        Day({-0.0f, 6.3f, -0.004f}, {40, 60, 50.25f}, {1000, 1010.5f, 1005}, {kNaN, kNaN, kNaN});
    // The means mirror those of the first day: 50.25 and 49.75 average to 50.00, 1005 and 995 to
    // 1000.00.
    days.back() = Day({-1.5f, 2, 0.004f}, {30, 70, 49.75f}, {990, 1000, 995}, {1010, 1020, 1015});
    const std::vector<std::string> lines = Lines(YearsCsv(BuildAlmanac(first, days)));
    // The header and 366 calendar days; that this equals the number of summaries is a coincidence.
    ASSERT_EQ(lines.size(), 367u);
    EXPECT_EQ(lines[0],
              "day,temperature_normal,temperature_lowest,temperature_lowest_year,"
              "temperature_highest,temperature_highest_year,humidity_normal,humidity_lowest,"
              "humidity_lowest_year,humidity_highest,humidity_highest_year,pressure_normal,"
              "pressure_lowest,pressure_lowest_year,pressure_highest,pressure_highest_year,"
              "sea_level_normal,sea_level_lowest,sea_level_lowest_year,sea_level_highest,"
              "sea_level_highest_year,years");
    // A normal draws on days up to seven away: 02-21 is seven before 02-28 but eight before 02-29,
    // and 03-07 is seven after 02-29 alone. Lowest and highest come from the calendar day itself,
    // so they are empty on days that merely neighbour a reading.
    const char* const rows[] = {
        // Reached by 02-28 alone: a normal of -0.004 is written without its sign.
        "02-21,0.00,,,,,50.25,,,,,1005.00,,,,,,,,,,0",
        // A lowest of -0 too; the sea level of 2023 was no number.
        "02-28,0.00,0,2023,6.3,2023,50.00,40,2023,60,2023,1000.00,1000,2023,1010.5,2023,"
        "1015.00,,,,,1",
        "02-29,0.00,-1.5,2024,2,2024,50.00,30,2024,70,2024,1000.00,990,2024,1000,2024,"
        "1015.00,1010,2024,1020,2024,1",
        "03-01,0.00,,,,,50.00,,,,,1000.00,,,,,1015.00,,,,,0",
        "03-07,0.00,,,,,49.75,,,,,995.00,,,,,1015.00,,,,,0",
        "07-01,,,,,,,,,,,,,,,,,,,,,0",
    };
    for (const char* row : rows) {
        const std::string day(row, 5);
        const int index = CalendarDayIndex(std::stoi(day.substr(0, 2)), std::stoi(day.substr(3)));
        // One is added to step over the header.
        EXPECT_EQ(lines[std::size_t(index) + 1], row);
    }
    EXPECT_EQ(lines[1].substr(0, 6), "01-01,");
    EXPECT_EQ(lines[366].substr(0, 6), "12-31,");
}

TEST(YearsReport, StatsJsonHasAnObjectPerYear)
{
    // 2022-12-31 .. 2024-01-01: an ice day that begins a run into 2023, two hot days in
    // August 2023 and a 2024 without readings.
    const Date first = MakeDate(2022, 12, 31);
    // The last entry is 2024-01-01, left empty so that a year without readings still gets its
    // object.
    std::vector<DaySummary> days(367);
    days[0] = Temperature(-6, -1, -3.5f);
    days[1] = Temperature(-4, -0.5f, -2);
    // The offset from the first day is the index, here 222.
    days[std::size_t((MakeDate(2023, 8, 10) - first).count())] = Temperature(25, 35, 30.25f);
    // The same highest as the day before: the report must name the earlier date, 08-10.
    days[std::size_t((MakeDate(2023, 8, 11) - first).count())] = Temperature(26, 35, 30.75f);
    // The mean of 2023 is (-2 + 30.25 + 30.75) / 3 = 19.67. The two-day frost run counts for 2022,
    // where it begins, so 2023 has a frost day but no frost run.
    EXPECT_EQ(YearsStatsJson(LongRangeStatus::Loaded, BuildAlmanac(first, days)),
              "{\"mode\":\"years\",\"status\":\"Loaded\",\"years\":["
              "{\"year\":2022,\"daysWithData\":1,\"temperatureMean\":-3.50,"
              "\"highest\":{\"value\":-1,\"date\":\"2022-12-31\"},"
              "\"lowest\":{\"value\":-6,\"date\":\"2022-12-31\"},"
              "\"summerDays\":0,\"hotDays\":0,\"extremelyHotDays\":0,\"tropicalNights\":0,"
              "\"frostDays\":1,\"iceDays\":1,\"longestRuns\":{"
              "\"frostDays\":{\"days\":2,\"first\":\"2022-12-31\"},"
              "\"iceDays\":{\"days\":2,\"first\":\"2022-12-31\"}}},"
              "{\"year\":2023,\"daysWithData\":3,\"temperatureMean\":19.67,"
              "\"highest\":{\"value\":35,\"date\":\"2023-08-10\"},"
              "\"lowest\":{\"value\":-4,\"date\":\"2023-01-01\"},"
              "\"summerDays\":2,\"hotDays\":2,\"extremelyHotDays\":2,\"tropicalNights\":2,"
              "\"frostDays\":1,\"iceDays\":1,\"longestRuns\":{"
              "\"summerDays\":{\"days\":2,\"first\":\"2023-08-10\"},"
              "\"hotDays\":{\"days\":2,\"first\":\"2023-08-10\"},"
              "\"extremelyHotDays\":{\"days\":2,\"first\":\"2023-08-10\"},"
              "\"tropicalNights\":{\"days\":2,\"first\":\"2023-08-10\"}}},"
              "{\"year\":2024,\"daysWithData\":0,\"temperatureMean\":null,\"highest\":null,"
              "\"lowest\":null,\"summerDays\":0,\"hotDays\":0,\"extremelyHotDays\":0,"
              "\"tropicalNights\":0,\"frostDays\":0,\"iceDays\":0,\"longestRuns\":{}}]}\n");
}

TEST(YearsReport, StatsJsonOfALoadThatDidNotEndHasNoYears)
{
    // One day with readings, so an empty list of years below can come only from the status.
    const std::vector<DaySummary> days = {Temperature(1, 2, 1.5f)};
    const Almanac almanac = BuildAlmanac(MakeDate(2024, 1, 1), days);
    EXPECT_EQ(YearsStatsJson(LongRangeStatus::TooLong, almanac),
              "{\"mode\":\"years\",\"status\":\"TooLong\",\"years\":[]}\n");
    EXPECT_EQ(YearsStatsJson(LongRangeStatus::Cancelled, almanac),
              "{\"mode\":\"years\",\"status\":\"Cancelled\",\"years\":[]}\n");
}

} // namespace
