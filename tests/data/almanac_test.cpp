// The almanac of calendar days and the figures of each year, against a plain fold written
// here from their definitions: for every calendar day a walk over the whole range, for every
// year a walk over its days, and every run measured from its first day onwards.

#include "almanac.h"
#include "plain_fold.h"
#include "readings_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks BuildAlmanac in two ways: against a slow reference fold over the same summaries, and
// against small hand-made ranges with known answers. A range is a first date plus one DaySummary
// per consecutive day, so a day's date comes from its position in the vector. PlainAlmanac builds
// the expected result, and FirstDifference compares the two almanacs bit by bit and returns a
// text, empty when they agree. Random ranges feed that comparison alone, while most of the
// hand-made cases state their expected figures and then run it as well.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Maps a date to its place in a leap year by moving its month and day into 2000. That keeps a
// place for 29 February (59) in each year, so 1 March is 60 and 31 December is 365 whether or not
// the date's own year is a leap year.
int PlainCalendarIndex(Date date)
{
    const std::chrono::year_month_day ymd{date};
    return int(
        (Date{std::chrono::year{2000} / ymd.month() / ymd.day()} - MakeDate(2000, 1, 1)).count());
}

// The classes in the almanac's order: of the maximum or the minimum, at least or below.
struct PlainClass
{
    // True compares the day's maximum with the limit, false its minimum.
    bool ofMax;
    float limit;
    bool atLeast;
};
// The position of a row matters: PlainAlmanac uses it as the index into classDays and longestRuns,
// and FirstDifference uses it to look up the class name in kDayClasses. Reordering rows here alone
// would compare unlike classes.
constexpr PlainClass kPlainClasses[kDayClassCount] = {{true, 25, true},  {true, 30, true},
                                                      {true, 35, true},  {false, 25, true},
                                                      {false, 0, false}, {true, 0, false}};

bool PlainMeets(const DaySummary& d, std::size_t k)
{
    // A day without readings belongs to no class, whatever its temperatures hold. This also makes
    // such a day end a run.
    if (d.minutes == 0)
        return false;
    const PlainClass& c = kPlainClasses[k];
    const float v = c.ofMax ? d.temperature.max : d.temperature.min;
    // Both comparisons are false for NaN, so a day with readings but no temperature meets no class
    // either.
    return c.atLeast ? v >= c.limit : v < c.limit;
}

// Numbers the four quantities so that loops can run over them. The order must match the overload
// below and LineOf, since PlainAlmanac uses the same q to read a summary and write its result. q
// must be 0 to 3.
const QuantitySummary& QuantityOf(const DaySummary& d, int q)
{
    const QuantitySummary* all[] = {&d.temperature, &d.humidity, &d.pressure, &d.seaLevelPressure};
    return *all[q];
}

CalendarQuantity& QuantityOf(CalendarDayFigures& d, int q)
{
    CalendarQuantity* all[] = {&d.temperature, &d.humidity, &d.pressure, &d.seaLevelPressure};
    return *all[q];
}

// Picks a year's line of daily means by the same numbering as QuantityOf; an entry of the line is
// indexed by calendar day.
CalendarLine& LineOf(YearMeans& m, int q)
{
    CalendarLine* all[] = {&m.temperature, &m.humidity, &m.pressure, &m.seaLevelPressure};
    return *all[q];
}

// Keeps the lowest value met so far together with its date. The strict comparison leaves the
// earlier record in place on a tie, so callers must offer days in date order. Zeros of either sign
// compare equal and therefore tie. NaN is skipped, so it can neither become the first record nor
// block a later one.
void PlainLower(float value, Date date, DatedValue& record)
{
    if (!std::isnan(value) && (!record.found || value < record.value))
        record = {true, value, date};
}

void PlainHigher(float value, Date date, DatedValue& record)
{
    if (!std::isnan(value) && (!record.found || value > record.value))
        record = {true, value, date};
}

// Works in four passes: figures of each calendar day, figures of each year, the longest runs, and
// finally the mean of all years. The last two passes fill entries that the second one created, so
// the order matters.
Almanac PlainAlmanac(Date first, const std::vector<DaySummary>& days)
{
    auto dateOf = [&](std::size_t i) { return first + std::chrono::days{i}; };
    Almanac a;
    a.calendarDays.resize(kCalendarDays);
    // Goes over the whole range again for each calendar day and quantity. That is slow, but it
    // needs no running sums or window bookkeeping that could share a mistake with the almanac
    // under test.
    for (int c = 0; c < kCalendarDays; ++c) {
        CalendarDayFigures& figures = a.calendarDays[std::size_t(c)];
        for (int q = 0; q < 4; ++q) {
            CalendarQuantity& out = QuantityOf(figures, q);
            double sum = 0;
            int count = 0;
            for (std::size_t i = 0; i < days.size(); ++i) {
                if (days[i].minutes == 0)
                    continue;
                const QuantitySummary& v = QuantityOf(days[i], q);
                const int index = PlainCalendarIndex(dateOf(i));
                if (index == c) {
                    // The day comes by once for each of the four quantities, so it is counted only
                    // while q is 0.
                    figures.daysWithData += q == 0;
                    PlainLower(v.min, dateOf(i), out.lowest);
                    PlainHigher(v.max, dateOf(i), out.highest);
                }
                // Distance on a circle of 366 days, taking the shorter way round. 31 December
                // (365) and 1 January (0) are 365 apart directly but 366 - 365 = 1 across New
                // Year, so each lies in the other's window. A limit of 7 on both sides gives 15
                // calendar days.
                const int apart = std::abs(index - c);
                if (std::min(apart, kCalendarDays - apart) <= 7 && !std::isnan(v.mean)) {
                    sum += v.mean;
                    ++count;
                }
            }
            if (count > 0)
                out.normal = float(sum / count);
        }
    }
    // Must come before the last date is worked out, because days.size() - 1 wraps around on an
    // empty vector. The calendar days are already sized at this point, so an empty range still
    // yields 366 entries.
    if (days.empty())
        return a;

    const int firstYear = SplitDate(first).year;
    const int lastYear = SplitDate(dateOf(days.size() - 1)).year;
    // Each year from first to last gets an entry, even one without a single reading. The entries
    // are therefore consecutive, which the run pass relies on when it indexes by year minus
    // firstYear.
    for (int year = firstYear; year <= lastYear; ++year) {
        YearFigures y;
        y.year = year;
        // Calendar days that the range does not reach, or that have no readings, stay NaN. In a
        // year without a 29 February, so does index 59.
        for (int q = 0; q < 4; ++q)
            LineOf(y.dailyMeans, q).fill(kNaN);
        double sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const DaySummary& d = days[i];
            if (SplitDate(dateOf(i)).year != year || d.minutes == 0)
                continue;
            ++y.daysWithData;
            if (!std::isnan(d.temperature.mean)) {
                sum += d.temperature.mean;
                ++count;
            }
            PlainHigher(d.temperature.max, dateOf(i), y.highest);
            PlainLower(d.temperature.min, dateOf(i), y.lowest);
            for (std::size_t k = 0; k < kDayClassCount; ++k)
                y.classDays[k] += PlainMeets(d, k);
            for (int q = 0; q < 4; ++q)
                LineOf(y.dailyMeans, q)[std::size_t(PlainCalendarIndex(dateOf(i)))] =
                    QuantityOf(d, q).mean;
        }
        // A year with readings but no temperature mean keeps the default here, and the mean of all
        // years below leaves it out.
        if (count > 0)
            y.temperatureMean = float(sum / count);
        a.years.push_back(y);
    }
    for (std::size_t k = 0; k < kDayClassCount; ++k) {
        for (std::size_t i = 0; i < days.size(); ++i) {
            // Passes over a day unless it starts a run, meaning it meets the class and the day
            // before does not. Each run is thus measured once, from its first day.
            if (!PlainMeets(days[i], k) || (i > 0 && PlainMeets(days[i - 1], k)))
                continue;
            int length = 0;
            // Counts on past 31 December, so a run that crosses New Year keeps its full length and
            // belongs to the year it began in. Five ice days from 2023-12-29 give 2023 a run of 5
            // and give 2024 none from them.
            while (i + std::size_t(length) < days.size() &&
                   PlainMeets(days[i + std::size_t(length)], k))
                ++length;
            DayRun& longest =
                a.years[std::size_t(SplitDate(dateOf(i)).year - firstYear)].longestRuns[k];
            // Strictly longer, so of equal runs in a year the earliest stays.
            if (length > longest.days)
                longest = {length, dateOf(i)};
        }
    }
    double sum = 0;
    int count = 0;
    // Averages the yearly means, already rounded to float, with equal weight however many days
    // each year has. The result is compared by bits, so the places where values are rounded are
    // part of the definition.
    for (const YearFigures& y : a.years) {
        if (!std::isnan(y.temperatureMean)) {
            sum += y.temperatureMean;
            ++count;
        }
    }
    if (count > 0) {
        a.allYearsTemperatureMean = float(sum / count);
        for (YearFigures& y : a.years) {
            if (!std::isnan(y.temperatureMean))
                y.temperatureMeanDifference =
                    float(double(y.temperatureMean) - double(a.allYearsTemperatureMean));
        }
    }
    return a;
}

// The date is written as a count of days from the default Date, for failure messages.
std::string Text(const DatedValue& v)
{
    std::ostringstream out;
    out << v.found << " " << v.value << " " << (v.date - Date{}).count();
    return out.str();
}

// Goes through SameBits because == would call two NaNs different and zeros of opposite sign equal,
// while the tests need to see which zero was kept.
bool Same(const DatedValue& a, const DatedValue& b)
{
    return a.found == b.found && SameBits(a.value, b.value) && a.date == b.date;
}

// The first field in which two almanacs differ, or nothing.
std::string FirstDifference(Almanac a, Almanac b)
{
    // The almanacs are taken by value because QuantityOf and LineOf need objects that are not
    // const. Sizes are compared before the elements, here and for the years, so the loops can
    // index both sides with one counter.
    if (a.calendarDays.size() != b.calendarDays.size())
        return "calendar day count";
    for (std::size_t c = 0; c < a.calendarDays.size(); ++c) {
        const std::string day = "calendar day " + CalendarDayText(int(c));
        if (a.calendarDays[c].daysWithData != b.calendarDays[c].daysWithData)
            return day + " days with data";
        for (int q = 0; q < 4; ++q) {
            const CalendarQuantity& x = QuantityOf(a.calendarDays[c], q);
            const CalendarQuantity& y = QuantityOf(b.calendarDays[c], q);
            const std::string what = day + " quantity " + std::to_string(q);
            if (!SameBits(x.normal, y.normal))
                return what + " normal " + std::to_string(x.normal) + " " +
                       std::to_string(y.normal);
            if (!Same(x.lowest, y.lowest))
                return what + " lowest " + Text(x.lowest) + " / " + Text(y.lowest);
            if (!Same(x.highest, y.highest))
                return what + " highest " + Text(x.highest) + " / " + Text(y.highest);
        }
    }
    if (a.years.size() != b.years.size())
        return "year count " + std::to_string(a.years.size()) + " " +
               std::to_string(b.years.size());
    for (std::size_t i = 0; i < a.years.size(); ++i) {
        YearFigures& x = a.years[i];
        YearFigures& y = b.years[i];
        const std::string year = "year " + std::to_string(y.year);
        if (x.year != y.year || x.daysWithData != y.daysWithData)
            return year + " number or days with data";
        if (!SameBits(x.temperatureMean, y.temperatureMean) ||
            !SameBits(x.temperatureMeanDifference, y.temperatureMeanDifference))
            return year + " mean or difference";
        if (!Same(x.highest, y.highest) || !Same(x.lowest, y.lowest))
            return year + " highest or lowest";
        for (std::size_t k = 0; k < kDayClassCount; ++k) {
            const std::string name = year + " " + DayClassJsonName(kDayClasses[k]);
            if (x.classDays[k] != y.classDays[k])
                return name + " count " + std::to_string(x.classDays[k]) + " " +
                       std::to_string(y.classDays[k]);
            if (x.longestRuns[k].days != y.longestRuns[k].days ||
                x.longestRuns[k].first != y.longestRuns[k].first)
                return name + " run " + std::to_string(x.longestRuns[k].days) + " " +
                       std::to_string(y.longestRuns[k].days);
        }
        for (int q = 0; q < 4; ++q) {
            for (std::size_t c = 0; c < kCalendarDays; ++c) {
                if (!SameBits(LineOf(x.dailyMeans, q)[c], LineOf(y.dailyMeans, q)[c]))
                    return year + " daily mean " + CalendarDayText(int(c));
            }
        }
    }
    if (!SameBits(a.allYearsTemperatureMean, b.allYearsTemperatureMean))
        return "mean of all years";
    return "";
}

// The almanac under test goes first, so in a message with two values the left one is the actual
// and the right one the expected.
std::string DifferenceFromPlain(Date first, const std::vector<DaySummary>& days)
{
    return FirstDifference(BuildAlmanac(first, days), PlainAlmanac(first, days));
}

// A day with readings; humidity and pressure follow the temperature so that each quantity
// has its own values, the sea level 20 above the pressure.
DaySummary Day(float tMin, float tMax, float tMean)
{
    DaySummary d;
    d.minutes = 1440;
    d.temperature = {tMin, tMax, tMean};
    // Falls as the temperature rises, so the minimum comes from tMax to keep it below the maximum:
    // Day(20, 30, 25) has humidity from 20 to 30 with mean 25.
    d.humidity = {50 - tMax, 50 - tMin, 50 - tMean};
    d.pressure = {1000 + tMin, 1000 + tMax, 1000 + tMean};
    d.seaLevelPressure = {1020 + tMin, 1020 + tMax, 1020 + tMean};
    return d;
}

// Summaries of the days from `first` to `last` as a station gives them over the seasons:
// whole and half degrees (so that values tie and sit on the classes' limits), winters that
// freeze across New Year, hot summers, days without readings, sea levels of no number and
// zeros of both signs; humidity and pressure means in finer steps.
std::vector<DaySummary> RandomSummaries(Date first, Date last, unsigned seed)
{
    // The sequence of mt19937 for a given seed is fixed by the standard, and the values are drawn
    // with % rather than a library distribution, so a failing seed gives the same days again.
    std::mt19937 random(seed);
    std::vector<DaySummary> days;
    for (Date date = first; date <= last; date += std::chrono::days{1}) {
        if (random() % 9 == 0) {
            // A default summary stands for a day without readings; about one day in nine is one.
            days.emplace_back();
            continue;
        }
        // Runs from -1 on 1 January to 1 in the middle of the year.
        const double season =
            -std::cos(2 * std::numbers::pi * PlainCalendarIndex(date) / kCalendarDays);
        // Doubling, rounding and halving gives steps of 0.5. The mean lies from -9 to -1 on 1
        // January and from 25 to 33 at midsummer, and the spread adds at most 5.5 on either side,
        // so each of the day classes can occur.
        const float mean = std::round(2 * (12 + 17 * season + int(random() % 9) - 4)) / 2;
        const float spread = float(random() % 12) / 2;
        DaySummary d = Day(mean - spread, mean + spread, mean);
        // Half of the zero minimums get a negative sign, so ties between zeros of both signs turn
        // up in the records.
        if (d.temperature.min == 0 && random() % 2 == 0)
            d.temperature.min = -0.0f;
        // At least 1, since 0 would turn the day into one without readings.
        d.minutes = 1 + int(random() % 1440);
        // Dividing by 97 mostly gives fractions that binary floats cannot hold exactly, so sums of
        // these means are sensitive to rounding in a way that sums of halves are not.
        d.humidity.mean = float(random() % 10000) / 97;
        d.pressure.mean = 990 + float(random() % 3000) / 97;
        if (random() % 20 == 0)
            d.seaLevelPressure = {kNaN, kNaN, kNaN};
        days.push_back(d);
    }
    return days;
}

struct RangeCase
{
    const char* name;
    Date first;
    Date last;
};

// GoogleTest finds this overload when it prints a parameter, and shows the case's name instead of
// the raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class AlmanacAgainstPlain : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(AlmanacAgainstPlain, EqualsThePlainFold)
{
    const RangeCase& c = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const std::vector<DaySummary> days = RandomSummaries(c.first, c.last, seed);
        EXPECT_EQ(DifferenceFromPlain(c.first, days), "") << c.name << " seed " << seed;
    }
}

// The suffix is built from the index because the case names contain spaces and punctuation, which
// GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AlmanacAgainstPlain,
    ::testing::Values(RangeCase{"parts of years at both ends, two leap days",
                                MakeDate(2019, 12, 20), MakeDate(2024, 3, 5)},
                      RangeCase{"a century's turn", MakeDate(1999, 2, 27), MakeDate(2001, 3, 2)},
                      RangeCase{"one winter", MakeDate(2022, 11, 30), MakeDate(2023, 2, 10)},
                      RangeCase{"one day", MakeDate(2024, 2, 29), MakeDate(2024, 2, 29)}),
    [](const auto& info) { return "range" + std::to_string(info.index); });

// The calendar days exist even without data, while the years depend on the range and so are
// absent.
TEST(Almanac, NoDaysGiveEmptyCalendarDaysAndNoYears)
{
    const Almanac a = BuildAlmanac(MakeDate(2024, 1, 1), {});
    ASSERT_EQ(a.calendarDays.size(), std::size_t(kCalendarDays));
    EXPECT_EQ(a.calendarDays[0].daysWithData, 0);
    EXPECT_TRUE(std::isnan(a.calendarDays[0].temperature.normal));
    EXPECT_FALSE(a.calendarDays[0].temperature.lowest.found);
    EXPECT_TRUE(a.years.empty());
    EXPECT_TRUE(std::isnan(a.allYearsTemperatureMean));
}

// Which calendar days' normals a single day reaches: the 15 days around its own on the
// circle of 366, whether or not its year has a 29 February.
TEST(Almanac, NormalWindowAtTheYearsEndsAndAroundTheTwentyNinthOfFebruary)
{
    const struct
    {
        Date day;
        int from[2]; // month, day of the window's first calendar day
        int to[2];   // and of its last (after the first on the circle)
    } cases[] = {
        {MakeDate(2023, 1, 1), {12, 25}, {1, 8}},   {MakeDate(2023, 12, 31), {12, 24}, {1, 7}},
        {MakeDate(2024, 12, 31), {12, 24}, {1, 7}}, {MakeDate(2024, 1, 7), {12, 31}, {1, 14}},
        {MakeDate(2024, 2, 29), {2, 22}, {3, 7}},   {MakeDate(2023, 2, 28), {2, 21}, {3, 6}},
        {MakeDate(2023, 3, 1), {2, 23}, {3, 8}},    {MakeDate(2024, 3, 7), {2, 29}, {3, 14}},
    };
    for (const auto& c : cases) {
        const std::vector<DaySummary> days = {Day(1.5f, 9.5f, 4.25f)};
        const Almanac a = BuildAlmanac(c.day, days);
        const int from = PlainCalendarIndex(MakeDate(2000, c.from[0], c.from[1]));
        const int to = PlainCalendarIndex(MakeDate(2000, c.to[0], c.to[1]));
        // Adding 366 before the remainder keeps it positive when the window crosses New Year. For
        // 2023-01-01 it runs from 25 December (359) to 8 January (7): (7 - 359 + 366) % 366 + 1 =
        // 15.
        const int length = (to - from + kCalendarDays) % kCalendarDays + 1;
        ASSERT_EQ(length, 15);
        for (int i = 0; i < kCalendarDays; ++i) {
            // Steps from the window's start, counted round the circle. With a start of 359, 8
            // January is 14 steps away and inside, 9 January is 15 steps away and outside.
            const bool inside = (i - from + kCalendarDays) % kCalendarDays < length;
            const float normal = a.calendarDays[std::size_t(i)].temperature.normal;
            EXPECT_EQ(!std::isnan(normal), inside)
                << IsoDate(c.day) << " calendar day " << CalendarDayText(i);
            if (inside) {
                // Only one day has readings, so a normal it reaches is exactly that day's mean.
                EXPECT_EQ(normal, 4.25f);
            }
        }
        EXPECT_EQ(DifferenceFromPlain(c.day, days), "");
    }
}

TEST(Almanac, NormalIsTheMeanOfTheDaysInItsWindowEachCountedOnce)
{
    // 2023-12-30 .. 2024-01-01 and 2024-12-31, which has no sea level.
    const Date first = MakeDate(2023, 12, 30);
    // Long enough to reach 2024-12-31: two days of 2023 and the 366 of 2024. Days not set below
    // have no readings.
    std::vector<DaySummary> days(368);
    days[0] = Day(0, 2, 1);
    days[1] = Day(0, 4, 2);
    days[2] = Day(0, 12, 6);
    days[367] = Day(0, 20, 12);
    days[367].seaLevelPressure = {kNaN, kNaN, kNaN};
    const Almanac a = BuildAlmanac(first, days);
    // Returns all figures of the calendar day, not just its normal. The year 2000 serves as the
    // leap year that PlainCalendarIndex also uses.
    const auto normal = [&](int month, int day) {
        return a.calendarDays[std::size_t(PlainCalendarIndex(MakeDate(2000, month, day)))];
    };
    EXPECT_EQ(normal(1, 1).temperature.normal, 5.25f); // (1 + 2 + 6 + 12) / 4
    // The day without a sea level drops out of both the sum and the count: (1021 + 1022 + 1026) /
    // 3 = 1023.
    EXPECT_EQ(normal(1, 1).seaLevelPressure.normal, 1023.0f);
    EXPECT_EQ(normal(12, 24).temperature.normal, 5.0f); // 2023-12-30, 2023-12-31, 2024-12-31
    EXPECT_EQ(normal(1, 8).temperature.normal, 6.0f);   // 01-01 only
    EXPECT_TRUE(std::isnan(normal(1, 9).temperature.normal));
    EXPECT_EQ(normal(12, 31).daysWithData, 2);
    EXPECT_EQ(DifferenceFromPlain(first, days), "");
}

TEST(Almanac, TiesGoToTheEarliestYearAndDay)
{
    const Date first = MakeDate(2021, 1, 1);
    // Three whole years of days without readings, into which the test then sets single days.
    std::vector<DaySummary> days(std::size_t((MakeDate(2023, 12, 31) - first).count() + 1));
    auto at = [&](int y, int m, int d) -> DaySummary& {
        return days[std::size_t((MakeDate(y, m, d) - first).count())];
    };
    at(2021, 8, 1) = Day(20, 30, 25);
    at(2022, 8, 1) = Day(20, 30, 25);
    // The maximum ties with the two earlier years but the minimum is lower, so the highest must
    // stay with 2021 while the lowest moves to 2023.
    at(2023, 8, 1) = Day(19, 30, 25);
    // Two pairs with the signs of zero swapped. Whichever sign comes first must be kept, which
    // shows that neither counts as lower than the other.
    at(2021, 1, 5) = Day(-0.0f, 3, 1);
    at(2022, 1, 5) = Day(0.0f, 3, 1);
    at(2021, 1, 6) = Day(0.0f, 3, 1);
    at(2022, 1, 6) = Day(-0.0f, 3, 1);
    at(2022, 7, 1) = Day(20, 33, 25);
    at(2022, 7, 5) = Day(20, 33, 25);
    at(2022, 12, 30) = Day(-4, 1, -1);
    at(2022, 12, 31) = Day(-4, 2, -1);
    const Almanac a = BuildAlmanac(first, days);
    auto calendar = [&](int m, int d) -> const CalendarDayFigures& {
        return a.calendarDays[std::size_t(PlainCalendarIndex(MakeDate(2000, m, d)))];
    };
    const YearFigures& y2022 = a.years[1];
    ASSERT_EQ(y2022.year, 2022);
    const struct
    {
        const char* name;
        // Refers into the almanac built above, which has to outlive this table.
        const DatedValue& actual;
        float value;
        Date date;
    } cases[] = {
        {"highest of 08-01", calendar(8, 1).temperature.highest, 30, MakeDate(2021, 8, 1)},
        {"lowest of 08-01", calendar(8, 1).temperature.lowest, 19, MakeDate(2023, 8, 1)},
        {"-0 before +0", calendar(1, 5).temperature.lowest, -0.0f, MakeDate(2021, 1, 5)},
        {"+0 before -0", calendar(1, 6).temperature.lowest, 0.0f, MakeDate(2021, 1, 6)},
        {"humidity ties too", calendar(8, 1).humidity.lowest, 20, MakeDate(2021, 8, 1)},
        {"the year's highest", y2022.highest, 33, MakeDate(2022, 7, 1)},
        {"the year's lowest", y2022.lowest, -4, MakeDate(2022, 12, 30)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.actual.found) << c.name;
        EXPECT_TRUE(SameBits(c.actual.value, c.value)) << c.name << " " << c.actual.value;
        EXPECT_EQ(c.actual.date, c.date) << c.name;
    }
    EXPECT_EQ(DifferenceFromPlain(first, days), "");
}

TEST(Almanac, DayClassesAtTheirLimits)
{
    using enum DayClass;
    // The nearest float under the limit, so the case fails if a limit is off by even the smallest
    // step. belowZero does the same for 0.
    const float below25 = std::nextafter(25.0f, 0.0f);
    const float belowZero = -std::numeric_limits<float>::denorm_min();
    const struct
    {
        float min, max;
        std::vector<DayClass> classes;
    } cases[] = {
        {20, 25.0f, {Summer}},
        {20, below25, {}},
        {20, 30.0f, {Summer, Hot}},
        {20, std::nextafter(30.0f, 0.0f), {Summer}},
        {20, 35.0f, {Summer, Hot, ExtremelyHot}},
        {20, std::nextafter(35.0f, 0.0f), {Summer, Hot}},
        {25.0f, 31, {Summer, Hot, TropicalNight}},
        {below25, 31, {Summer, Hot}},
        {0.0f, 5, {}},
        {-0.0f, 5, {}},
        {belowZero, 5, {Frost}},
        {-3, 0.0f, {Frost}},
        {-3, -0.0f, {Frost}},
        {-3, belowZero, {Frost, Ice}},
        {kNaN, kNaN, {}},
    };
    for (const auto& c : cases) {
        // The mean is only filler, since the classes look at the minimum and maximum.
        const DaySummary day = Day(c.min, c.max, c.min);
        for (const DayClass k : kDayClasses) {
            const bool expected =
                std::find(c.classes.begin(), c.classes.end(), k) != c.classes.end();
            EXPECT_EQ(InDayClass(k, day), expected)
                << DayClassJsonName(k) << " min " << c.min << " max " << c.max;
        }
    }
    // A maximum of -1 would make this an ice day; the missing minutes alone must prevent it.
    DaySummary noReadings = Day(-5, -1, -3);
    noReadings.minutes = 0;
    EXPECT_FALSE(InDayClass(Ice, noReadings));

    // The same days as a range: the year's counts.
    std::vector<DaySummary> days;
    for (const auto& c : cases)
        days.push_back(Day(c.min, c.max, c.min));
    const Almanac a = BuildAlmanac(MakeDate(2024, 6, 1), days);
    ASSERT_EQ(a.years.size(), 1u);
    // In the order of kPlainClasses, counted down the table above: seven cases list Summer, five
    // Hot, one ExtremelyHot, one TropicalNight, four Frost and one Ice.
    const std::array<int, kDayClassCount> counts = {7, 5, 1, 1, 4, 1};
    EXPECT_EQ(a.years[0].classDays, counts);
    EXPECT_EQ(DifferenceFromPlain(MakeDate(2024, 6, 1), days), "");
}

// Runs of ice days from a picture of the days: 'I' an ice day, 'f' a frost day that is not
// one, '.' a mild day, ' ' a day without readings.
std::vector<DaySummary> DaysOf(const std::string& picture)
{
    std::vector<DaySummary> days;
    for (const char c : picture) {
        // An ice day has its maximum below 0, while 'f' has only its minimum there. Any other
        // character than the three named here gives a day without readings.
        days.push_back(c == 'I'   ? Day(-6, -1, -3)
                       : c == 'f' ? Day(-2, 3, 1)
                       : c == '.' ? Day(2, 10, 6)
                                  : DaySummary{});
    }
    return days;
}

TEST(Almanac, LongestRunsOfIceDays)
{
    const struct
    {
        const char* name;
        Date first;
        const char* picture;
        // The count covers the ice days that fall within the year, the run those that follow from
        // its first day. They can differ: in the New Year case 2023 has 3 ice days but a run of 5,
        // and 2024 has 2 ice days and an empty run.
        std::vector<std::tuple<int, int, DayRun>> years; // year, ice days, longest run
    } cases[] = {
        {"crosses New Year",
         MakeDate(2023, 12, 29),
         "IIIII.",
         {{2023, 3, {5, MakeDate(2023, 12, 29)}}, {2024, 2, {}}}},
        {"a day without readings ends it",
         MakeDate(2024, 1, 10),
         "III II",
         {{2024, 5, {3, MakeDate(2024, 1, 10)}}}},
        {"a later, longer run",
         MakeDate(2024, 1, 10),
         "II IIII",
         {{2024, 6, {4, MakeDate(2024, 1, 13)}}}},
        {"a tie goes to the earliest",
         MakeDate(2024, 1, 10),
         "II.II  II",
         {{2024, 6, {2, MakeDate(2024, 1, 10)}}}},
        {"a frost day ends it",
         MakeDate(2024, 1, 10),
         "IfIII",
         {{2024, 4, {3, MakeDate(2024, 1, 12)}}}},
        {"cut at the range's end",
         MakeDate(2024, 12, 28),
         ".III",
         {{2024, 3, {3, MakeDate(2024, 12, 29)}}}},
        {"the new year's own run",
         MakeDate(2023, 12, 30),
         "II.III",
         {{2023, 2, {2, MakeDate(2023, 12, 30)}}, {2024, 3, {3, MakeDate(2024, 1, 2)}}}},
        {"a year without one", MakeDate(2023, 12, 31), ". .", {{2023, 0, {}}, {2024, 0, {}}}},
    };
    const std::size_t ice = std::size_t(DayClass::Ice);
    for (const auto& c : cases) {
        const std::vector<DaySummary> days = DaysOf(c.picture);
        const Almanac a = BuildAlmanac(c.first, days);
        // Stops the test on a wrong number of years, since the loop below indexes a.years by the
        // expected list.
        ASSERT_EQ(a.years.size(), c.years.size()) << c.name;
        for (std::size_t i = 0; i < c.years.size(); ++i) {
            const auto& [year, count, run] = c.years[i];
            const YearFigures& y = a.years[i];
            EXPECT_EQ(y.year, year) << c.name;
            EXPECT_EQ(y.classDays[ice], count) << c.name << " " << year;
            EXPECT_EQ(y.longestRuns[ice].days, run.days) << c.name << " " << year;
            EXPECT_EQ(y.longestRuns[ice].first, run.first) << c.name << " " << year;
        }
        EXPECT_EQ(DifferenceFromPlain(c.first, days), "") << c.name;
    }
}

TEST(Almanac, YearMeansAndTheirDifferenceFromTheMeanOfAllYears)
{
    // 2023: two days of mean 1 and 4; 2024: one day of mean 10 and one without readings.
    const Date first = MakeDate(2023, 12, 30);
    std::vector<DaySummary> days = {Day(0, 2, 1), Day(0, 8, 4), Day(5, 15, 10), DaySummary{}};
    const Almanac a = BuildAlmanac(first, days);
    ASSERT_EQ(a.years.size(), 2u);
    EXPECT_EQ(a.years[0].daysWithData, 2);
    EXPECT_EQ(a.years[0].temperatureMean, 2.5f);
    EXPECT_EQ(a.years[1].daysWithData, 1);
    EXPECT_EQ(a.years[1].temperatureMean, 10.0f);
    // The mean of the two yearly means, not of the three days.
    EXPECT_EQ(a.allYearsTemperatureMean, 6.25f);
    // 2.5 - 6.25 = -3.75. These means are exact in binary, so plain equality is enough here.
    EXPECT_EQ(a.years[0].temperatureMeanDifference, -3.75f);
    EXPECT_EQ(a.years[1].temperatureMeanDifference, 3.75f);
    EXPECT_EQ(a.years[1].dailyMeans.temperature[0], 10.0f);
    EXPECT_TRUE(std::isnan(a.years[1].dailyMeans.temperature[1]));
    // 31 December sits at index 365 even in 2023, which has only 365 days, because the place of 29
    // February stays reserved. Its temperature mean of 4 gives a pressure mean of 1000 + 4.
    EXPECT_EQ(a.years[0].dailyMeans.pressure[365], 1004.0f);
}

} // namespace
