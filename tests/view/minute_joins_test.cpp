/*
 * Checks how the minute readings of one day are joined into a curve: how far apart two readings
 * may lie, which reading a minute stands for, which runs are planned and which lines are painted.
 * The input is mostly a Present, one flag for each minute of the day, set to 1 where a reading
 * exists. A setting and the flags first give a join distance, and that distance then drives the
 * lookup, the plan and the painter. Painting goes to a RecordingCanvas, whose recorded lines or
 * calls are compared in order, either with lists written out here or with what the day view's own
 * curve records.
 */
#include "day_mode.h"
#include "hand_built_readings.h"
#include "minute_joins.h"
#include "profile_store.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Present = std::array<std::uint8_t, kMinutesPerDay>;

// Each listed minute must lie in 0 to 1439, because the index is not checked. Order and duplicates
// make no difference, as a minute only sets its flag.
Present Readings(std::initializer_list<int> minutes)
{
    Present present{};
    for (const int m : minutes)
        present[std::size_t(m)] = 1;
    return present;
}

// Readings every `step` minutes from `first` up to `last`.
Present Every(int step, int first = 0, int last = kMinutesPerDay - 1)
{
    Present present{};
    // `last` is included and `step` must be positive, or the loop would not advance. Every(60)
    // sets 0, 60 and so on up to 1380, which is 24 readings.
    for (int m = first; m <= last; m += step)
        present[std::size_t(m)] = 1;
    return present;
}

// Spacings and settings -----------------------------------------------------------------

// Readings at the given spacings, one after the other, from minute 0.
Present Spaced(std::initializer_list<int> spacings, int repeats)
{
    Present present{};
    // The minute carries over from one repeat to the next, so the spacings must add up to less
    // than a day. {9, 10, 11} repeated 40 times ends at minute 1200, and {57, 60, 63} repeated 7
    // times at 1260.
    int m = 0;
    present[0] = 1;
    for (int r = 0; r < repeats; ++r) {
        for (const int s : spacings) {
            m += s;
            present[std::size_t(m)] = 1;
        }
    }
    return present;
}

// Readings every `step` minutes, without those at the listed minutes.
Present EveryWithout(int step, std::initializer_list<int> missing)
{
    Present present = Every(step);
    // Clearing a minute that is no multiple of `step` changes nothing, so an outage has to be
    // listed by minutes that carry a reading.
    for (const int m : missing)
        present[std::size_t(m)] = 0;
    return present;
}

struct AutoCase
{
    const char* name;
    Present present;
    int distance;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name when
// a test fails, in place of the raw bytes of the struct with its whole day of flags.
void PrintTo(const AutoCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutoDistance : public ::testing::TestWithParam<AutoCase>
{
};

// The wanted distance is the usual spacing plus a tenth, rounded up: 2 gives 3, 10 gives 11 and 30
// gives 33. A spacing of 1 stays 1, and the result is held to 180, so 180 does not become 198.
TEST_P(AutoDistance, IsTheUsualSpacingAndATenthMore)
{
    EXPECT_EQ(AutoJoinDistance(GetParam().present), GetParam().distance);
}

// What counts is the spacing between neighbouring readings. {0, 30, 90, 120, 180} has the spacings
// 30, 60, 30, 60, so the shorter of two equally frequent ones wins and 33 is wanted. None or one
// reading has no spacing at all and gives 1, while {0, 1439} has a single spacing of 1439, which
// is cut to 180.
INSTANTIATE_TEST_SUITE_P(
    Days, AutoDistance,
    ::testing::ValuesIn(std::vector<AutoCase>{
        // A minute is the logger's own step: nothing to allow for.
        AutoCase{"every_minute", Every(1), 1},
        AutoCase{"every_minute_single_minutes_missing", EveryWithout(1, {5, 9, 300, 301, 700}), 1},
        AutoCase{"every_minute_off_for_an_hour", Readings({0, 1, 61}), 1},
        AutoCase{"every_two_minutes_one_missing", EveryWithout(2, {20, 40, 600}), 3},
        AutoCase{"every_ten_minutes", Every(10), 11},
        AutoCase{"every_thirty_minutes", Every(30), 33},
        AutoCase{"hourly", Every(60), 66},
        // 9, 10 and 11 minutes equally often are a ten-minute logger that jitters.
        AutoCase{"ten_minutes_jittering", Spaced({9, 10, 11}, 40), 11},
        AutoCase{"ten_minutes_jittering_in_another_order", Spaced({11, 9, 10}, 40), 11},
        AutoCase{"hourly_jittering", Spaced({57, 60, 63}, 7), 66},
        // An hour's outage and a few extra readings leave ten minutes the usual spacing.
        AutoCase{"ten_minutes_outage_extra_readings",
                 Readings({0, 10, 20, 30, 90, 95, 100, 110, 120}), 11},
        // As often 30 as 60 minutes: the outage as long as the interval stays a gap.
        AutoCase{"tie_goes_to_the_shorter", Readings({0, 30, 90, 120, 180}), 33},
        AutoCase{"no_readings", Present{}, 1},
        AutoCase{"one_reading", Readings({720}), 1},
        // 自動 stops at 180 minutes.
        AutoCase{"every_four_hours", Every(240), 180},
        AutoCase{"every_three_hours", Every(180), 180},
        AutoCase{"first_and_last_minute", Readings({0, 1439}), 180},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// This span has no entries, unlike Present{}, which has a full day of entries that are all 0.
// Neither contains a spacing, so both give 1.
TEST(AutoJoinDistance, AnEmptySpanGivesOne)
{
    EXPECT_EQ(AutoJoinDistance(std::span<const std::uint8_t>()), 1);
}

// A logger that keeps to its interval is joined by 自動 exactly as by its interval: the
// tolerance never reaches an outage of one reading.
TEST(AutoJoinDistance, JoinsAnIntervalLoggerAsItsInterval)
{
    for (const int interval : {1, 2, 3, 5, 10, 15, 20, 30, 45, 60, 90}) {
        // Clearing multiple 2, then 7 and 8, then 12 to 14 leaves spacings of two, three and four
        // intervals. The automatic distance must stay below two intervals to keep even the
        // shortest outage open: interval 2 gives 3, below 4, and interval 90 gives 99, below 180.
        Present present = Every(interval);
        // Outages of one, two and three readings.
        for (const int k : {2, 7, 8, 12, 13, 14})
            if (k * interval < kMinutesPerDay)
                present[std::size_t(k * interval)] = 0;
        // The plans are compared and not the distances, since those differ on purpose: an interval
        // of 30 gives 33 by 自動, yet both must split the day into the same runs.
        EXPECT_EQ(PlanMinuteJoins(present, 0, AutoJoinDistance(present)),
                  PlanMinuteJoins(present, 0, interval))
            << interval;
    }
}

// A fixed setting is taken as it is, whatever the spacing of the readings: 10 on a half-hourly day
// stays 10 and does not become 33. Settings outside the range are brought to its ends, 1 and 180.
TEST(JoinDistanceFor, AutoOrTheSettingClamped)
{
    EXPECT_EQ(JoinDistanceFor(kAutoJoinMinutes, Every(30)), 33);
    EXPECT_EQ(JoinDistanceFor(10, Every(30)), 10);
    EXPECT_EQ(JoinDistanceFor(-5, Every(30)), 1);
    EXPECT_EQ(JoinDistanceFor(500, Every(30)), 180);
}

// Readout --------------------------------------------------------------------------------

struct NearestCase
{
    const char* name;
    int minute;
    int distance;
    // Empty when the minute lies in a gap, before the first reading or outside the day.
    std::optional<int> reading;
};

class Nearest : public ::testing::TestWithParam<NearestCase>
{
};

// The distance is measured between the two readings around the minute, not from the minute to a
// reading. Minute 630 is only 30 away from both 600 and 660, yet a distance of 59 gives nothing,
// because the readings themselves are 60 apart. Minute 599 gives nothing either, as no earlier
// reading exists to be joined with 600. A minute that has a reading names itself, even with no
// partner, as 1439 does.
TEST_P(Nearest, NamesTheNearerOfTwoJoinedReadings)
{
    const NearestCase& c = GetParam();
    EXPECT_EQ(NearestReading(Readings({600, 660, 1439}), c.minute, c.distance), c.reading);
}

INSTANTIATE_TEST_SUITE_P(
    Minutes, Nearest,
    ::testing::Values(NearestCase{"on_a_reading", 660, 1, 660},
                      NearestCase{"nearer_the_earlier", 629, 60, 600},
                      NearestCase{"nearer_the_later", 631, 60, 660},
                      NearestCase{"halfway_takes_the_earlier", 630, 60, 600},
                      NearestCase{"gap_longer_than_the_distance", 630, 59, std::nullopt},
                      NearestCase{"every_minute_setting", 630, 1, std::nullopt},
                      NearestCase{"before_the_first_reading", 599, 180, std::nullopt},
                      NearestCase{"after_a_reading_with_no_partner", 700, 60, std::nullopt},
                      NearestCase{"last_reading_of_the_day", 1439, 60, 1439},
                      NearestCase{"before_the_day", -1, 60, std::nullopt},
                      NearestCase{"after_the_day", kMinutesPerDay, 60, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Another station --------------------------------------------------------------------------

TEST(StationJoinDistance, ItsOwnSpacingOrTheSettingWhereThatJoinsFarther)
{
    // The wanted value is the larger of the clamped setting and the station's automatic distance.
    // Readings every 5 minutes give 6 by themselves, so a setting of 3 still yields 6, while 30
    // yields 30 and 500 yields 180.
    const struct
    {
        int setting;
        Present present;
        int distance;
    } cases[] = {
        {1, Every(5), 6}, // the setting of a per-minute main folder: the station's own spacing
        {kAutoJoinMinutes, Every(5), 6},
        {3, Every(5), 6},
        {30, Every(5), 30},
        {1, Every(60), 66},
        {1, Every(1), 1}, // a per-minute logger's missing minute stays a gap
        {1, Readings({}), 1},
        {500, Every(5), 180},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StationJoinDistance(c.setting, c.present), c.distance) << c.setting;
}

struct WithinCase
{
    const char* name;
    int minute;
    int distance;
    std::optional<int> reading;
};

class Within : public ::testing::TestWithParam<WithinCase>
{
};

// Here the distance runs from the minute to the reading and must be strictly smaller than the
// limit. With a limit of 6, minute 616 still names 611, five away, but 617 names nothing. No
// reading is needed on both sides, so 595 names 600, which NearestReading would not do. At 608
// both 605 and 611 are three away, and the earlier one is taken.
TEST_P(Within, TheNearestReadingCloserThanTheDistance)
{
    const WithinCase& c = GetParam();
    EXPECT_EQ(ReadingWithin(Readings({600, 605, 611, 700}), c.minute, c.distance), c.reading);
}

INSTANTIATE_TEST_SUITE_P(
    Minutes, Within,
    ::testing::Values(WithinCase{"on_a_reading", 605, 6, 605},
                      WithinCase{"nearer_the_earlier", 602, 6, 600},
                      WithinCase{"nearer_the_later", 603, 6, 605},
                      WithinCase{"halfway_takes_the_earlier", 608, 6, 605},
                      WithinCase{"after_the_last_of_a_run", 616, 6, 611},
                      WithinCase{"as_far_as_the_distance_is_too_far", 617, 6, std::nullopt},
                      WithinCase{"before_the_first", 595, 6, 600},
                      WithinCase{"every_minute_names_the_minute_only", 601, 1, std::nullopt},
                      WithinCase{"every_minute_on_a_reading", 600, 1, 600},
                      WithinCase{"before_the_day", -1, 6, std::nullopt},
                      WithinCase{"after_the_day", kMinutesPerDay, 6, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The plan ------------------------------------------------------------------------------------

TEST(PlanMinuteJoins, HourlyDayWithAnOutage)
{
    const Present present = Readings({0, 60, 120, 300, 360, 1439});
    // Each run gives its first and last minute, then the reading left of the view from which a
    // line comes in, or -1 for none, and last whether its final reading gets a short stroke. From
    // 120 to 300 is 180 minutes, more than the distance of 60, so a new run starts there.
    const std::vector<JoinedRun> expected{
        {0, 120, -1, true},
        {300, 360, -1, true},
        {1439, 1439, -1, false}, // a lone reading at the day's end: no stroke past it
    };
    EXPECT_EQ(PlanMinuteJoins(present, 0, 60), expected);
}

// The view begins at minute 720, so 690 is out of sight. It is still 60 minutes from 750 and thus
// joined to it, which is why the run starts at 750 but keeps 690 as the point its line comes from.
TEST(PlanMinuteJoins, ScrolledPastAJoinedReadingEntersFromTheLeft)
{
    const Present present = Readings({690, 750, 810});
    EXPECT_EQ(PlanMinuteJoins(present, 720, 60), (std::vector<JoinedRun>{{750, 810, 690, true}}));
    // Too far apart to be joined, or a reading on the first minute shown: nothing enters.
    EXPECT_EQ(PlanMinuteJoins(present, 720, 59),
              (std::vector<JoinedRun>{{750, 750, -1, true}, {810, 810, -1, true}}));
    // 660 is close enough to be joined, but that line would end exactly at the left edge and show
    // nothing, so no entering reading is wanted.
    EXPECT_EQ(PlanMinuteJoins(Readings({660, 720}), 720, 60),
              (std::vector<JoinedRun>{{720, 720, -1, true}}));
}

// The painter --------------------------------------------------------------------------------

// 0..100 over rows 200..0: a reading of 50 lies at row 100.
constexpr BandAxis kAxis{0, 100, 200, 0};
constexpr int kRow = 100;
const Pen kCurvePen{PenStyle::Solid, 2, {0, 255, 255}};

// A minute is one pixel wide, so the column is the plot's left edge plus the minute. This holds
// only for a view that starts at minute 0, as no scroll offset is subtracted.
RecordedLine Segment(int fromMinute, int toMinute)
{
    return {{kPlotLeft + fromMinute, kRow}, {kPlotLeft + toMinute, kRow}, kCurvePen};
}

// The short stroke that shows a run's last reading or a lone one.
RecordedLine Stroke(int minute)
{
    return {{kPlotLeft + minute, kRow}, {kPlotLeft + minute + 1, kRow}, kCurvePen};
}

std::vector<RecordedLine> Draw(const Present& present, int setting, int firstMinute = 0)
{
    std::array<float, kMinutesPerDay> series;
    // Absent minutes get a value too, so only the flags can open a gap. The constant value keeps
    // every line on kRow, and expected lines differ in their columns alone.
    series.fill(50);
    RecordingCanvas dc;
    // The canvas records the selected pen with each line, so the pen has to be set before drawing
    // for the lines to equal those from Segment and Stroke.
    dc.SelectPen(kCurvePen);
    DrawJoinedMinuteCurve(dc, kAxis, series, present, firstMinute,
                          JoinDistanceFor(setting, present));
    return dc.Lines();
}

struct PaintCase
{
    const char* name;
    Present present;
    int setting; // 0: 自動
    // Listed in drawing order, since the comparison is between vectors.
    std::vector<RecordedLine> lines;
};

void PrintTo(const PaintCase& c, std::ostream* os)
{
    *os << c.name;
}

class JoinedCurve : public ::testing::TestWithParam<PaintCase>
{
};

// A reading that is joined to the next one starts a segment, and the last of a run gets a stroke.
// For 600, 601, 602 and 604 at setting 1, the two minutes after 602 are too far, so 602 and 604
// each end in a stroke. At setting 10 the same readings form one run with a single stroke at 604.
TEST_P(JoinedCurve, JoinsReadingsWithinTheSettingAndLeavesGapsAndDots)
{
    EXPECT_EQ(Draw(GetParam().present, GetParam().setting), GetParam().lines);
}

const Present kMinutes = Readings({600, 601, 602, 604});
// Painted at 59 and at 60 to pin down the limit: a spacing equal to the distance is joined, one
// minute less leaves three separate strokes.
const Present kHourly = Readings({60, 120, 180});
const Present kHourlyWithOutage = Readings({0, 60, 120, 300, 360});
const Present kTenMinutesWithGap = Readings({600, 610, 620, 680, 690});

// In the jittering case the spacings are 9, 10, 11 and 9. The most frequent one, 9, would give a
// distance of only 10 and break the line between 619 and 630, so the usual spacing cannot be a
// plain count of equal values. The case that reaches 1439 has no stroke after its segment, because
// no minute follows.
INSTANTIATE_TEST_SUITE_P(
    SpacingsAndSettings, JoinedCurve,
    ::testing::Values(
        PaintCase{"minutes_1",
                  kMinutes,
                  1,
                  {Segment(600, 601), Segment(601, 602), Stroke(602), Stroke(604)}},
        PaintCase{"minutes_auto",
                  kMinutes,
                  0,
                  {Segment(600, 601), Segment(601, 602), Stroke(602), Stroke(604)}},
        PaintCase{"minutes_10",
                  kMinutes,
                  10,
                  {Segment(600, 601), Segment(601, 602), Segment(602, 604), Stroke(604)}},
        PaintCase{"hourly_1", kHourly, 1, {Stroke(60), Stroke(120), Stroke(180)}},
        PaintCase{"hourly_10", kHourly, 10, {Stroke(60), Stroke(120), Stroke(180)}},
        PaintCase{"hourly_59", kHourly, 59, {Stroke(60), Stroke(120), Stroke(180)}},
        PaintCase{"hourly_60", kHourly, 60, {Segment(60, 120), Segment(120, 180), Stroke(180)}},
        PaintCase{"hourly_auto", kHourly, 0, {Segment(60, 120), Segment(120, 180), Stroke(180)}},
        PaintCase{"hourly_outage_60",
                  kHourlyWithOutage,
                  60,
                  {Segment(0, 60), Segment(60, 120), Stroke(120), Segment(300, 360), Stroke(360)}},
        PaintCase{"hourly_outage_auto",
                  kHourlyWithOutage,
                  0,
                  {Segment(0, 60), Segment(60, 120), Stroke(120), Segment(300, 360), Stroke(360)}},
        PaintCase{"ten_minutes_gap_1",
                  kTenMinutesWithGap,
                  1,
                  {Stroke(600), Stroke(610), Stroke(620), Stroke(680), Stroke(690)}},
        PaintCase{
            "ten_minutes_gap_10",
            kTenMinutesWithGap,
            10,
            {Segment(600, 610), Segment(610, 620), Stroke(620), Segment(680, 690), Stroke(690)}},
        PaintCase{
            "ten_minutes_gap_auto",
            kTenMinutesWithGap,
            0,
            {Segment(600, 610), Segment(610, 620), Stroke(620), Segment(680, 690), Stroke(690)}},
        PaintCase{"ten_minutes_gap_60",
                  kTenMinutesWithGap,
                  60,
                  {Segment(600, 610), Segment(610, 620), Segment(620, 680), Segment(680, 690),
                   Stroke(690)}},
        PaintCase{"lone_reading_10",
                  Readings({600, 610, 700}),
                  10,
                  {Segment(600, 610), Stroke(610), Stroke(700)}},
        PaintCase{"reaching_the_day_end_60", Readings({1380, 1439}), 60, {Segment(1380, 1439)}},
        PaintCase{"ten_minutes_jittering_auto",
                  Readings({600, 609, 619, 630, 639}),
                  0,
                  {Segment(600, 609), Segment(609, 619), Segment(619, 630), Segment(630, 639),
                   Stroke(639)}},
        PaintCase{"nothing_present_auto", Present{}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinedCurve, ASegmentScrolledPastEntersAtTheLeftEdgeOnItsLine)
{
    // The two values differ so that the row at the left edge proves the interpolation. 720 is 30
    // of 60 minutes along the way from 20 to 80, which gives 50. On a flat series, a line that
    // started at the row of either reading would pass too.
    Present present = Readings({690, 750});
    std::array<float, kMinutesPerDay> series{};
    series[690] = 20; // row 160
    series[750] = 80; // row 40
    // No pen is selected on this canvas, which is why the expected lines carry a default Pen{}.
    RecordingCanvas dc;
    DrawJoinedMinuteCurve(dc, kAxis, series, present, 720, 60);
    // Halfway from 690 to 750 lies row 100; minute 750 is at x = 60 + 30.
    const std::vector<RecordedLine> expected{{{60, 100}, {90, 40}, Pen{}},
                                             {{90, 40}, {91, 40}, Pen{}}};
    EXPECT_EQ(dc.Lines(), expected);
}

// The flags cover the whole day but the series has ten values, so only minutes 0 to 9 can be
// drawn. The end of the shorter span acts like the end of the day: the last line runs from 8 to 9
// and no stroke follows it.
TEST(JoinedCurve, ReadsNoFurtherThanTheShorterSpan)
{
    const Present present = Every(1);
    const std::vector<float> series(10, 50.0f);
    RecordingCanvas dc;
    dc.SelectPen(kCurvePen);
    DrawJoinedMinuteCurve(dc, kAxis, series, present, 0, 60);
    // back() on an empty vector is undefined, so the test has to stop here if nothing was drawn.
    ASSERT_FALSE(dc.Lines().empty());
    EXPECT_EQ(dc.Lines().back(), Segment(8, 9)); // the last minute of the series: no stroke
}

// Distance 1 is the day view's own curve ---------------------------------------------------

// The MoveTo and LineTo calls made while `pen` was selected.
std::vector<std::pair<CanvasOp, std::array<int, 4>>> CurveCalls(const RecordingCanvas& dc,
                                                                const Pen& pen)
{
    // Keeping the calls themselves is stricter than comparing finished lines: a superfluous MoveTo
    // leaves the picture unchanged but makes two lists differ. Calls made with another pen are
    // dropped.
    std::vector<std::pair<CanvasOp, std::array<int, 4>>> calls;
    for (const CanvasCall& call : dc.Calls()) {
        if ((call.op == CanvasOp::MoveTo || call.op == CanvasOp::LineTo) && call.pen == pen)
            calls.emplace_back(call.op, call.args);
    }
    return calls;
}

struct PatternCase
{
    const char* name;
    Present present;
    // In hours. Multiplied by kPixelsPerHour it gives the first minute shown, which works because
    // a minute is one pixel wide; 12 starts the view at noon.
    int scrollPos;
};

void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << c.name;
}

Present PseudoRandom()
{
    Present present{};
    std::uint32_t state = 12345;
    for (std::uint8_t& p : present) {
        // The fixed start value gives the same pattern on every run, and the unsigned
        // multiplication wraps around in a defined way. The flag is cleared when the upper 16 bits
        // are divisible by 3, so about two thirds of the minutes have a reading.
        state = state * 1103515245u + 12345u;
        p = (state >> 16) % 3 != 0;
    }
    return present;
}

Present Runs()
{
    Present present = Readings({600, 601, 602, 604, 1439});
    // A run that begins on the first minute of the day.
    for (int m = 0; m < 6; ++m)
        present[std::size_t(m)] = 1;
    // This run crosses minute 720, so with the view scrolled to noon it is cut by the left edge.
    for (int m = 715; m < 725; ++m)
        present[std::size_t(m)] = 1;
    return present;
}

class SameAsTheDayCurve : public ::testing::TestWithParam<PatternCase>
{
};

// The day view's curve supplies the expected calls, so that distance 1 must reproduce it move for
// move.
TEST_P(SameAsTheDayCurve, AtDistanceOne)
{
    const PatternCase& c = GetParam();
    auto day = std::make_unique<DaySeries>();
    // The temperatures go from 20 to 26 in half degrees and change with each minute, so that a
    // wrong row is noticed as well as a wrong column.
    for (int m = 0; m < kMinutesPerDay; ++m) {
        if (c.present[std::size_t(m)] == 1)
            StoreMinuteSample(m / 60, m % 60, 20 + float(m % 13) / 2, 50, 1000, 173, *day);
    }
    // Must come after the loop, because the extremes are those of the stored samples.
    const BandAxis axis = MakeBandAxis(ViewRect{0, 0, 2000, 200}, day->extremes.minTemperature,
                                       day->extremes.maxTemperature, 17);

    RecordingCanvas dayCurve;
    dayCurve.SelectPen(kCurvePen);
    DayMode::DrawMinuteCurve(dayCurve, axis, *day, day->temperature, c.scrollPos);
    const auto expected = CurveCalls(dayCurve, kCurvePen);
    // Two empty lists would be equal and the comparison below would prove nothing.
    ASSERT_FALSE(expected.empty());

    RecordingCanvas dc;
    dc.SelectPen(kCurvePen);
    DrawJoinedMinuteCurve(dc, axis, day->temperature, day->present, kPixelsPerHour * c.scrollPos,
                          1);
    EXPECT_EQ(CurveCalls(dc, kCurvePen), expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SameAsTheDayCurve,
                         ::testing::Values(PatternCase{"runs", Runs(), 0},
                                           PatternCase{"runs_scrolled_to_noon", Runs(), 12},
                                           PatternCase{"every_minute", Every(1), 0},
                                           PatternCase{"every_other_minute", Every(2), 5},
                                           PatternCase{"hourly", Every(60), 0},
                                           PatternCase{"last_minute_only", Readings({1439}), 0},
                                           PatternCase{"pseudo_random", PseudoRandom(), 0},
                                           PatternCase{"pseudo_random_scrolled", PseudoRandom(),
                                                       7}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A minute whose reading lacks the series' quantity (NaN) is a gap in that series, drawn as
// if the minute had no reading at all.
TEST(MissingQuantity, IsAGapInItsCurveOnly)
{
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    auto withGap = std::make_unique<DaySeries>();
    auto withoutMinutes = std::make_unique<DaySeries>();
    // Both days carry the same values. For minutes 700 to 709 the first stores a reading whose
    // humidity is NaN, while the second stores no reading at all.
    for (int m = 600; m < 800; ++m) {
        const bool lacks = m >= 700 && m < 710;
        const float humidity = 50 + float(m % 7);
        StoreMinuteSample(m / 60, m % 60, 20, lacks ? kNone : humidity, 1000, 173, *withGap);
        if (!lacks)
            StoreMinuteSample(m / 60, m % 60, 20, humidity, 1000, 173, *withoutMinutes);
    }
    // A fixed range of 40 to 60 puts both days on the same scale whatever their extremes are, and
    // it holds the humidities used, 50 to 56.
    const BandAxis axis = MakeBandAxis(ViewRect{0, 0, 2000, 200}, 40, 60, 17);
    RecordingCanvas gap, none;
    gap.SelectPen(kCurvePen);
    none.SelectPen(kCurvePen);
    DayMode::DrawMinuteCurve(gap, axis, *withGap, withGap->humidity, 0);
    DayMode::DrawMinuteCurve(none, axis, *withoutMinutes, withoutMinutes->humidity, 0);
    EXPECT_EQ(CurveCalls(gap, kCurvePen), CurveCalls(none, kCurvePen));
    ASSERT_FALSE(CurveCalls(gap, kCurvePen).empty());
}

} // namespace
