// The day and period loads take shortcuts for speed (a one-pass parser for the logger's usual
// lines, remembered sea-level factors, extremes kept in registers). Here they must give, bit
// for bit, what the plain procedure gives: every CR-terminated line parsed by the full grammar
// and folded one field at a time, with the barometric formula worked out for every sample.

#include "day_series.h"
#include "period_series.h"
#include "plain_fold.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

void PlainMax(float value, float& field)
{
    if (value > field)
        field = value;
}

void PlainMin(float value, float& field)
{
    if (value < field)
        field = value;
}

// Which quantities each bin has seen: temperature, humidity, pressure.
using Seen = std::vector<std::array<bool, 3>>;

void PlainFold(int dayIndex, const ReadingLine& l, float altitude, ReadingExtremes& e,
               std::vector<PeriodBin>& bins, Seen& seen)
{
    const std::size_t i = std::size_t(dayIndex * 288 + l.hour * 12 + l.minute / 5);
    PeriodBin& b = bins[i];
    b.present = 1;
    seen[i][0] |= !std::isnan(l.temperature);
    seen[i][1] |= !std::isnan(l.humidity);
    seen[i][2] |= !std::isnan(l.pressure);
    PlainMax(l.humidity, b.maxHumidity);
    PlainMax(l.temperature, b.maxTemperature);
    if (l.pressure > b.maxPressure) {
        b.maxPressure = l.pressure;
        b.seaLevelAtMaxPressure = PlainSeaLevel(l.pressure, l.temperature, altitude);
    }
    PlainMin(l.humidity, b.minHumidity);
    PlainMin(l.temperature, b.minTemperature);
    if (l.pressure < b.minPressure) {
        b.minPressure = l.pressure;
        b.seaLevelAtMinPressure = PlainSeaLevel(l.pressure, l.temperature, altitude);
    }
    PlainMax(l.temperature, e.maxTemperature);
    PlainMax(l.humidity, e.maxHumidity);
    if (l.pressure > e.maxPressure) {
        e.maxPressure = l.pressure;
        e.maxSeaLevelPressure = PlainSeaLevel(l.pressure, l.temperature, altitude);
    }
    PlainMin(l.temperature, e.minTemperature);
    PlainMin(l.humidity, e.minHumidity);
    if (l.pressure < e.minPressure) {
        e.minPressure = l.pressure;
        e.minSeaLevelPressure = PlainSeaLevel(l.pressure, l.temperature, altitude);
    }
}

// A bin with readings none of which has a quantity holds NaN for it (and for the sea level
// when that is the pressure); the period's sea-level extremes leave out a NaN.
void PlainFinish(std::vector<PeriodBin>& bins, const Seen& seen, ReadingExtremes& e)
{
    for (std::size_t i = 0; i < bins.size(); ++i) {
        PeriodBin& b = bins[i];
        if (!b.present)
            continue;
        if (!seen[i][0])
            b.minTemperature = b.maxTemperature = NAN;
        if (!seen[i][1])
            b.minHumidity = b.maxHumidity = NAN;
        if (!seen[i][2])
            b.minPressure = b.maxPressure = b.seaLevelAtMinPressure = b.seaLevelAtMaxPressure = NAN;
    }
    const ReadingExtremes reset;
    if (std::isnan(e.maxSeaLevelPressure))
        e.maxSeaLevelPressure = reset.maxSeaLevelPressure;
    if (std::isnan(e.minSeaLevelPressure))
        e.minSeaLevelPressure = reset.minSeaLevelPressure;
}

// A tenth as the logger prints it, or now and then in another form the grammar allows.
std::string Tenths(int tenths, std::mt19937& random)
{
    char text[32];
    const char* sign = tenths < 0 ? "-" : "";
    const int magnitude = std::abs(tenths);
    if (tenths == 0 && random() % 2 == 0)
        return "-0.0"; // ties with every other zero
    switch (random() % 16) {
    case 0:
        std::snprintf(text, sizeof text, " +%d.%de0", magnitude / 10, magnitude % 10);
        return tenths < 0 ? " -" + std::string(text + 2) : text;
    case 1:
        std::snprintf(text, sizeof text, "%s%d.%d0", sign, magnitude / 10, magnitude % 10);
        return text;
    default:
        std::snprintf(text, sizeof text, "%s%d.%d", sign, magnitude / 10, magnitude % 10);
        return text;
    }
}

// A day of readings in the logger's form with the faults real files have: minutes out of
// order, repeated and missing, a few broken lines, pressures that tie at other temperatures,
// lines from other fields' ranges, and enough bytes to cross a read chunk's end.
// With `blanks`, a reading is now and then left empty, as a logger without that sensor
// writes it.
std::string RandomDay(unsigned seed, bool blanks)
{
    std::mt19937 random(seed);
    // Humidity reaches zero first as -0 and last as +0: only the first of equal values counts.
    std::string bytes = "0:00:00,20.0,-0.0,1000.0\r\n";
    int temperature = int(random() % 400) - 100;
    int pressure = 10000;
    for (int n = 0; n < 2600; ++n) {
        int minute = n % 1440;
        if (random() % 8 == 0)
            minute = int(random() % 1440);
        temperature += int(random() % 7) - 3;
        // Within two hectopascals, so that even the period's extremes are reached again and
        // again at other temperatures.
        pressure = std::clamp(pressure + int(random() % 5) - 2, 9990, 10010);
        const int humidity = random() % 10 == 0 ? 0 : int(random() % 1001);
        if (random() % 50 == 0) {
            bytes += "garbage,1,2\r\n";
            continue;
        }
        std::string fields[3] = {Tenths(temperature, random), Tenths(humidity, random),
                                 Tenths(pressure, random)};
        // Mostly one quantity for long stretches, as an indoor logger without a barometer.
        if (blanks && (minute / 60) % 3 != 0)
            fields[(minute / 60) % 3].clear();
        if (blanks && random() % 7 == 0)
            fields[random() % 3].clear();
        bytes += std::to_string(minute / 60) + ":" + (minute % 60 < 10 ? "0" : "") +
                 std::to_string(minute % 60) + ":00," + fields[0] + "," + fields[1] + "," +
                 fields[2] + "\r\n";
    }
    return bytes + "23:59:00,20.0,0.0,1000.0\r\n";
}

void ExpectSameExtremes(const ReadingExtremes& a, const ReadingExtremes& b)
{
    EXPECT_TRUE(SameBits(a.maxTemperature, b.maxTemperature));
    EXPECT_TRUE(SameBits(a.maxHumidity, b.maxHumidity));
    EXPECT_TRUE(SameBits(a.maxPressure, b.maxPressure));
    EXPECT_TRUE(SameBits(a.minTemperature, b.minTemperature));
    EXPECT_TRUE(SameBits(a.minHumidity, b.minHumidity));
    EXPECT_TRUE(SameBits(a.minPressure, b.minPressure));
    EXPECT_TRUE(SameBits(a.maxSeaLevelPressure, b.maxSeaLevelPressure));
    EXPECT_TRUE(SameBits(a.minSeaLevelPressure, b.minSeaLevelPressure));
}

bool SameBin(const PeriodBin& a, const PeriodBin& b)
{
    return a.present == b.present && SameBits(a.maxHumidity, b.maxHumidity) &&
           SameBits(a.minHumidity, b.minHumidity) && SameBits(a.maxTemperature, b.maxTemperature) &&
           SameBits(a.minTemperature, b.minTemperature) && SameBits(a.maxPressure, b.maxPressure) &&
           SameBits(a.minPressure, b.minPressure) &&
           SameBits(a.seaLevelAtMaxPressure, b.seaLevelAtMaxPressure) &&
           SameBits(a.seaLevelAtMinPressure, b.seaLevelAtMinPressure);
}

constexpr int kDays = 4;
const Date kFirst = MakeDate(2020, 2, 27);

// The altitude, and whether readings are left empty.
class LoadsAgainstPlain : public ::testing::TestWithParam<std::tuple<int, bool>>
{
protected:
    void SetUp() override
    {
        for (int d = 0; d < kDays; ++d) {
            m_days.push_back(RandomDay(unsigned(d + 1), std::get<1>(GetParam())));
            folder.writeDay(kFirst + std::chrono::days{d}, m_days.back());
        }
    }
    const std::string& day(int d) const { return m_days[std::size_t(d)]; }

    TempFolder folder;

private:
    std::vector<std::string> m_days;
};

TEST_P(LoadsAgainstPlain, PeriodLoadEqualsThePlainProcedure)
{
    const int altitude = std::get<0>(GetParam());
    std::vector<PeriodBin> bins;
    ReadingExtremes extremes;
    int dayCount = 0;
    ASSERT_EQ(LoadPeriodSeries(folder.path(), kFirst, kFirst + std::chrono::days{kDays - 1},
                               altitude, bins, extremes, dayCount),
              Loaded);

    std::vector<PeriodBin> plainBins(std::size_t(kDays) * 288);
    Seen seen(plainBins.size());
    ReadingExtremes plainExtremes;
    for (int d = 0; d < kDays; ++d) {
        for (const ReadingLine& line : PlainLines(day(d)))
            PlainFold(d, line, float(altitude), plainExtremes, plainBins, seen);
    }
    PlainFinish(plainBins, seen, plainExtremes);
    ASSERT_EQ(bins.size(), plainBins.size());
    for (std::size_t i = 0; i < bins.size(); ++i)
        ASSERT_TRUE(SameBin(bins[i], plainBins[i])) << "bin " << i;
    ExpectSameExtremes(extremes, plainExtremes);
}

TEST_P(LoadsAgainstPlain, DayLoadEqualsThePlainProcedure)
{
    const int altitude = std::get<0>(GetParam());
    for (int d = 0; d < kDays; ++d) {
        auto series = std::make_unique<DaySeries>();
        const DateParts date = SplitDate(kFirst + std::chrono::days{d});
        ASSERT_EQ(LoadDaySeries(folder.path(), date.year, date.month, date.day, altitude, *series),
                  Loaded);

        auto plain = std::make_unique<DaySeries>(); // all zero, extremes at their reset values
        for (const ReadingLine& line : PlainLines(day(d)))
            PlainStore(line, float(altitude), *plain);

        for (std::size_t i = 0; i < 1440; ++i) {
            ASSERT_EQ(series->present[i], plain->present[i]) << i;
            ASSERT_TRUE(SameBits(series->temperature[i], plain->temperature[i])) << i;
            ASSERT_TRUE(SameBits(series->humidity[i], plain->humidity[i])) << i;
            ASSERT_TRUE(SameBits(series->pressure[i], plain->pressure[i])) << i;
            ASSERT_TRUE(SameBits(series->seaLevelPressure[i], plain->seaLevelPressure[i])) << i;
        }
        ExpectSameExtremes(series->extremes, plain->extremes);
    }
}

// Sea level, a usual station, and one so high that sea-level values spread wide.
INSTANTIATE_TEST_SUITE_P(Altitudes, LoadsAgainstPlain,
                         ::testing::Combine(::testing::Values(0, 173, 3333), ::testing::Bool()));

} // namespace
