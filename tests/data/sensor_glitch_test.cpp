// A sensor that fails writes values no weather gives (999999 for a failed read, 0 hPa after a
// reset). Such a value is no reading in every load: each figure is what the same file without
// it gives, and the load counts what it left out.

#include "day_series.h"
#include "day_summary.h"
#include "long_range.h"
#include "long_range_records.h"
#include "long_range_report.h"
#include "period_series.h"
#include "readings_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace {

const Date kDay = MakeDate(2024, 7, 1);

// The sound lines of the day; the glitches are added around them.
const std::string kSound = "0:00:00,24.5,60,1000.5\r\n"
                           "0:01:00,24.6,61,1000.4\r\n"
                           "0:03:00,24.8,62,1000.2\r\n";

struct GlitchCase
{
    const char* line;
    RejectedCounts rejected;
    std::uint8_t bits; // of minute 0:02
    // The minute's values that stay readings (NaN where none).
    float temperature, humidity, pressure;
};

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

void PrintTo(const GlitchCase& c, std::ostream* os)
{
    *os << std::string(c.line, std::strlen(c.line) - 2);
}

class SensorGlitch : public ::testing::TestWithParam<GlitchCase>
{
};

TEST_P(SensorGlitch, IsNoReadingInEveryLoadAndIsCounted)
{
    const GlitchCase& c = GetParam();
    TempFolder glitched;
    TempFolder sound;
    glitched.writeDay(kDay, kSound + c.line);
    // The same file with what the glitch leaves of its line, or without the line.
    std::string kept;
    if (!std::isnan(c.temperature) || !std::isnan(c.humidity) || !std::isnan(c.pressure)) {
        const auto field = [](float v) { return std::isnan(v) ? std::string() : CsvNumber(v); };
        kept = "0:02:00," + field(c.temperature) + ',' + field(c.humidity) + ',' +
               field(c.pressure) + "\r\n";
    }
    sound.writeDay(kDay, kSound + kept);

    auto day = std::make_unique<DaySeries>();
    auto expected = std::make_unique<DaySeries>();
    ASSERT_EQ(LoadDaySeries(glitched.path(), 2024, 7, 1, 173, *day), Loaded);
    ASSERT_EQ(LoadDaySeries(sound.path(), 2024, 7, 1, 173, *expected), Loaded);
    EXPECT_EQ(day->rejectedCounts, c.rejected) << c.line;
    EXPECT_EQ(day->rejected[2], c.bits) << c.line;
    EXPECT_EQ(DayCsv(*day), DayCsv(*expected)) << c.line;
    // The extremes are those of the sound file; the text adds what was left out.
    std::string stats = DayStatsJson(Loaded, *expected);
    if (c.rejected.Total() > 0)
        stats.insert(stats.size() - 2,
                     ",\"rejected\":{\"temperature\":" + std::to_string(c.rejected.temperature) +
                         ",\"humidity\":" + std::to_string(c.rejected.humidity) +
                         ",\"pressure\":" + std::to_string(c.rejected.pressure) + "}");
    EXPECT_EQ(DayStatsJson(Loaded, *day), stats) << c.line;

    std::vector<PeriodBin> bins, expectedBins;
    ReadingExtremes extremes, expectedExtremes;
    int dayCount = 0;
    RejectedCounts periodRejected;
    ASSERT_EQ(LoadPeriodSeries(glitched.path(), kDay, kDay, 173, bins, extremes, dayCount,
                               &periodRejected),
              Loaded);
    ASSERT_EQ(
        LoadPeriodSeries(sound.path(), kDay, kDay, 173, expectedBins, expectedExtremes, dayCount),
        Loaded);
    EXPECT_EQ(periodRejected, c.rejected) << c.line;
    EXPECT_EQ(PeriodCsv(kDay, bins), PeriodCsv(kDay, expectedBins)) << c.line;
    EXPECT_EQ(PeriodStatsJson(Loaded, 1, bins, extremes),
              PeriodStatsJson(Loaded, 1, expectedBins, expectedExtremes))
        << c.line;

    LongRange range, expectedRange;
    ASSERT_EQ(LoadLongRange(glitched.path(), kDay, kDay, 173, range), LongRangeStatus::Loaded);
    ASSERT_EQ(LoadLongRange(sound.path(), kDay, kDay, 173, expectedRange), LongRangeStatus::Loaded);
    EXPECT_EQ(range.days[0].rejected, c.rejected) << c.line;
    EXPECT_EQ(LongRangeCsv(kDay, range.days), LongRangeCsv(kDay, expectedRange.days)) << c.line;
    EXPECT_EQ(LongRangeStatsJson(1, FindLongRangeRecords(kDay, range.days)),
              LongRangeStatsJson(1, FindLongRangeRecords(kDay, expectedRange.days)))
        << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SensorGlitch,
    ::testing::Values(GlitchCase{"0:02:00,999999,50,1000\r\n", {1, 0, 0}, 1, kNone, 50, 1000},
                      GlitchCase{"0:02:00,-500,50,1000\r\n", {1, 0, 0}, 1, kNone, 50, 1000},
                      GlitchCase{"0:02:00,24.7,150,1000\r\n", {0, 1, 0}, 2, 24.7f, kNone, 1000},
                      GlitchCase{"0:02:00,24.7,61,5000\r\n", {0, 0, 1}, 4, 24.7f, 61, kNone},
                      GlitchCase{"0:02:00,24.7,61,0\r\n", {0, 0, 1}, 4, 24.7f, 61, kNone},
                      // Nothing left: the minute has no reading at all.
                      GlitchCase{"0:02:00,999999,-1,0\r\n", {1, 1, 1}, 7, kNone, kNone, kNone},
                      // The limits themselves are readings; a hair beyond is none.
                      GlitchCase{"0:02:00,-90,0,300\r\n", {0, 0, 0}, 0, -90, 0, 300},
                      GlitchCase{"0:02:00,70,100,1100\r\n", {0, 0, 0}, 0, 70, 100, 1100},
                      GlitchCase{"0:02:00,-90.1,-0.1,299.9\r\n", {1, 1, 1}, 7, kNone, kNone, kNone},
                      GlitchCase{
                          "0:02:00,70.1,100.1,1100.1\r\n", {1, 1, 1}, 7, kNone, kNone, kNone},
                      // An empty field is no glitch.
                      GlitchCase{"0:02:00,,61,\r\n", {0, 0, 0}, 0, kNone, 61, kNone}));

TEST(SensorGlitchText, SoundReadingsPrintAsTheyAlwaysHave)
{
    std::string out = "{";
    AppendRejected(out, RejectedCounts{});
    EXPECT_EQ(out, "{");
    AppendRejected(out, RejectedCounts{0, 2, 0});
    EXPECT_EQ(out, "{,\"rejected\":{\"temperature\":0,\"humidity\":2,\"pressure\":0}");
}

} // namespace
