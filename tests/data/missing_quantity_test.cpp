// Readings that lack a quantity (an indoor logger without a barometer or a hygrometer leaves
// the field empty) through every load and text: the quantity is left out of each figure,
// the others are as the plain fold of their own values gives them.

#include "almanac.h"
#include "day_series.h"
#include "day_summary.h"
#include "long_range.h"
#include "long_range_report.h"
#include "period_series.h"
#include "readings_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

const Date kFirst = MakeDate(2024, 7, 1);

class MissingQuantities : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.writeDay(kFirst, "12:00:00,30.5,60,\r\n12:01:00,31.0,61,\r\n"); // no pressure
        folder.writeDay(kFirst + std::chrono::days{1}, "6:00:00,24.0,,\r\n6:01:00,26.0,,\r\n");
        folder.writeDay(kFirst + std::chrono::days{2}, "0:00:00,,55,1000.5\r\n");
    }
    TempFolder folder;
};

struct TextCase
{
    const char* what;
    std::string actual;
    std::string expected;
};

TEST_F(MissingQuantities, TextsLeaveTheQuantityEmptyOrNull)
{
    auto day = std::make_unique<DaySeries>();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2024, 7, 1, 0, *day), Loaded);
    std::vector<PeriodBin> bins;
    ReadingExtremes extremes;
    int dayCount = 0;
    ASSERT_EQ(LoadPeriodSeries(folder.path(), kFirst, kFirst + std::chrono::days{2}, 0, bins,
                               extremes, dayCount),
              Loaded);
    LongRange range;
    ASSERT_EQ(LoadLongRange(folder.path(), kFirst, kFirst + std::chrono::days{2}, 0, range),
              LongRangeStatus::Loaded);
    // The rows without the header, which is as always.
    const auto rows = [](const std::string& csv) { return csv.substr(csv.find('\n') + 1); };
    const std::string periodRows = rows(PeriodCsv(kFirst, bins));
    const std::string longRows = rows(LongRangeCsv(range.first, range.days));

    const TextCase cases[] = {
        {"day --csv", DayCsv(*day),
         "time,temperature,humidity,pressure,sea_level_pressure\n12:00,30.5,60,,\n12:01,31,61,,\n"},
        {"day --stats", DayStatsJson(Loaded, *day),
         "{\"mode\":\"day\",\"status\":\"Loaded\",\"presentMinutes\":2,\"extremes\":{"
         "\"maxTemperature\":31,\"maxHumidity\":61,\"maxPressure\":null,\"minTemperature\":30.5,"
         "\"minHumidity\":60,\"minPressure\":null,\"maxSeaLevelPressure\":null,"
         "\"minSeaLevelPressure\":null}}\n"},
        {"period --csv", periodRows,
         "2024-07-01 12:00,30.5,31,60,61,,,,\n2024-07-02 06:00,24,26,,,,,,\n"
         "2024-07-03 00:00,,,55,55,1000.5,1000.5,,\n"},
        {"long --csv", longRows,
         "2024-07-01,2,30.5,31,30.75,60,61,60.50,,,,,,\n"
         "2024-07-02,2,24,26,25.00,,,,,,,,,\n"
         // Sea level needs the temperature too.
         "2024-07-03,1,,,,55,55,55.00,1000.5,1000.5,1000.50,,,\n"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(MissingQuantities, RecordsClassesAndNormalsCountOnlyTheDaysWithTheQuantity)
{
    LongRange range;
    ASSERT_EQ(LoadLongRange(folder.path(), kFirst, kFirst + std::chrono::days{2}, 0, range),
              LongRangeStatus::Loaded);
    const LongRangeRecords records = FindLongRangeRecords(range.first, range.days);
    EXPECT_EQ(records.daysWithData, 3);
    EXPECT_EQ(records.maxTemperature.value, 31.0f);
    EXPECT_EQ(records.minTemperature.value, 24.0f);
    EXPECT_EQ(records.maxPressure.date, kFirst + std::chrono::days{2});
    EXPECT_EQ(records.minHumidity.value, 55.0f);

    const Almanac almanac = BuildAlmanac(range.first, range.days);
    ASSERT_EQ(almanac.years.size(), 1u);
    const YearFigures& year = almanac.years[0];
    EXPECT_EQ(year.daysWithData, 3);
    // 夏日 (max >= 25): the first two days; the third has no temperature. 熱帯夜: the first.
    EXPECT_EQ(year.classDays[std::size_t(DayClass::Summer)], 2);
    EXPECT_EQ(year.classDays[std::size_t(DayClass::TropicalNight)], 1);
    // The mean of the two daily temperature means, 30.75 and 25.
    EXPECT_FLOAT_EQ(year.temperatureMean, 27.875f);

    const CalendarDayFigures& third =
        almanac.calendarDays[std::size_t(CalendarDayIndex(kFirst + std::chrono::days{2}))];
    EXPECT_FALSE(third.temperature.highest.found);
    EXPECT_EQ(third.pressure.highest.value, 1000.5f);
    // Within a week of each other: the pressure normal is the third day's alone.
    EXPECT_EQ(third.pressure.normal, 1000.5f);
    EXPECT_FLOAT_EQ(third.temperature.normal, 27.875f);
    const CalendarDayFigures& first = almanac.calendarDays[std::size_t(CalendarDayIndex(kFirst))];
    EXPECT_EQ(first.pressure.normal, 1000.5f);
    EXPECT_FALSE(first.pressure.highest.found);
}

} // namespace
