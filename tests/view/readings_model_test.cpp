#include "readings_model.h"

#include "temp_folder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

SelectionState Selection(DateMode mode, Date first, Date second = kZeroDate)
{
    SelectionState s;
    s.m_dataFolder = QStringLiteral("/nonexistent");
    s.m_dateMode = mode;
    s.m_firstDate = first;
    s.m_secondDate = second;
    return s;
}

const SelectionState kDay = Selection(DateMode::OneDay, MakeDate(2018, 8, 10));
const SelectionState kPeriod =
    Selection(DateMode::Period, MakeDate(2018, 8, 12), MakeDate(2018, 8, 10));
const SelectionState kRange =
    Selection(DateMode::LongRange, MakeDate(2016, 1, 1), MakeDate(2018, 12, 31));

// Each change of what is shown, and whether the time axis keeps its shift for it.
struct ShiftCase
{
    const char* name;
    std::function<void(ReadingsModel&)> before;
    std::function<void(ReadingsModel&)> change;
    bool keepShift;
};

void PrintTo(const ShiftCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShiftRule : public ::testing::TestWithParam<ShiftCase>
{
};

TEST_P(ShiftRule, ANewSelectionStartsAtTheLeftEndAndAReloadKeepsTheShift)
{
    const ShiftCase& c = GetParam();
    ReadingsModel model;
    c.before(model);
    std::vector<bool> signalled;
    QObject::connect(&model, &ReadingsModel::shown,
                     [&](bool keepShift) { signalled.push_back(keepShift); });
    c.change(model);
    EXPECT_EQ(signalled, std::vector<bool>{c.keepShift});
}

const auto kNothing = [](ReadingsModel&) {};

INSTANTIATE_TEST_SUITE_P(
    Changes, ShiftRule,
    ::testing::Values(
        ShiftCase{"a_day", kNothing, [](ReadingsModel& m) { m.Load(kDay, 173); }, false},
        ShiftCase{"a_period", kNothing, [](ReadingsModel& m) { m.Load(kPeriod, 173); }, false},
        // Nothing new is shown, only the message.
        ShiftCase{"a_period_too_long", kNothing,
                  [](ReadingsModel& m) {
                      m.Load(
                          Selection(DateMode::Period, MakeDate(2018, 1, 1), MakeDate(2018, 3, 2)),
                          173);
                  },
                  true},
        ShiftCase{"a_reload_of_the_period", [](ReadingsModel& m) { m.Load(kPeriod, 173); },
                  [](ReadingsModel& m) { m.Reload(500); }, true},
        ShiftCase{"a_new_long_range", kNothing,
                  [](ReadingsModel& m) { m.AwaitLongRange(kRange, false, 0); }, false},
        ShiftCase{"the_long_range_at_another_altitude",
                  [](ReadingsModel& m) { m.AwaitLongRange(kRange, false, 0); },
                  [](ReadingsModel& m) { m.AwaitLongRange(kRange, true, 0); }, true},
        ShiftCase{"the_long_range_arriving",
                  [](ReadingsModel& m) { m.AwaitLongRange(kRange, false, 0); },
                  [](ReadingsModel& m) {
                      m.TakeLongRange(LongRange{MakeDate(2016, 1, 1), 1096, {}},
                                      LongRangeStatus::TooLong);
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingsModel, WhatWasShownStaysAsItWasWhenTheNextLoadComes)
{
    ReadingsModel model;
    model.Load(kPeriod, 173);
    const std::shared_ptr<const ShownReadings> period = model.Snapshot();
    ASSERT_EQ(period->readings.m_dayCount, 3);

    model.Load(kDay, 173);
    EXPECT_EQ(model.Shown().selection.m_dateMode, DateMode::OneDay);
    EXPECT_EQ(model.Shown().readings.m_loadStatus, NoFile);
    EXPECT_EQ(period->selection.m_dateMode, DateMode::Period);
    EXPECT_EQ(period->selection.m_firstDate, kPeriod.m_firstDate);
    EXPECT_EQ(period->readings.m_loadStatus, Loaded);
    EXPECT_EQ(period->readings.m_period.size(), 3u * kBinsPerDay);
}

TEST(ReadingsModel, AReloadAndAnArrivingRangeKeepTheSelectionTheyWereFor)
{
    ReadingsModel model;
    model.Load(kPeriod, 173);
    model.Reload(500);
    EXPECT_EQ(model.Shown().selection.m_firstDate, kPeriod.m_firstDate);
    EXPECT_EQ(model.Shown().selection.m_secondDate, kPeriod.m_secondDate);
    EXPECT_EQ(model.Shown().readings.m_dayCount, 3);

    model.AwaitLongRange(kRange, false, 0);
    EXPECT_EQ(model.Shown().readings.m_longRangeStatus, LongRangeStatus::Cancelled);
    EXPECT_EQ(model.Shown().selection.m_dateMode, DateMode::LongRange);
    model.TakeLongRange(LongRange{MakeDate(2016, 1, 1), 1096, std::vector<DaySummary>(1096)},
                        LongRangeStatus::Loaded);
    EXPECT_EQ(model.Shown().selection.m_firstDate, kRange.m_firstDate);
    EXPECT_EQ(model.Shown().selection.m_secondDate, kRange.m_secondDate);
    EXPECT_EQ(model.Shown().readings.m_loadStatus, Loaded);
    EXPECT_EQ(model.Shown().readings.m_dayCount, 1096);
}

// A reload for new lines of the day keeps the other years as they were read; another altitude
// reads them again, and without the other years there are none.
TEST(ReadingsModel, AReloadAtTheSameAltitudeKeepsTheOtherYears)
{
    ReadingsModel model;
    QSignalSpy arrived(&model, &ReadingsModel::historyArrived);
    model.Load(kDay, 173, true);
    ASSERT_TRUE(arrived.wait());
    const std::shared_ptr<const DayHistory> first = model.Shown().readings.m_history;
    ASSERT_TRUE(first);
    model.Reload(173, true);
    EXPECT_EQ(model.Shown().readings.m_history, first);
    EXPECT_FALSE(model.LoadingHistory());
    model.Reload(500, true);
    ASSERT_TRUE(arrived.wait());
    ASSERT_TRUE(model.Shown().readings.m_history);
    EXPECT_NE(model.Shown().readings.m_history, first);
    model.Reload(500, false);
    EXPECT_FALSE(model.Shown().readings.m_history);
}

// The other years are read off the UI thread and join the day when they arrive; those of a
// day that is no longer shown are dropped, and a live reload while they are on their way
// waits for them rather than reading them again.
TEST(ReadingsModel, TheOtherYearsArriveLaterAndOnlyForTheirDay)
{
    ReadingsModel model;
    QSignalSpy arrived(&model, &ReadingsModel::historyArrived);
    model.Load(kDay, 173, true);
    EXPECT_FALSE(model.Shown().readings.m_history) << "nothing read for them on this thread";
    EXPECT_TRUE(model.LoadingHistory());
    model.Load(kPeriod, 173, true);
    EXPECT_FALSE(model.LoadingHistory()) << "a period has no other years";
    model.Load(kDay, 173, true);
    model.Reload(173, true);
    EXPECT_TRUE(model.LoadingHistory());
    ASSERT_TRUE(arrived.wait());
    EXPECT_EQ(arrived.count(), 1) << "the first day's were dropped";
    EXPECT_EQ(model.Shown().selection.m_dateMode, DateMode::OneDay);
    EXPECT_TRUE(model.Shown().readings.m_history);
    EXPECT_FALSE(model.LoadingHistory());
}

} // namespace

// Other loggers' folders load with the main one, each at its own altitude or the main one's,
// and one without the day says so instead of showing anything.
TEST(ReadingsModel, StationsLoadWithTheSelectionAtTheirAltitudes)
{
    const TempFolder outside, inside, high;
    const Date day = MakeDate(2018, 8, 10);
    outside.writeDay(day, "12:00:00,30.0,50.0,1000.0\r\n");
    high.writeDay(day, "12:00:00,20.0,60.0,900.0\r\n");
    ReadingsModel model;
    model.SetStations(QStringLiteral("outside"),
                      {Station{QString::fromStdString(inside.path()), QStringLiteral("inside"), {}},
                       Station{QString::fromStdString(high.path()), QStringLiteral("hut"), 1000}});
    SelectionState selection = Selection(DateMode::OneDay, day);
    selection.m_dataFolder = QString::fromStdString(outside.path());
    model.Load(selection, 0);

    const ShownReadings& shown = model.Shown();
    EXPECT_EQ(shown.mainStationName, QStringLiteral("outside"));
    ASSERT_EQ(shown.others.size(), 2u);
    EXPECT_EQ(shown.others[0].station.name, QStringLiteral("inside"));
    EXPECT_EQ(shown.others[0].status, NoFile);
    EXPECT_FALSE(shown.others[0].HasReadings());
    ASSERT_TRUE(shown.others[1].HasReadings());
    const DaySeries& hut = *shown.others[1].readings.m_day;
    EXPECT_FLOAT_EQ(hut.temperature[720], 20.0f);
    EXPECT_GT(hut.seaLevelPressure[720], 1000.0f); // reduced from 1000 m, not from the main 0 m
}

// The stations of a long range are read off the UI thread and join it when they arrive; a
// later selection drops those of an earlier one.
TEST(ReadingsModel, TheStationsOfALongRangeArriveWithItAndAreDroppedByALaterLoad)
{
    const TempFolder main, other;
    other.writeDay(MakeDate(2018, 8, 10), "12:00:00,20.0,60.0,900.0\r\n");
    ReadingsModel model;
    model.SetStations(QStringLiteral("main"),
                      {Station{QString::fromStdString(other.path()), QStringLiteral("b"), {}}});
    SelectionState range =
        Selection(DateMode::LongRange, MakeDate(2018, 8, 1), MakeDate(2018, 8, 31));
    range.m_dataFolder = QString::fromStdString(main.path());
    QSignalSpy arrived(&model, &ReadingsModel::stationsArrived);
    model.AwaitLongRange(range, false, 0);
    EXPECT_TRUE(model.Shown().others.empty());
    ASSERT_TRUE(arrived.wait());
    ASSERT_EQ(model.Shown().others.size(), 1u);
    const LongRange& days = model.Shown().others[0].readings.m_longRange;
    ASSERT_EQ(days.days.size(), 31u);
    EXPECT_EQ(days.days[9].minutes, 1);
    model.TakeLongRange(LongRange{MakeDate(2018, 8, 1), 31, std::vector<DaySummary>(31)},
                        LongRangeStatus::Loaded);
    EXPECT_EQ(model.Shown().others.size(), 1u);

    model.AwaitLongRange(range, false, 0);
    model.Load(Selection(DateMode::OneDay, MakeDate(2018, 8, 10)), 0);
    QCoreApplication::processEvents(); // nothing may arrive now; let the range's reader end
    EXPECT_FALSE(arrived.wait(300));
    ASSERT_EQ(model.Shown().others.size(), 1u);
    EXPECT_TRUE(model.Shown().others[0].HasReadings()); // the day's, not the range's
    EXPECT_EQ(model.Shown().selection.m_dateMode, DateMode::OneDay);
}
