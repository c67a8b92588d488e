// Daily summaries, from one day and from the long-range load, against a plain fold written
// here over the plain reading procedure's lines (plain_fold.h): extremes over every line, the
// last line of a minute kept in a map and the means summed in minute order.

#include "day_summary.h"
#include "long_range.h"
#include "plain_fold.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Folds the lines twice: extremes take in every line as it comes, while the map keeps one line a
// minute for the count and the means. Without a file the summary stays as constructed.
DaySummary PlainSummary(const std::optional<std::string>& bytes, float altitude)
{
    DaySummary out;
    if (!bytes)
        return out;
    // Keyed by minute of the day and walked in that order. Floating-point sums depend on the order
    // of their terms, so another order could change the mean's last bits.
    std::map<int, std::array<float, 4>> last;
    // Empty until the first finite value, so no starting value can pass for a reading.
    std::array<std::optional<float>, 4> low, high;
    for (const ReadingLine& l : PlainLines(*bytes)) {
        const std::array<float, 4> v{l.temperature, l.humidity, l.pressure,
                                     PlainSeaLevel(l.pressure, l.temperature, altitude)};
        // Assignment replaces an earlier line of the minute. It comes before the check for finite
        // values, so a minute counts even if some of its values are no numbers.
        last[l.hour * 60 + l.minute] = v;
        for (std::size_t q = 0; q < 4; ++q) {
            if (!std::isfinite(v[q]))
                continue;
            // Strict comparison keeps the first of two equal values. Of 0.0 and -0.0 the one
            // written first stays, and the bitwise comparison in ExpectSameSummary can tell which.
            if (!high[q] || v[q] > *high[q])
                high[q] = v[q];
            if (!low[q] || v[q] < *low[q])
                low[q] = v[q];
        }
    }
    out.minutes = int(last.size());
    QuantitySummary* const quantities[] = {&out.temperature, &out.humidity, &out.pressure,
                                           &out.seaLevelPressure};
    for (std::size_t q = 0; q < 4; ++q) {
        // A value that is no finite number (a sea level below absolute zero or past the
        // float range) counts in none of the three.
        double sum = 0;
        int count = 0;
        for (const auto& [minute, v] : last) {
            if (std::isfinite(v[q])) {
                sum += v[q];
                ++count;
            }
        }
        // A quantity can have extremes but no mean. With 9:05 written first with pressure 1000 and
        // later without one, the high is 1000 but the count is 0, so all three values are left
        // out.
        if (high[q] && count > 0)
            *quantities[q] = {*low[q], *high[q], float(sum / double(count))};
    }
    return out;
}

// Compares bits, not values: a missing value, NaN, can match another NaN, which == would deny, and
// -0 differs from 0, which == would miss.
void ExpectSameSummary(const DaySummary& a, const DaySummary& b, const std::string& what)
{
    EXPECT_EQ(a.minutes, b.minutes) << what;
    const std::pair<const QuantitySummary&, const QuantitySummary&> pairs[] = {
        {a.temperature, b.temperature},
        {a.humidity, b.humidity},
        {a.pressure, b.pressure},
        {a.seaLevelPressure, b.seaLevelPressure}};
    for (std::size_t q = 0; q < 4; ++q) {
        const auto& [x, y] = pairs[q];
        EXPECT_TRUE(SameBits(x.min, y.min))
            << what << " quantity " << q << ": " << x.min << " " << y.min;
        EXPECT_TRUE(SameBits(x.max, y.max))
            << what << " quantity " << q << ": " << x.max << " " << y.max;
        EXPECT_TRUE(SameBits(x.mean, y.mean))
            << what << " quantity " << q << ": " << x.mean << " " << y.mean;
    }
}

// A day of per-minute lines with the faults of real files: minutes repeated and out of order,
// zeros of both signs, broken lines.
// With `blanks`, now and then a reading is left empty, as a logger without that sensor
// writes it.
std::string RandomDay(unsigned seed, bool blanks = false)
{
    // The engine gives the same sequence for a seed everywhere. DayCases builds its days anew at
    // each call, so the bytes a test expects match those SetUp wrote only because of this.
    std::mt19937 random(seed);
    std::string bytes;
    int tenths = int(random() % 600) - 300;
    // 1700 lines run past the day's 1440 minutes, so the last 260 start again at midnight and
    // repeat minutes; about one line in six jumps to a random minute.
    for (int n = 0; n < 1700; ++n) {
        const int minute = random() % 6 == 0 ? int(random() % 1440) : n % 1440;
        tenths += int(random() % 5) - 2;
        if (random() % 40 == 0) {
            bytes += "12:00:00,x,1,2\r\n";
            continue;
        }
        // One in eight is forced to zero so that, with the random sign below, both 0 and -0 are
        // common. Other values with a minus are below the humidity range.
        const int humidity = random() % 8 == 0 ? 0 : int(random() % 1000);
        std::string fields[3] = {std::to_string(tenths / 10.0),
                                 (random() % 2 ? "-" : "") + std::to_string(humidity / 10.0),
                                 std::to_string(9900 + int(random() % 300)) + "e-1"};
        if (blanks && random() % 3 == 0)
            fields[random() % 3].clear();
        if (blanks && random() % 50 == 0)
            fields[0].clear(), fields[1].clear(), fields[2].clear(); // no reading at all
        // Hours and minutes are not padded: minute 605 becomes 10:5:00.
        bytes += std::to_string(minute / 60) + ":" + std::to_string(minute % 60) + ":00," +
                 fields[0] + "," + fields[1] + "," + fields[2] + "\r\n";
    }
    return bytes;
}

struct DayCase
{
    const char* name;
    Date date;
    std::optional<std::string> bytes; // none: no file
    // Minutes expected to hold a reading; -1 where the count is left to the comparison with the
    // plain fold.
    int minutes;
};

// The cases share one folder, so each needs a date of its own, and it must lie from 27 December
// 2023 to 2 March 2024 for the long-range test to reach it.
std::vector<DayCase> DayCases()
{
    return {
        {"missing file", MakeDate(2023, 12, 28), std::nullopt, 0},
        {"empty file", MakeDate(2023, 12, 29), std::string(), 0},
        {"a minute measured twice", MakeDate(2023, 12, 30),
         "10:00:00,5.0,50.0,1000.0\r\n10:01:00,6.0,45.0,999.0\r\n"
         "10:00:00,7.0,40.0,1001.0\r\n",
         2},
        {"year end", MakeDate(2023, 12, 31), "0:00:00,1.5,80,1010\r\n23:59:00,-2.5,90,1012\r\n", 2},
        {"new year", MakeDate(2024, 1, 1), "0:00:00,-3.5,91,1013\r\n", 1},
        {"garbage lines", MakeDate(2024, 1, 2),
         "time,temperature,humidity,pressure\r\n\r\ngarbage\r\n24:00:00,1,2,3\r\n"
         "1:00:01,1,2,3\r\n1:00:00,2.0,60.0,1005.0\r\n1:01:00,,60.0,1005.0\r\n"
         "1:02:00,3.0,61.0,1004.0,extra\r\n1:03:00,9.0,9.0,9.0",
         3},
        {"no pressure", MakeDate(2024, 1, 9), "9:00:00,21.5,45,\r\n9:01:00,21.7,46,\r\n", 2},
        {"no humidity, a line of nothing", MakeDate(2024, 1, 10),
         "9:00:00,21.5,,1003.2\r\n9:01:00,,,\r\n9:02:00,,50,1003.1\r\n9:03:00,22,50\r\n", 2},
        {"a quantity only in lines replaced later", MakeDate(2024, 1, 11),
         "9:05:00,20,,1000\r\n9:01:00,21,40,\r\n9:05:00,22,41,\r\n", 2},
        {"below -40", MakeDate(2024, 1, 3), "5:00:00,-45.5,70,1030\r\n5:01:00,-41.0,71,1031\r\n",
         2},
        {"a single reading", MakeDate(2024, 1, 4), "12:34:00,25.0,60.0,1013.2\r\n", 1},
        {"sea level of no number", MakeDate(2024, 1, 5), "0:00:00,-273.5,50,1000\r\n", 1},
        // Above sea level, -273.5 degrees and 3.4e38 hPa reduce to no finite number.
        {"some sea levels of no number", MakeDate(2024, 1, 6),
         "0:00:00,-273.5,50,1000\r\n0:01:00,10.0,50,1000\r\n0:02:00,12.0,50,3.4e38\r\n"
         "0:03:00,11.0,50,1001\r\n",
         4},
        {"some sea levels of no number out of order", MakeDate(2024, 1, 7),
         "0:01:00,10.0,50,1000\r\n0:00:00,-273.5,50,1000\r\n0:02:00,12.0,50,990\r\n"
         "0:02:00,-300.0,50,995\r\n0:03:00,11.0,50,3.4e38\r\n",
         4},
        {"only a replaced sea level is a number", MakeDate(2024, 1, 8),
         "0:02:00,12.0,50,990\r\n0:02:00,-300.0,50,995\r\n", 1},
        {"leap day", MakeDate(2024, 2, 29), "0:00:00,8.0,55,1000\r\n6:00:00,4.0,65,1001\r\n", 2},
        {"random day 1", MakeDate(2024, 2, 27), RandomDay(1), -1},
        {"random day 2", MakeDate(2024, 2, 28), RandomDay(2), -1},
        {"random day 3", MakeDate(2024, 3, 1), RandomDay(3), -1},
        {"random day with empty readings", MakeDate(2024, 3, 2), RandomDay(4, true), -1},
    };
}

// The parameter is the station's altitude in metres. The folder is filled afresh for each test.
class DaySummaries : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        for (const DayCase& c : DayCases()) {
            if (c.bytes)
                folder.writeDay(c.date, *c.bytes);
        }
    }
    TempFolder folder;
};

TEST_P(DaySummaries, OneDayEqualsThePlainFold)
{
    const int altitude = GetParam();
    for (const DayCase& c : DayCases()) {
        DaySummary summary;
        const LoadStatus status = LoadDaySummary(folder.path(), c.date, altitude, summary);
        // The status tells only of the file: one with nothing but broken lines would still be
        // Loaded, an empty one is EmptyFile.
        EXPECT_EQ(status, !c.bytes ? NoFile : c.bytes->empty() ? EmptyFile : Loaded) << c.name;
        if (c.minutes >= 0) {
            EXPECT_EQ(summary.minutes, c.minutes) << c.name;
        }
        ExpectSameSummary(summary, PlainSummary(c.bytes, float(altitude)), c.name);
    }
}

TEST_P(DaySummaries, LongRangeEqualsThePlainFoldDayByDay)
{
    const int altitude = GetParam();
    // The range starts a day before the first case, so that its first day has no file, and ends on
    // the last case.
    const Date first = MakeDate(2023, 12, 27), last = MakeDate(2024, 3, 2);
    LongRange range;
    // The later date is passed before the earlier one; range.first must come out as the earlier
    // all the same.
    ASSERT_EQ(LoadLongRange(folder.path(), last, first, altitude, range), LongRangeStatus::Loaded);
    EXPECT_EQ(range.first, first);
    // 5 days of December, 31 of January, 29 of February in a leap year and 2 of March make 67.
    ASSERT_EQ(range.dayCount, 67);
    ASSERT_EQ(range.days.size(), 67u);
    // Dates without a case, such as 12 January, are not in the map and are expected to look like a
    // missing file.
    std::map<Date, std::optional<std::string>> files;
    for (const DayCase& c : DayCases())
        files[c.date] = c.bytes;
    for (int d = 0; d < range.dayCount; ++d) {
        const Date date = first + std::chrono::days{d};
        const auto file = files.find(date);
        ExpectSameSummary(
            range.days[std::size_t(d)],
            PlainSummary(file == files.end() ? std::nullopt : file->second, float(altitude)),
            "day " + std::to_string(d));
    }
}

// Sea level, a usual station, and one so high that sea-level values spread wide.
INSTANTIATE_TEST_SUITE_P(Altitudes, DaySummaries, ::testing::Values(0, 173, 3333));

TEST(DaySummary, MinAndMaxCountEveryLineMeansTheLastLineOfAMinute)
{
    TempFolder folder;
    const Date date = MakeDate(2024, 1, 10);
    folder.writeDay(date, "10:00:00,5.0,50.0,1000.0\r\n10:01:00,6.0,45.0,999.0\r\n"
                          "10:00:00,7.0,40.0,1001.0\r\n");
    DaySummary s;
    ASSERT_EQ(LoadDaySummary(folder.path(), date, 0, s), Loaded);
    EXPECT_EQ(s.minutes, 2);
    // 5.0 stands only in the replaced 10:00 line, so the minimum still sees it.
    EXPECT_EQ(s.temperature.min, 5.0f);
    EXPECT_EQ(s.temperature.max, 7.0f);
    // The last line of 10:00 and the line of 10:01 give (7 + 6) / 2 = 6.5; with the replaced line
    // it would be 6.
    EXPECT_EQ(s.temperature.mean, 6.5f);
    EXPECT_EQ(s.humidity.mean, 42.5f);
    EXPECT_EQ(s.pressure.min, 999.0f);
    EXPECT_EQ(s.pressure.mean, 1000.0f);
    // At altitude 0 the sea-level pressure is the pressure.
    EXPECT_EQ(s.seaLevelPressure.max, 1001.0f);
    EXPECT_EQ(s.seaLevelPressure.mean, 1000.0f);
}

// A temperature below absolute zero and a pressure past the float range are no readings: the
// line keeps its other values, and the sea level needs both.
TEST(DaySummary, SeaLevelMinMaxAndMeanComeFromTheSameReadings)
{
    TempFolder folder;
    const Date date = MakeDate(2024, 1, 10);
    folder.writeDay(date, "10:00:00,-273.5,50,1000\r\n10:01:00,10.0,50,1000\r\n"
                          "10:02:00,10.0,50,3.4e38\r\n10:03:00,20.0,50,1000\r\n");
    DaySummary s;
    ASSERT_EQ(LoadDaySummary(folder.path(), date, 3333, s), Loaded);
    EXPECT_EQ(s.minutes, 4);
    // Only 10:01 and 10:03 have both a temperature and a pressure. Colder air needs the larger
    // correction, so the 10 degree line gives the maximum and the 20 degree line the minimum.
    const float cool = ReduceToSeaLevel(1000, 10, 3333);
    const float warm = ReduceToSeaLevel(1000, 20, 3333);
    EXPECT_EQ(s.seaLevelPressure.min, warm);
    EXPECT_EQ(s.seaLevelPressure.max, cool);
    // Summed in double and rounded to float once, at the end; adding floats could differ in the
    // last bit.
    EXPECT_EQ(s.seaLevelPressure.mean, float((double(cool) + double(warm)) / 2));
    // 10:02 counts here although its pressure was dropped, so the mean is over three minutes, not
    // the two of the sea level.
    EXPECT_EQ(s.temperature.mean, float((10.0 + 10 + 20) / 3));
    EXPECT_EQ(s.pressure.max, 1000.0f);
    EXPECT_EQ(s.rejected, (RejectedCounts{1, 0, 1}));
}

TEST(DaySummary, HasNoFixedStartingValues)
{
    TempFolder folder;
    const Date date = MakeDate(2024, 1, 10);
    folder.writeDay(date, "5:00:00,-45.5,100,1050\r\n5:01:00,-41.0,100,1051\r\n");
    DaySummary s;
    ASSERT_EQ(LoadDaySummary(folder.path(), date, 173, s), Loaded);
    // The extremes of a DaySeries start at -40 and would keep that as the maximum; a summary must
    // give the highest reading itself.
    EXPECT_EQ(s.temperature.max, -41.0f);
    EXPECT_EQ(s.humidity.min, 100.0f);
    EXPECT_EQ(s.pressure.min, 1050.0f);
}

TEST(DaySummary, DayWithoutReadingsHasNoValues)
{
    TempFolder folder;
    const Date date = MakeDate(2024, 1, 10);
    folder.writeDay(date, "garbage\r\n");
    DaySummary s;
    // The file has bytes, so it counts as loaded although no line can be read; zero minutes and
    // NaN values are what mark the day as empty.
    ASSERT_EQ(LoadDaySummary(folder.path(), date, 173, s), Loaded);
    EXPECT_EQ(s.minutes, 0);
    EXPECT_TRUE(std::isnan(s.temperature.min));
    EXPECT_TRUE(std::isnan(s.temperature.mean));
    EXPECT_TRUE(std::isnan(s.seaLevelPressure.max));
}

} // namespace
