/*
 * Checks the view of several years laid over one calendar year of 366 days, from the column
 * arithmetic to the painted picture, the readout and the double click. Show() wraps a run of day
 * summaries and the almanac built from them into a LoadedReadings and hands it to the view.
 * Paint() then draws into a RecordingCanvas, and the painting tests look for fills, lines and
 * texts among the recorded calls. Expected rows are worked out from the bands as painted, so
 * Paint() has to run before Bands() is asked.
 */
#include "band_layout.h"
#include "calendar_days.h"
#include "child_view.h"
#include "profile_store.h"
#include "readout.h"
#include "recording_canvas.h"
#include "years_layout.h"
#include "years_mode.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr int kTextHeight = 17; // the recording canvas's graph font
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kPaleCyan{191, 255, 255};    // the temperature curve's tint
constexpr Rgb kPaleMagenta{255, 191, 255}; // the measured pressure's
constexpr Rgb kPaleGrey{191, 191, 191};    // the sea level's
constexpr int kClientRight = 60 + 2 * 366; // two pixels a calendar day
// Days count from 0 and 29 February (59) has a place in each year, so 10 March is 69 in 2023 as
// well as in 2024.
constexpr int kMarch10 = 31 + 29 + 9;      // its calendar day

// A day with readings: temperature low..high with its mean, the rest fixed.
DaySummary Day(float low, float high, float mean)
{
    // The minutes are a full day's 24 * 60, and each triple is lowest, highest, mean. A default
    // DaySummary is the opposite case, a day without readings, as ShowTwoYears() uses it.
    DaySummary d;
    d.minutes = 1440;
    d.temperature = {low, high, mean};
    d.humidity = {40, 60, 50};
    d.pressure = {990, 1000, 995};
    d.seaLevelPressure = {1010, 1020, 1015};
    return d;
}

// Where the calendar days lie ---------------------------------------------------------------

class CalendarColumns : public ::testing::TestWithParam<int>
{
};

TEST_P(CalendarColumns, EveryPointOfThePlotLiesInTheColumnOfItsDay)
{
    const int clientRight = GetParam();
    EXPECT_EQ(CalendarColumnLeft(0, clientRight), kPlotLeft);
    EXPECT_EQ(CalendarColumnLeft(kCalendarDays, clientRight), clientRight) << "fills the width";
    // The plot's left line belongs to no day although column 0 starts on it, and the right end is
    // exclusive.
    EXPECT_EQ(CalendarDayUnderX(kPlotLeft, clientRight), std::nullopt);
    EXPECT_EQ(CalendarDayUnderX(clientRight, clientRight), std::nullopt);
    EXPECT_EQ(CalendarDayUnderX(clientRight - 1, clientRight), kCalendarDays - 1);
    for (int x = kPlotLeft + 1; x < clientRight; ++x) {
        const std::optional<int> day = CalendarDayUnderX(x, clientRight);
        ASSERT_TRUE(day) << x;
        EXPECT_LE(CalendarColumnLeft(*day, clientRight), x) << x;
        // A column runs from its left edge up to, not including, the next one's. In the narrowest
        // window 366 days share 140 pixels, so several columns start at one x, and this strict
        // comparison requires the last of them.
        EXPECT_GT(CalendarColumnLeft(*day + 1, clientRight), x) << x;
    }
}

// One pixel a day, a remainder spread over the year, two pixels, and a window narrower than
// the year, where days share a pixel.
INSTANTIATE_TEST_SUITE_P(Widths, CalendarColumns,
                         ::testing::Values(60 + 366, 60 + 500, kClientRight, 1600, 60 + 140));

TEST(YearColours, TheLatestIsBlackAndTheOthersDiffer)
{
    EXPECT_EQ(YearColour(0, 1), kBlack);
    std::set<std::tuple<int, int, int>> seen;
    for (int i = 0; i < 9; ++i) {
        const Rgb c = YearColour(i, 10);
        EXPECT_NE(c, kBlack) << i;
        // Tuples, because std::set needs an order; nine entries at the end mean nine different
        // colours.
        seen.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(YearColour(9, 10), kBlack);
}

// The view painting the years --------------------------------------------------------------

class YearsView : public ::testing::Test
{
protected:
    void SetUp() override { frame.m_dataFolder = QStringLiteral("/nonexistent"); }

    void Show(Date first, std::vector<DaySummary> days)
    {
        frame.m_dateMode = DateMode::Years;
        frame.m_firstDate = first;
        frame.m_secondDate = first + std::chrono::days{int(days.size()) - 1};
        // Built while `days` still holds its elements; the next line moves them away. There the
        // size is read first, as a braced initialiser is evaluated from left to right.
        auto almanac = std::make_shared<const Almanac>(BuildAlmanac(first, days));
        LongRange range{first, int(days.size()), std::move(days)};
        loaded.TakeLongRange(std::move(range), LongRangeStatus::Loaded, std::move(almanac));
        view->TakeReadings(frame, loaded);
    }

    // 2023 at 0..10 with a mean of 5, 2024 at 2..14 with a mean of 8, but for 10 March 2024.
    void ShowTwoYears()
    {
        std::vector<DaySummary> days(365, Day(0, 10, 5));
        days.resize(365 + 366, Day(2, 14, 8));
        days[std::size_t(365 + kMarch10)] = DaySummary{};
        Show(MakeDate(2023, 1, 1), days);
    }

    std::vector<CanvasCall> Fills(Rgb colour) const
    {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : dc.CallsOf(CanvasOp::FillSolidRect))
            if (c.fillColor == colour)
                out.push_back(c);
        return out;
    }

    // The lines of `pen` in the temperature band.
    std::vector<RecordedLine> TemperatureLines(const Pen& pen) const
    {
        std::vector<RecordedLine> out;
        for (const RecordedLine& l : dc.LinesWith(pen))
            if (l.from.y() < view->Bands().m_rectTemperature.bottom)
                out.push_back(l);
        return out;
    }

    bool HasLine(const std::vector<RecordedLine>& lines, QPoint from, QPoint to) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const RecordedLine& l) { return l.from == from && l.to == to; });
    }

    // The index in the calls of the first LineTo with `pen`.
    std::size_t FirstLine(const Pen& pen) const
    {
        // A pen that drew nothing gives calls.size(), which sorts behind each real call. The order
        // checks therefore rely on the HasLine checks before them to prove that the pens were
        // used.
        const auto& calls = dc.Calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == CanvasOp::LineTo && calls[i].pen == pen)
                return i;
        return calls.size();
    }

    // Holds only for a client width of kClientRight: day 69 covers x = 198 and 199, and its centre
    // is 199.
    static int Centre(int day) { return kPlotLeft + 2 * day + 1; }

    SelectionState frame;
    ProfileStore profile{ProfileStore::Backing::Detached};
    std::unique_ptr<CChildView> view = std::make_unique<CChildView>(profile);
    LoadedReadings loaded;
    RecordingCanvas dc;
};

TEST_F(YearsView, RecordsBehindTheNormalBehindEachYearTheLatestOnTop)
{
    ShowTwoYears();
    view->Paint(dc, kClientRight, 600);
    EXPECT_EQ(view->Bands().m_rectTemperature.right, kClientRight);
    // 0 and 14 are the lowest minimum and the highest maximum of the two years. The axis has to
    // match the one the view painted with, or the expected rows below are wrong.
    const BandAxis axis = MakeBandAxis(view->Bands().m_rectTemperature, 0, 14, kTextHeight);

    // Each calendar day's lowest minimum to its highest maximum, a column of two pixels.
    const std::vector<CanvasCall> records = Fills(kPaleCyan);
    ASSERT_EQ(records.size(), 366u);
    // Day 0 spans 0 from 2023 to 14 from 2024. Both end rows are filled, hence the + 1 in the
    // height.
    EXPECT_EQ(records[0].args, (std::array<int, 4>{kPlotLeft, ValueToY(axis, 14), 2,
                                                   ValueToY(axis, 0) - ValueToY(axis, 14) + 1}));

    // The normal: 15 days of each year around every day, (15 * 5 + 15 * 8) / 30; within 7 days
    // of 10 March 2024 has only 14, (15 * 5 + 14 * 8) / 29.
    const std::vector<RecordedLine> normal = TemperatureLines(YearsMode::kNormalPen);
    const int y65 = ValueToY(axis, 6.5);
    EXPECT_TRUE(HasLine(normal, {Centre(0), y65}, {Centre(1), y65}))
        << "1 January, the window wrapping round from December";
    // Day 76 is the last whose window, 69 to 83, still touches the missing day: 187 / 29 is about
    // 6.45. The window of day 77 starts at 70 and gives 6.5 again.
    EXPECT_TRUE(HasLine(normal, {Centre(kMarch10 + 7), ValueToY(axis, float(187.0 / 29))},
                        {Centre(kMarch10 + 8), y65}));

    // 2023 passes over 29 February; 2024 has it and breaks off where 10 March has no readings.
    const Pen year2023{PenStyle::Solid, 1, YearColour(0, 2)};
    const Pen year2024{PenStyle::Solid, 2, kBlack};
    const int y5 = ValueToY(axis, 5);
    const int y8 = ValueToY(axis, 8);
    const std::vector<RecordedLine> lines2023 = TemperatureLines(year2023);
    const std::vector<RecordedLine> lines2024 = TemperatureLines(year2024);
    EXPECT_TRUE(HasLine(lines2023, {Centre(58), y5}, {Centre(60), y5}));
    EXPECT_TRUE(HasLine(lines2024, {Centre(58), y8}, {Centre(59), y8}));
    EXPECT_TRUE(HasLine(lines2024, {Centre(kMarch10 - 1), y8}, {Centre(kMarch10 - 1) + 1, y8}))
        << "the run before the day without readings ends";
    EXPECT_FALSE(HasLine(lines2024, {Centre(kMarch10 - 1), y8}, {Centre(kMarch10 + 1), y8}));
    EXPECT_TRUE(HasLine(lines2024, {Centre(kMarch10 + 1), y8}, {Centre(kMarch10 + 2), y8}));

    // Back to front.
    const auto& calls = dc.Calls();
    // With no such fill this is end(), whose index is the number of calls, and the first
    // comparison below fails.
    const auto firstRecord = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& c) {
        return c.op == CanvasOp::FillSolidRect && c.fillColor == kPaleCyan;
    });
    EXPECT_LT(std::size_t(firstRecord - calls.begin()), FirstLine(YearsMode::kNormalPen));
    EXPECT_LT(FirstLine(YearsMode::kNormalPen), FirstLine(year2023));
    EXPECT_LT(FirstLine(year2023), FirstLine(year2024));
}

TEST_F(YearsView, MonthsBelowAndTheLegendUnderThem)
{
    ShowTwoYears();
    view->Paint(dc, kClientRight, 600);
    std::vector<QString> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(QStringLiteral("%1月").arg(m));
    EXPECT_EQ(dc.TextsAtRow(560), months);
    const std::vector<RecordedLine> lines = dc.LinesWith(Pen{});
    // 1 February is day 31, so its line stands at x = 122; 1 December is day 335, 366 less 31, at
    // x = 730.
    EXPECT_TRUE(HasLine(lines, {kPlotLeft + 2 * 31, 0}, {kPlotLeft + 2 * 31, 560})) << "February";
    EXPECT_TRUE(HasLine(lines, {kPlotLeft + 2 * 335, 0}, {kPlotLeft + 2 * 335, 560})) << "December";
    // Texts are looked up by their top row: centred ten rows above the lower edge, they start at
    // 590 - 8 = 582, half of 17 being cut to 8.
    EXPECT_EQ(dc.TextsAtRow(600 - 10 - kTextHeight / 2),
              (std::vector<QString>{QStringLiteral("平年"), QStringLiteral("2023年"),
                                    QStringLiteral("2024年")}));
}

TEST_F(YearsView, ALegendTooLongForTheWindowNamesTheLatestYears)
{
    const Date first = MakeDate(1960, 1, 1);
    // Sixty years, 1960 to 2019, of days without readings; with the normal, a full legend would
    // have 61 entries.
    Show(first, std::vector<DaySummary>(std::size_t((MakeDate(2020, 1, 1) - first).count())));
    view->Paint(dc, 800, 600);
    const std::vector<QString> legend = dc.TextsAtRow(600 - 10 - kTextHeight / 2);
    ASSERT_GT(legend.size(), 2u);
    EXPECT_LT(legend.size(), 61u);
    EXPECT_EQ(legend.front(), QStringLiteral("平年"));
    EXPECT_EQ(legend.back(), QStringLiteral("2019年"));
    // The years run back without a gap from 2019: with ten entries, index 2 is 2012 and index 9 is
    // 2019. Index 1 is left open.
    for (std::size_t i = 2; i < legend.size(); ++i)
        EXPECT_EQ(legend[i], QStringLiteral("%1年").arg(2019 - int(legend.size() - 1 - i)));
    const std::vector<RecordedText> texts = dc.Texts();
    const RecordedText& last = texts.back();
    ASSERT_EQ(last.text, QStringLiteral("2019年"));
    EXPECT_LE(last.topLeft.x() + dc.GetTextExtent(last.text).cx, 800);
}

struct PressureCase
{
    // 0 paints the measured pressure, 1 the sea level's, 2 both.
    int pressMode;
    bool measured;
    bool seaLevel;
};

class YearsPressure : public YearsView, public ::testing::WithParamInterface<PressureCase>
{
};

TEST_P(YearsPressure, FollowsThePressureMode)
{
    ShowTwoYears();
    view->SetPressMode(GetParam().pressMode);
    view->Paint(dc, kClientRight, 600);
    EXPECT_EQ(Fills(kPaleMagenta).size(), GetParam().measured ? 366u : 0u);
    EXPECT_EQ(Fills(kPaleGrey).size(), GetParam().seaLevel ? 366u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, YearsPressure,
                         ::testing::Values(PressureCase{0, true, false},
                                           PressureCase{1, false, true},
                                           PressureCase{2, true, true}));

TEST_F(YearsView, ReadoutAndDoubleClickGoToTheCalendarDay)
{
    ShowTwoYears();
    const int x = Centre(kMarch10);
    EXPECT_EQ(view->ReadoutAt(QPoint(x, 100), kClientRight, 600),
              (QStringList{QStringLiteral("03月10日"),
                           QStringLiteral("平年 温度 6.4 ℃ 湿度 50.0 % 気圧 995.0 hPa 海面気圧 "
                                          "1015.0 hPa"),
                           QStringLiteral("2023年 温度 5.0 ℃ 湿度 50.0 % 気圧 995.0 hPa 海面気圧 "
                                          "1015.0 hPa"),
                           QStringLiteral("2024年 データなし")}));
    EXPECT_TRUE(view->ReadoutAt(QPoint(30, 100), kClientRight, 600).isEmpty());

    // Two frame pixels on each side bring the client width to exactly kClientRight, which Centre()
    // relies on for the clicks.
    view->resize(kClientRight + 4, 604);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    ASSERT_EQ(view->contentsRect().width(), kClientRight);
    std::vector<Date> asked;
    QObject::connect(view.get(), &CChildView::requestDay, [&](Date day) { asked.push_back(day); });
    const QPoint edge = view->contentsRect().topLeft();
    // 29 February (59) exists in 2024 alone; 1 January has readings in both years, so 2024 wins.
    for (const int day : {kMarch10, 59, 0})
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier,
                           edge + QPoint(Centre(day), 50));
    // The latest year with readings that day: 2023 for 10 March, which 2024 lacks.
    EXPECT_EQ(asked, (std::vector<Date>{MakeDate(2023, 3, 10), MakeDate(2024, 2, 29),
                                        MakeDate(2024, 1, 1)}));
}

TEST_F(YearsView, ManyYearsReadOutTheLatestAndCountTheOthers)
{
    const Date first = MakeDate(1990, 1, 1);
    Show(first, std::vector<DaySummary>(std::size_t((MakeDate(2020, 1, 1) - first).count()),
                                        Day(1, 3, 2)));
    const QStringList lines = view->ReadoutAt(QPoint(Centre(0), 100), kClientRight, 600);
    // The date, the normal and the count of the others come before the years. Of the thirty years
    // from 1990 to 2019 ten are only counted, which leaves 2000 to 2019 with one line each.
    ASSERT_EQ(lines.size(), 3 + kReadoutYears);
    EXPECT_EQ(lines[2], QStringLiteral("ほか 10年"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("2000年 温度 2.0 ℃")));
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("2019年 ")));
}

} // namespace
