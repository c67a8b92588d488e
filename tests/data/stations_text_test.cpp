// Several loggers' --csv and --stats parts against plain computations: the CSV as the outer
// join by time of each station's own CSV, the differences worked out minute by minute.

#include "hand_built_readings.h"
#include "long_range_report.h"
#include "readings_text.h"
#include "stations_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Marks a value the logger did not deliver, while the rest of its sample still counts.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
const Date kFirst{std::chrono::year{2018} / 8 / 9};

// The line end that closes a text adds no empty last entry, so the size is the header plus the
// rows.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The plain join: station 1's header, then each other station's columns suffixed "_k"; a row
// for every time any station's own CSV has, each station's fields or as many empty ones.
std::string OuterJoin(const std::vector<std::string>& csvs)
{
    // For each station, maps a row's time to the rest of that row. The rest keeps its leading
    // comma, so it can be appended to a joined row as it is: "00:01,25.2,55" is stored as
    // ",25.2,55" under "00:01".
    std::vector<std::map<std::string, std::string>> rows(csvs.size());
    std::vector<std::size_t> fields(csvs.size());
    std::set<std::string> times; // "HH:MM", "YYYY-MM-DD HH:MM" and dates sort in time order
    std::string out;
    for (std::size_t k = 0; k < csvs.size(); ++k) {
        const std::vector<std::string> lines = Lines(csvs[k]);
        // Relies on every CSV having a header, even one without readings; an empty text would
        // leave no first line to take.
        const std::string header = lines.front();
        std::size_t column = 0;
        for (std::size_t at = header.find(','); at != std::string::npos;
             at = header.find(',', at + 1))
            ++column;
        // The commas in the header equal the columns after the time, 4 for a day's CSV. A station
        // without a row at some time is filled with that many commas.
        fields[k] = column;
        if (k == 0) {
            out = header;
        } else {
            // The time column is cut off here, since the joined table has only station 1's. The
            // suffix counts from 1, so the second CSV's temperature becomes "temperature_2".
            std::istringstream names(header.substr(header.find(',') + 1));
            for (std::string name; std::getline(names, name, ',');)
                out += ',' + name + '_' + std::to_string(k + 1);
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::size_t comma = lines[i].find(',');
            rows[k][lines[i].substr(0, comma)] = lines[i].substr(comma);
            // The set keeps a time shared by several stations once, which is what merges their
            // rows into one.
            times.insert(lines[i].substr(0, comma));
        }
    }
    out += '\n';
    for (const std::string& time : times) {
        out += time;
        for (std::size_t k = 0; k < csvs.size(); ++k) {
            const auto it = rows[k].find(time);
            out += it != rows[k].end() ? it->second : std::string(fields[k], ',');
        }
        out += '\n';
    }
    return out;
}

// Each sample is hour, minute, temperature, humidity, pressure. Hour and minute travel as floats
// only to share the array, and such small whole numbers convert back exactly.
std::unique_ptr<DaySeries> Day(std::initializer_list<std::array<float, 5>> samples)
{
    auto day = std::make_unique<DaySeries>();
    for (const auto& [hour, minute, t, h, p] : samples)
        StoreMinuteSample(int(hour), int(minute), t, h, p, 173, *day);
    return day;
}

TEST(StationsCsv, DayIsTheOuterJoinOfEachStationsOwnRows)
{
    // Shared minutes, minutes of one station only, a reading without humidity, and a third
    // station that could not be loaded.
    const auto outside = Day(
        {{0, 0, 21.5f, 80, 1001.2f}, {0, 1, 21.4f, 81, 1001.2f}, {12, 0, 30.1f, kNone, 999.8f}});
    const auto inside = Day({{0, 1, 25.2f, 55, 1000.9f}, {23, 59, 24.8f, 57, kNone}});
    // The null pointer is the station that could not be loaded. On the expected side an empty day
    // takes its place, so its columns must still appear, with every field empty.
    const DaySeries* stations[] = {outside.get(), inside.get(), nullptr};
    const auto empty = std::make_unique<DaySeries>();
    const std::string expected = OuterJoin({DayCsv(*outside), DayCsv(*inside), DayCsv(*empty)});
    EXPECT_EQ(StationsDayCsv(stations), expected);
    // Checks the plain join itself, so that an error shared by both sides would not pass unseen.
    // Five samples give four rows because 00:01 occurs in both stations.
    EXPECT_EQ(Lines(expected).size(), 5u); // the header and 00:00, 00:01, 12:00, 23:59
    EXPECT_EQ(Lines(expected)[0],
              "time,temperature,humidity,pressure,sea_level_pressure,temperature_2,humidity_2,"
              "pressure_2,sea_level_pressure_2,temperature_3,humidity_3,pressure_3,"
              "sea_level_pressure_3");
}

TEST(StationsCsv, PeriodHasARowForEveryBinThatAnyStationHas)
{
    std::vector<PeriodBin> outside(2 * kBinsPerDay), inside(2 * kBinsPerDay);
    ReadingExtremes e;
    // Minutes 0 and 3 outside and minute 4 inside all fall into the bin of 00:00. With 06:10 and
    // 23:55 of the next day that makes three rows and the header, the 4 lines checked below. The
    // extremes are only needed for the call and are not checked.
    FoldPeriodSample(0, 0, 0, 20, 70, 1000, 173, e, outside);
    FoldPeriodSample(0, 0, 3, 20.5f, 71, kNone, 173, e, outside);
    FoldPeriodSample(1, 23, 55, 18, 75, 1002, 173, e, outside);
    FoldPeriodSample(0, 0, 4, 24, 50, 999, 173, e, inside);
    FoldPeriodSample(1, 6, 10, 23, 52, 998, 173, e, inside);
    const std::span<const PeriodBin> stations[] = {outside, inside, {}};
    const std::string expected =
        OuterJoin({PeriodCsv(kFirst, outside), PeriodCsv(kFirst, inside), PeriodCsv(kFirst, {})});
    EXPECT_EQ(StationsPeriodCsv(kFirst, stations), expected);
    EXPECT_EQ(Lines(expected).size(), 4u);
}

// The temperature figures are passed as lowest, highest, mean. Humidity is the same for every day
// built here, so its differences between stations come out as zero.
DaySummary Summary(int minutes, float tMin, float tMax, float tMean)
{
    DaySummary d;
    d.minutes = minutes;
    d.temperature = {tMin, tMax, tMean, minutes};
    d.humidity = {40, 60, 50.25f, minutes};
    d.pressure = {kNone, kNone, kNone, 0}; // a logger without barometer
    return d;
}

TEST(StationsCsv, LongRangeWritesEveryDayAndNothingForAStationWithoutTheRange)
{
    const std::vector<DaySummary> outside{Summary(1440, -2.5f, 8, 3.125f), DaySummary{},
                                          Summary(720, 1, 2, 1.5f)};
    const std::vector<DaySummary> inside{Summary(10, 18, 21, 19.5f), Summary(1440, 17, 22, 20),
                                         DaySummary{}};
    // The empty span is a station without the range. Its own CSV is just a header, so the plain
    // join leaves all its fields empty.
    const std::span<const DaySummary> stations[] = {outside, inside, {}};
    const std::string expected = OuterJoin(
        {LongRangeCsv(kFirst, outside), LongRangeCsv(kFirst, inside), LongRangeCsv(kFirst, {})});
    EXPECT_EQ(StationsLongRangeCsv(kFirst, stations), expected);
    // A day without readings still says its 0 minutes; a station without the range says nothing.
    EXPECT_NE(expected.find("2018-08-10,0,,,,,,,,,,,,,1440,17,"), std::string::npos) << expected;
}

// Two decimals as printf writes them, the plain way.
std::string Fixed(double value)
{
    // snprintf cuts a longer text rather than overrunning the buffer; differences of readings need
    // only a few characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The differences of one quantity worked out minute by minute.
std::string PlainDifference(const DaySeries& a, const DaySeries& b,
                            const std::array<float, kMinutesPerDay> DaySeries::*quantity)
{
    std::vector<double> d;
    for (int m = 0; m < kMinutesPerDay; ++m) {
        const float x = (a.*quantity)[m];
        const float y = (b.*quantity)[m];
        // A present minute may still lack one quantity, so presence alone is not enough: a single
        // NaN would spoil the sum.
        if (a.present[m] && b.present[m] && !std::isnan(x) && !std::isnan(y))
            d.push_back(double(y) - double(x));
    }
    // Without a shared minute there is no first difference to start from and the mean would divide
    // by zero.
    if (d.empty())
        return "{\"minutes\":0}";
    double sum = 0, low = d[0], high = d[0];
    for (const double v : d) {
        sum += v;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return "{\"mean\":" + Fixed(sum / double(d.size())) + ",\"min\":" + Fixed(low) +
           ",\"max\":" + Fixed(high) + ",\"minutes\":" + std::to_string(d.size()) + "}";
}

TEST(StationsStats, DayDifferencesAreOverTheMinutesBothHave)
{
    // Both stations have 6:01, 6:02 and 6:03, which gives three temperature differences. Humidity
    // is missing outside at 6:02 and pressure inside at 6:03, so each of those has two. 6:00 and
    // 7:00 exist on one side only.
    const auto outside = Day({{6, 0, 12.3f, 90, 1003.4f},
                              {6, 1, 12.6f, 89, 1003.3f},
                              {6, 2, 13.1f, kNone, 1003.3f},
                              {6, 3, 13.4f, 87, 1003.2f}});
    const auto inside = Day({{6, 1, 22.9f, 48, 1002.1f},
                             {6, 2, 23.0f, 47, 1002.0f},
                             {6, 3, 23.3f, 49, kNone},
                             {7, 0, 23.6f, 50, 1001.9f}});
    const std::string json = DayDifferencesJson(*outside, *inside);
    EXPECT_EQ(json,
              "{\"temperature\":" + PlainDifference(*outside, *inside, &DaySeries::temperature) +
                  ",\"humidity\":" + PlainDifference(*outside, *inside, &DaySeries::humidity) +
                  ",\"pressure\":" + PlainDifference(*outside, *inside, &DaySeries::pressure) +
                  "}");
    EXPECT_NE(json.find("\"minutes\":3}"), std::string::npos) << json; // the temperature's
    EXPECT_NE(json.find("\"minutes\":2}"), std::string::npos) << json; // humidity, pressure
}

TEST(StationsStats, NoSharedMinuteGivesOnlyTheirCount)
{
    // The samples are one minute apart: neighbouring minutes are not paired, and mean, min and max
    // are left out.
    const auto outside = Day({{6, 0, 12.3f, 90, 1003.4f}});
    const auto inside = Day({{6, 1, 22.9f, 48, 1002.1f}});
    EXPECT_EQ(DayDifferencesJson(*outside, *inside),
              "{\"temperature\":{\"minutes\":0},\"humidity\":{\"minutes\":0},"
              "\"pressure\":{\"minutes\":0}}");
}

TEST(StationsStats, LongRangeDifferencesAreOfTheDailyMeans)
{
    const std::vector<DaySummary> outside{Summary(1440, -2.5f, 8, 3.125f), DaySummary{},
                                          Summary(720, 1, 2, 1.5f)};
    // Each day weighs the same however many minutes it has: day 0 gives 16.375 and day 2 gives
    // 19.25, so the mean is 17.8125, written 17.81. Day 1 drops out because outside has no
    // readings.
    const std::vector<DaySummary> inside{Summary(10, 18, 21, 19.5f), Summary(1440, 17, 22, 20),
                                         Summary(5, 17, 22, 20.75f)};
    // Days 0 and 2: 19.5 - 3.125 and 20.75 - 1.5; the humidity's means are equal; no pressure.
    EXPECT_EQ(LongRangeDifferencesJson(outside, inside),
              "{\"temperature\":{\"mean\":17.81,\"min\":16.38,\"max\":19.25,\"days\":2},"
              "\"humidity\":{\"mean\":0.00,\"min\":0.00,\"max\":0.00,\"days\":2},"
              "\"pressure\":{\"days\":0}}");
    // A station without the range shares no day, although the other side has three entries.
    EXPECT_EQ(LongRangeDifferencesJson(outside, {}),
              "{\"temperature\":{\"days\":0},\"humidity\":{\"days\":0},\"pressure\":{\"days\":0}}");
}

} // namespace
