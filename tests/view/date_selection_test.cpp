/*
 * Checks the rules that move a date selection by key, decide whether it shows today, and name an
 * export after it. The rules are plain functions of a selection, a load status and a given today,
 * so the tests need no window, files or clock. Two tables drive the first two rules through
 * parameterized tests, and the export names are compared directly. The Selected helper builds the
 * inputs and the expected results alike, so a case differs from its neighbour just in mode and
 * dates.
 */
#include "date_selection.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A fixed today keeps the expected dates independent of the day the tests run.
const Date kToday = MakeDate(2018, 8, 10);

// Leaving out the second date gives kZeroDate, which suits the modes that use one date.
SelectionState Selected(DateMode mode, Date first, Date second = kZeroDate)
{
    SelectionState s;
    s.m_dataFolder = QStringLiteral("/data");
    s.m_dateMode = mode;
    s.m_firstDate = first;
    s.m_secondDate = second;
    return s;
}

struct MoveCase
{
    const char* name;
    SelectionState before;
    LoadStatus status;
    int key; // -1 Page Up, +1 Page Down, 0 Home
    // Empty when the key must leave the selection as it is, which differs from a result equal to
    // before.
    std::optional<SelectionState> after;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SelectionMoves : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(SelectionMoves, FollowTheRules)
{
    const MoveCase& c = GetParam();
    // Key 0 goes to TodaySelection; the other two values are passed on as the paging direction.
    const std::optional<SelectionState> after =
        c.key == 0 ? TodaySelection(c.before, c.status, kToday)
                   : PagedSelection(c.before, c.key, c.status, kToday);
    // Must be an ASSERT: the lines below dereference both optionals, so a mismatch has to end the
    // test here.
    ASSERT_EQ(after.has_value(), c.after.has_value());
    if (!after)
        return;
    // The second date is compared in one-day results too. A too long period that falls back to
    // today keeps its old second date, 2018-08-01 in the table.
    EXPECT_EQ(after->m_dateMode, c.after->m_dateMode);
    EXPECT_EQ(after->m_firstDate, c.after->m_firstDate);
    EXPECT_EQ(after->m_secondDate, c.after->m_secondDate);
    EXPECT_EQ(after->m_dataFolder, c.before.m_dataFolder);
}

// Paging moves both dates by the inclusive length. The period below covers 3 to 6 August, four
// days, so Page Down gives 10 and 7 August. The years 2016 and 2017 are 366 + 365 = 731 days, so
// Page Up takes 2016-01-01 to 2013-12-31, not to a New Year's Day.
const SelectionState kDay = Selected(DateMode::OneDay, MakeDate(2018, 8, 3));
// Entered later date first: the order stays.
const SelectionState kPeriod =
    Selected(DateMode::Period, MakeDate(2018, 8, 6), MakeDate(2018, 8, 3));

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionMoves,
    ::testing::Values(
        MoveCase{"DayPageDown", kDay, Loaded, 1, Selected(DateMode::OneDay, MakeDate(2018, 8, 4))},
        MoveCase{"DayPageUpOverAYear", Selected(DateMode::OneDay, MakeDate(2018, 1, 1)), NoFile, -1,
                 Selected(DateMode::OneDay, MakeDate(2017, 12, 31))},
        MoveCase{"PeriodPagesByItsLength", kPeriod, Loaded, 1,
                 Selected(DateMode::Period, MakeDate(2018, 8, 10), MakeDate(2018, 8, 7))},
        MoveCase{"YearsPageByTheirLength",
                 Selected(DateMode::Years, MakeDate(2016, 1, 1), MakeDate(2017, 12, 31)), Loaded,
                 -1, Selected(DateMode::Years, MakeDate(2013, 12, 31), MakeDate(2015, 12, 31))},
        MoveCase{"HomeEndsYearsToday",
                 Selected(DateMode::Years, MakeDate(2016, 1, 1), MakeDate(2017, 12, 31)), Loaded, 0,
                 Selected(DateMode::Years, MakeDate(2016, 8, 10), kToday)},
        MoveCase{"NothingChosenDoesNotPage", Selected(DateMode::NothingChosen, kZeroDate), NoFile,
                 1, std::nullopt},
        MoveCase{"PagingStopsAtTheCalendarsEnd", Selected(DateMode::OneDay, kLatestDate), Loaded, 1,
                 std::nullopt},
        MoveCase{"HomeShowsTodayAsOneDay", kDay, Loaded, 0, Selected(DateMode::OneDay, kToday)},
        MoveCase{"HomeEndsAPeriodTodayKeepingItsOrder", kPeriod, Loaded, 0,
                 Selected(DateMode::Period, kToday, MakeDate(2018, 8, 7))},
        MoveCase{"HomeFromNothingChosenShowsToday", Selected(DateMode::NothingChosen, kZeroDate),
                 NoFile, 0, Selected(DateMode::OneDay, kToday)},
        MoveCase{"HomeOnAPeriodTooLongShowsToday",
                 Selected(DateMode::Period, MakeDate(2018, 1, 1), MakeDate(2018, 8, 1)),
                 PeriodTooLong, 0, Selected(DateMode::OneDay, kToday, MakeDate(2018, 8, 1))},
        MoveCase{"PagingAPeriodTooLongShowsToday",
                 Selected(DateMode::Period, MakeDate(2018, 1, 1), MakeDate(2018, 8, 1)),
                 PeriodTooLong, -1, Selected(DateMode::OneDay, kToday, MakeDate(2018, 8, 1))}),
    [](const auto& info) { return std::string(info.param.name); });

struct TodayCase
{
    const char* name;
    SelectionState selection;
    LoadStatus status;
    bool showsToday;
};

class ShowsTodayRule : public ::testing::TestWithParam<TodayCase>
{
};

// The end of a period is its later date, whichever was entered first: today followed by 1 August
// counts. Mode and status come before the dates, so a too long period or a selection with nothing
// chosen is refused even when it holds today.
TEST_P(ShowsTodayRule, IsTodayOrAPeriodEndingToday)
{
    const TodayCase& c = GetParam();
    EXPECT_EQ(ShowsToday(c.selection, c.status, kToday), c.showsToday);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowsTodayRule,
    ::testing::Values(
        TodayCase{"Today", Selected(DateMode::OneDay, kToday), NoFile, true},
        TodayCase{"AnotherDay", kDay, Loaded, false},
        TodayCase{"PeriodEndingToday", Selected(DateMode::Period, kToday, MakeDate(2018, 8, 1)),
                  Loaded, true},
        TodayCase{"PeriodTooLongEndingToday",
                  Selected(DateMode::Period, MakeDate(2018, 1, 1), kToday), PeriodTooLong, false},
        TodayCase{"PeriodEndingEarlier", kPeriod, Loaded, false},
        // Like a long range: a reload would read every year again.
        TodayCase{"YearsEndingToday", Selected(DateMode::Years, MakeDate(2016, 1, 1), kToday),
                  Loaded, false},
        TodayCase{"NothingChosen", Selected(DateMode::NothingChosen, kToday), Loaded, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportName, SaysTheDatesShownInOrder)
{
    EXPECT_EQ(ExportFileName(kDay, QStringLiteral("png")),
              QStringLiteral("vantrel-2018-08-03.png"));
    // The period is stored as 6 then 3 August, yet the name puts the earlier date first.
    EXPECT_EQ(ExportFileName(kPeriod, QStringLiteral("csv")),
              QStringLiteral("vantrel-2018-08-03_2018-08-06.csv"));
    // The years' texts are not the long range's: a name of their own.
    EXPECT_EQ(ExportFileName(Selected(DateMode::Years, kToday, MakeDate(2016, 1, 1)),
                             QStringLiteral("csv")),
              QStringLiteral("vantrel-years-2016-01-01_2018-08-10.csv"));
    // The selection still holds a date here, but the mode decides, so the name carries none.
    EXPECT_EQ(ExportFileName(Selected(DateMode::NothingChosen, kToday), QStringLiteral("png")),
              QStringLiteral("vantrel.png"));
}

} // namespace
