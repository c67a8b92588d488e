// The same calendar day in other years: which files one listing of the folder finds, the
// minutes gathered from them against the plain reading procedure, and the --history CSV.

#include "day_history.h"
#include "history_report.h"
#include "plain_fold.h"
#include "readings_folder.h"
#include "readings_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A day's lines at scattered minutes, some written twice (the later line wins), zeros of
// both signs and a broken line now and then.
std::string RandomDay(unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes;
    for (int n = 0; n < 900; ++n) {
        const int minute = int(random() % 1440);
        if (random() % 30 == 0) {
            bytes += "broken\r\n";
            continue;
        }
        const int tenths = int(random() % 600) - 200;
        char line[80];
        std::snprintf(line, sizeof line, "%d:%02d:00,%s%.1f,%.1f,%.1f\r\n", minute / 60,
                      minute % 60, tenths == 0 && random() % 2 ? "-" : "", tenths / 10.0,
                      (random() % 1001) / 10.0, (9800 + int(random() % 500)) / 10.0);
        bytes += line;
    }
    return bytes;
}

// A folder of years with the faults a real one has: a day's file missing in some years,
// empty or unreadable in others, leap days, names that only look like readings files.
class HistoryFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::pair<Date, unsigned> days[] = {
            {MakeDate(2017, 8, 10), 3},  {MakeDate(2019, 8, 10), 1}, {MakeDate(2020, 8, 10), 2},
            {MakeDate(2023, 8, 10), 4},  {MakeDate(2020, 2, 29), 5}, {MakeDate(2016, 2, 29), 6},
            {MakeDate(2000, 2, 29), 7},  {MakeDate(2019, 2, 28), 8}, {MakeDate(2023, 3, 1), 9},
            {MakeDate(2015, 8, 11), 10},
        };
        for (const auto& [date, seed] : days) {
            m_bytes[date] = RandomDay(seed);
            folder.writeDay(date, m_bytes[date]);
        }
        // As the last lines: at 23:57 zeros of both signs as the lowest, the earlier year's
        // first; at 23:58 a sea level of no number in 2020 and a usual reading in 2017.
        const std::pair<Date, const char*> lastLines[] = {
            {MakeDate(2017, 8, 10), "23:57:00,-0.0,50.0,1000.0\r\n23:58:00,10.0,60.0,990.0\r\n"},
            {MakeDate(2019, 8, 10), "23:57:00,0.0,50.0,1000.0\r\n"},
            {MakeDate(2020, 8, 10), "23:57:00,5.0,50.0,1000.0\r\n23:58:00,-273.5,50.0,1000.0\r\n"},
        };
        for (const auto& [date, lines] : lastLines) {
            m_bytes[date] += lines;
            folder.writeDay(date, m_bytes[date]);
        }
        folder.writeDay(MakeDate(2021, 8, 10), "");
        folder.writeDay(MakeDate(2022, 8, 10), "no readings\r\n");
        std::filesystem::create_directory(folder.path() + "/vantrel20180810.csv");

        const std::string line = "12:00:00,20.0,50.0,1000.0\r\n";
        for (const char* name :
             {"vantrel20150810.csv.bak", "Vantrel20150810.csv", "vantrel2015081.csv",
              "vantrel201508100.csv", "vantrel2015-810.csv", "vantrel+2015081.csv",
              "xvantrel20150810.csv", "vantrel20150810.CSV", "notes.txt", "vantrel20210229.csv",
              "vantrel19000229.csv", "vantrel20130230.csv", "vantrel20150800.csv"})
            folder.write(name, line);
    }

    // The plain history: the listed years' files read by the plain procedure, in year order.
    std::unique_ptr<DayHistory> PlainHistory(const std::vector<int>& years, Date date,
                                             int altitude) const
    {
        auto history = std::make_unique<DayHistory>();
        history->years.clear();
        history->yearCount.fill(0);
        HistoryQuantity* const quantities[] = {&history->temperature, &history->humidity,
                                               &history->pressure, &history->seaLevelPressure};
        std::vector<std::vector<double>> sums(4, std::vector<double>(kMinutesPerDay, 0));
        std::vector<std::vector<int>> counts(4, std::vector<int>(kMinutesPerDay, 0));
        const DateParts d = SplitDate(date);
        for (const int year : years) {
            auto day = std::make_unique<DaySeries>();
            day->present.fill(0);
            for (const ReadingLine& l : PlainLines(m_bytes.at(MakeDate(year, d.month, d.day))))
                PlainStore(l, float(altitude), *day);
            history->years.push_back(year);
            for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
                if (!day->present[m])
                    continue;
                ++history->yearCount[m];
                const float values[] = {day->temperature[m], day->humidity[m], day->pressure[m],
                                        day->seaLevelPressure[m]};
                for (std::size_t q = 0; q < 4; ++q) {
                    if (std::isnan(values[q]))
                        continue;
                    HistoryQuantity& out = *quantities[q];
                    if (counts[q][m] == 0 || values[q] < out.min[m])
                        out.min[m] = values[q];
                    if (counts[q][m] == 0 || values[q] > out.max[m])
                        out.max[m] = values[q];
                    sums[q][m] += values[q];
                    ++counts[q][m];
                }
            }
        }
        for (std::size_t q = 0; q < 4; ++q) {
            for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
                HistoryQuantity& out = *quantities[q];
                if (counts[q][m] == 0)
                    out.min[m] = out.max[m] = out.mean[m] = std::nanf("");
                else
                    out.mean[m] = float(sums[q][m] / counts[q][m]);
            }
        }
        return history;
    }

    TempFolder folder;

private:
    std::map<Date, std::string> m_bytes;
};

// The first minute at which two histories differ, or nothing.
std::string FirstDifference(const DayHistory& a, const DayHistory& b)
{
    if (a.years != b.years)
        return "years";
    const HistoryQuantity* const x[] = {&a.temperature, &a.humidity, &a.pressure,
                                        &a.seaLevelPressure};
    const HistoryQuantity* const y[] = {&b.temperature, &b.humidity, &b.pressure,
                                        &b.seaLevelPressure};
    for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
        const std::string minute = "minute " + std::to_string(m);
        if (a.yearCount[m] != b.yearCount[m])
            return minute + " year count";
        for (std::size_t q = 0; q < 4; ++q) {
            // Every NaN the history writes is "no value"; its bits do not matter.
            auto same = [](float u, float v) {
                return (std::isnan(u) && std::isnan(v)) || SameBits(u, v);
            };
            if (!same(x[q]->min[m], y[q]->min[m]) || !same(x[q]->max[m], y[q]->max[m]) ||
                !same(x[q]->mean[m], y[q]->mean[m]))
                return minute + " quantity " + std::to_string(q) + ": " +
                       std::to_string(x[q]->min[m]) + " " + std::to_string(y[q]->min[m]) + " " +
                       std::to_string(x[q]->mean[m]) + " " + std::to_string(y[q]->mean[m]);
        }
    }
    return "";
}

// The other years of `date` in the folder's one listing.
std::vector<Date> OtherYears(const std::string& folder, Date date)
{
    const std::optional<ReadingsStamps> files = ListReadingsFiles(folder);
    return files ? SameDayInOtherYears(*files, date) : std::vector<Date>{};
}

std::vector<int> YearsOf(const std::vector<Date>& days)
{
    std::vector<int> years;
    for (const Date d : days)
        years.push_back(SplitDate(d).year);
    return years;
}

TEST_F(HistoryFolder, OneListingFindsTheOtherYearsOfTheSameDay)
{
    const struct
    {
        Date date;
        std::vector<int> years;
    } cases[] = {
        // 2018 is a folder, no file; 2021 and 2022 give no readings, but are files named so.
        {MakeDate(2023, 8, 10), {2017, 2019, 2020, 2021, 2022}},
        {MakeDate(2016, 8, 10), {2017, 2019, 2020, 2021, 2022, 2023}},
        {MakeDate(2023, 8, 11), {2015}},
        {MakeDate(2024, 2, 29), {2000, 2016, 2020}},
        {MakeDate(2020, 2, 29), {2000, 2016}},
        {MakeDate(2023, 2, 28), {2019}},
        {MakeDate(2024, 3, 1), {2023}},
        {MakeDate(2023, 1, 1), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearsOf(OtherYears(folder.path(), c.date)), c.years) << IsoDate(c.date);
    EXPECT_TRUE(OtherYears(folder.path() + "/missing", MakeDate(2023, 8, 10)).empty());
}

TEST_F(HistoryFolder, MinutesOfTheOtherYearsEqualThePlainProcedure)
{
    const struct
    {
        Date date;
        std::vector<int> years; // those whose file gives readings
    } cases[] = {
        {MakeDate(2023, 8, 10), {2017, 2019, 2020}},
        {MakeDate(2024, 2, 29), {2000, 2016, 2020}},
        {MakeDate(2021, 3, 1), {2023}},
    };
    auto history = std::make_unique<DayHistory>();
    for (const auto& c : cases) {
        for (const int altitude : {0, 173, 3333}) {
            LoadDayHistory(folder.path(), c.date, OtherYears(folder.path(), c.date), altitude,
                           *history);
            EXPECT_EQ(history->years, c.years);
            EXPECT_EQ(FirstDifference(*history, *PlainHistory(c.years, c.date, altitude)), "")
                << IsoDate(c.date) << " at " << altitude << " m";
        }
    }
    // 2020's temperature below absolute zero at 23:58 is no reading: the year counts by its
    // other values, and 2017's temperature and sea level stand alone.
    LoadDayHistory(folder.path(), MakeDate(2023, 8, 10),
                   OtherYears(folder.path(), MakeDate(2023, 8, 10)), 173, *history);
    const std::size_t minute = 23 * 60 + 58;
    EXPECT_EQ(history->yearCount[minute], 2);
    const float seaLevel2017 = PlainSeaLevel(990.0f, 10.0f, 173);
    EXPECT_EQ(history->seaLevelPressure.min[minute], seaLevel2017);
    EXPECT_EQ(history->seaLevelPressure.mean[minute], seaLevel2017);
    EXPECT_EQ(history->temperature.min[minute], 10.0f);
}

TEST_F(HistoryFolder, LoadsOnSeveralThreadsAtOnceAgree)
{
    auto alone = std::make_unique<DayHistory>();
    LoadDayHistory(folder.path(), MakeDate(2023, 8, 10),
                   OtherYears(folder.path(), MakeDate(2023, 8, 10)), 173, *alone);
    std::vector<std::unique_ptr<DayHistory>> histories;
    for (int t = 0; t < 3; ++t)
        histories.push_back(std::make_unique<DayHistory>());
    {
        std::vector<std::jthread> threads;
        for (auto& h : histories) {
            threads.emplace_back([this, history = h.get()] {
                LoadDayHistory(folder.path(), MakeDate(2023, 8, 10),
                               OtherYears(folder.path(), MakeDate(2023, 8, 10)), 173, *history);
            });
        }
    }
    for (const auto& h : histories)
        EXPECT_EQ(FirstDifference(*h, *alone), "");
}

TEST(HistoryReport, CsvRowsOfEveryMinuteOfTheDayOrItsHistory)
{
    TempFolder folder;
    folder.writeDay(MakeDate(2024, 8, 10), "0:00:00,20.0,50,1000\r\n0:02:00,-0.0,55,1001\r\n");
    folder.writeDay(MakeDate(2023, 8, 10), "0:00:00,18.0,60,1002\r\n0:01:00,-0.0,61,1003\r\n");
    folder.writeDay(MakeDate(2022, 8, 10), "0:00:00,22.0,40,998\r\n0:01:00,-0.0,41,999\r\n"
                                           "0:03:00,1.5,42,1000\r\n0:03:00,2.5,43,1001\r\n");
    auto day = std::make_unique<DaySeries>();
    ASSERT_EQ(LoadDaySeries(folder.path(), 2024, 8, 10, 0, *day), Loaded);
    auto history = std::make_unique<DayHistory>();
    LoadDayHistory(folder.path(), MakeDate(2024, 8, 10),
                   OtherYears(folder.path(), MakeDate(2024, 8, 10)), 0, *history);
    // At altitude 0 the sea level is the pressure. The day's own -0 is written as the day's
    // --csv writes it; the other years' figures have no negative zero.
    EXPECT_EQ(HistoryCsv(*day, *history),
              "time,temperature,humidity,pressure,sea_level_pressure,"
              "temperature_history_min,temperature_history_max,temperature_history_mean,"
              "humidity_history_min,humidity_history_max,humidity_history_mean,"
              "pressure_history_min,pressure_history_max,pressure_history_mean,"
              "sea_level_history_min,sea_level_history_max,sea_level_history_mean,"
              "history_years\n"
              "00:00,20,50,1000,1000,18,22,20,40,60,50,998,1002,1000,998,1002,1000,2\n"
              "00:01,,,,,0,0,0,41,61,51,999,1003,1001,999,1003,1001,2\n"
              "00:02,-0,55,1001,1001,,,,,,,,,,,,,0\n"
              "00:03,,,,,2.5,2.5,2.5,43,43,43,1001,1001,1001,1001,1001,1001,1\n");
}

} // namespace
