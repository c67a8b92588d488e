#include "band_layout.h"
#include "child_view.h"
#include "long_range_columns.h"
#include "long_range_layout.h"
#include "long_range_zoom.h"
#include "profile_store.h"
#include "recording_canvas.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr int kTextHeight = 17; // the recording canvas's graph font
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

// A day with readings: temperature low..high with its mean, the rest fixed.
DaySummary Day(float low, float high, float mean, int minutes = 1440)
{
    DaySummary d;
    d.minutes = minutes;
    d.temperature = {low, high, mean, minutes};
    d.humidity = {40, 60, 50, minutes};
    d.pressure = {990, 1000, 995, minutes};
    d.seaLevelPressure = {1010, 1020, 1015, minutes};
    return d;
}

// Geometry of the columns: width by the client area, and the shift by months --------------

struct ColumnCase
{
    const char* name;
    Date first;
    int dayCount;
    int clientRight;
    int width;
    int scrollLimit;
};

class Columns : public ::testing::TestWithParam<ColumnCase>
{
};

TEST_P(Columns, FitTheWindowInWholePixels)
{
    const ColumnCase& c = GetParam();
    EXPECT_EQ(LongRangeColumnWidth(c.dayCount, c.clientRight), c.width);
    // Zoomed in to that width, the shift stops at the start of that month; whole, it never moves.
    EXPECT_EQ(LongRangeScrollLimit(c.first, c.dayCount, c.clientRight, c.width),
              MonthStartDay(c.first, c.scrollLimit));
    EXPECT_EQ(LongRangeScrollLimit(c.first, c.dayCount, c.clientRight, kWholeRange), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Columns,
                         ::testing::Values(
                             // A short range stops at 24 pixels a day.
                             ColumnCase{"ten_days", MakeDate(2024, 1, 1), 10, 1600, 24, 0},
                             ColumnCase{"a_hundred_days", MakeDate(2024, 1, 1), 100, 1600, 15, 0},
                             ColumnCase{"exactly_one_pixel", MakeDate(2024, 1, 1), 1540, 1600, 1,
                                        0},
                             // One day more than fits: the last month must start no later than day
                             // 1 (2024-01-02), so the shift goes to February.
                             ColumnCase{"one_day_too_many", MakeDate(2024, 1, 1), 1541, 1600, 1, 1},
                             // 2016..2025 at 1540 pixels: the last 1540 days start on 2021-10-14,
                             // so the shift stops at November 2021, 70 months on.
                             ColumnCase{"ten_years", MakeDate(2016, 1, 1), 3653, 1600, 1, 70},
                             // A century: the last 1540 days start on 2020-12-28, so January 2021.
                             ColumnCase{"a_century", MakeDate(1925, 1, 1), 36600, 1600, 1, 1152},
                             ColumnCase{"no_plot_area", MakeDate(2024, 1, 1), 40, 50, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole range: a column a day where the days fit, else spread over every pixel of the plot.
struct WholeCase
{
    const char* name;
    int dayCount;
    int clientRight;
    int spread;
    int width;
    int end; // the last column's right end
};

class WholeRange : public ::testing::TestWithParam<WholeCase>
{
};

TEST_P(WholeRange, FillsThePlotWhereADayAPixelDoesNotFit)
{
    const WholeCase& c = GetParam();
    const LongRangeColumns whole =
        LongRangeColumnsFor(MakeDate(2016, 1, 1), c.dayCount, c.clientRight, 40, kWholeRange);
    EXPECT_EQ(whole.spread, c.spread);
    EXPECT_EQ(whole.width, c.width);
    EXPECT_EQ(whole.firstDay, 0) << "the whole range never shifts";
    EXPECT_EQ(ColumnsEnd(whole), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholeRange,
    ::testing::Values(
        // Ten years at 1500 pixels: no longer three days a column ending at 1278.
        WholeCase{"ten_years", 3653, 1500, 1440, 1, 1500},
        WholeCase{"one_day_too_many", 1541, 1600, 1540, 1, 1600},
        WholeCase{"exactly_a_pixel_a_day", 1540, 1600, 0, 1, 1600},
        // Whole pixels a day where the days fit: 4 a day, 136 pixels short of the edge.
        WholeCase{"a_year", 366, 1600, 0, 4, 60 + 4 * 366},
        WholeCase{"no_plot_area", 100, 30, 1, 1, 61}, WholeCase{"no_days", 0, 1600, 0, 1, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongRangeLayout, UnevenColumnsUnderThePointer)
{
    // Ten years at 1500 pixels: ⌈3653 / 1440⌉ = 3, columns of two or three days.
    const LongRangeColumns c = WholeRangeColumns(3653, 1500);
    ASSERT_EQ(ColumnCount(c), 1440);
    const auto under = [&](int x) {
        const std::optional<ColumnDays> column = ColumnUnderX(x, c);
        return column ? std::array<int, 3>{column->column, column->first, column->end}
                      : std::array<int, 3>{-1, -1, -1};
    };
    EXPECT_EQ(under(kPlotLeft), (std::array<int, 3>{-1, -1, -1})) << "left of the plot";
    EXPECT_EQ(under(61), (std::array<int, 3>{1, 2, 5}));
    EXPECT_EQ(under(62), (std::array<int, 3>{2, 5, 7}));
    EXPECT_EQ(under(1499), (std::array<int, 3>{1439, 3650, 3653})) << "the last column";
    EXPECT_EQ(under(1500), (std::array<int, 3>{-1, -1, -1})) << "past the last day";
    EXPECT_EQ(DayColumnLeft(c, 4), 61);
    EXPECT_EQ(DayColumnLeft(c, 5), 62);
    EXPECT_EQ(DayColumnLeft(c, 3652), 1499);
    EXPECT_EQ(FirstDayNearX(0, c), 0);
    EXPECT_EQ(FirstDayNearX(62, c), 5);
    EXPECT_EQ(FirstDayNearX(5000, c), 3650);
    EXPECT_DOUBLE_EQ(PixelsPerDay(c), 1440.0 / 3653);
}

TEST(LongRangeLayout, MonthsStartOnTheFirstAndTheRangeMayNot)
{
    const Date first = MakeDate(2024, 1, 20);
    EXPECT_EQ(MonthStartDay(first, 0), 0);
    EXPECT_EQ(MonthStartDay(first, 1), 12);      // 2024-02-01
    EXPECT_EQ(MonthStartDay(first, 2), 12 + 29); // leap February
    EXPECT_EQ(MonthIndexOfDay(first, 11), 0);
    EXPECT_EQ(MonthIndexOfDay(first, 12), 1);
    EXPECT_EQ(MonthIndexOfDay(first, 12 + 29 + 365), 14);

    const LongRangeColumns c = LongRangeColumnsFor(first, 1000, 600, MonthStartDay(first, 5), 1);
    EXPECT_EQ(c.firstDay, MonthStartDay(first, 5));
    EXPECT_EQ(DayColumnLeft(c, c.firstDay), kPlotLeft);
    EXPECT_EQ(ColumnUnderX(kPlotLeft, c), std::nullopt);
    EXPECT_EQ(ColumnUnderX(kPlotLeft + 5, c)->first, c.firstDay + 5);
    EXPECT_EQ(ColumnUnderX(kPlotLeft + 5, c)->end, c.firstDay + 6);
    // A shift beyond what a wider window allows shows the last months, not blank space.
    EXPECT_EQ(LongRangeColumnsFor(first, 1000, 2000, MonthStartDay(first, 30), 1).firstDay,
              LongRangeScrollLimit(first, 1000, 2000, 1));
}

// The view painting a long range ----------------------------------------------------------

class LongRangeView : public ::testing::Test
{
protected:
    void SetUp() override { frame.m_dataFolder = QStringLiteral("/nonexistent"); }

    void Show(Date first, std::vector<DaySummary> days)
    {
        frame.m_dateMode = DateMode::LongRange;
        frame.m_firstDate = first;
        frame.m_secondDate = first + std::chrono::days{int(days.size()) - 1};
        LongRange range{first, int(days.size()), std::move(days)};
        loaded.TakeLongRange(std::move(range), LongRangeStatus::Loaded);
        view->TakeReadings(frame, loaded);
    }

    std::vector<CanvasCall> Fills(Rgb colour) const
    {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : dc.CallsOf(CanvasOp::FillSolidRect))
            if (c.fillColor == colour)
                out.push_back(c);
        return out;
    }

    BandAxis TemperatureAxis(float low, float high) const
    {
        return MakeBandAxis(view->Bands().m_rectTemperature, low, high, kTextHeight);
    }

    SelectionState frame;
    ProfileStore profile{ProfileStore::Backing::Detached};
    std::unique_ptr<CChildView> view = std::make_unique<CChildView>(profile);
    LoadedReadings loaded;
    RecordingCanvas dc;
};

TEST_F(LongRangeView, ADayIsAColumnWithItsBarAndTheMeansAreJoined)
{
    // 60 days at 1500 pixels: 24 pixels a day, bars 18 wide, 3 in from the column's edge.
    std::vector<DaySummary> days(60, Day(10, 20, 15));
    days[1] = Day(12, 18, 14);
    days[3] = DaySummary{}; // no readings: a gap in the bars and in the line
    Show(MakeDate(2024, 1, 1), days);
    view->Paint(dc, 1500, 600);

    const BandAxis axis = TemperatureAxis(10, 20);
    const std::vector<CanvasCall> bars = Fills(kCyan);
    ASSERT_EQ(bars.size(), 59u);
    EXPECT_EQ(bars[0].args, (std::array<int, 4>{60 + 3, ValueToY(axis, 20), 18,
                                                ValueToY(axis, 10) - ValueToY(axis, 20) + 1}));
    EXPECT_EQ(bars[1].args[0], 60 + 24 + 3);
    EXPECT_EQ(bars[1].args[1], ValueToY(axis, 18));
    EXPECT_EQ(bars[3].args[0], 60 + 4 * 24 + 3) << "day 3 has no bar";

    // The temperature means: a run of days 0..2 ending in a one-pixel stroke, then from day 4.
    const Pen mean{PenStyle::Solid, 1, kBlack};
    std::vector<RecordedLine> lines;
    for (const RecordedLine& l : dc.LinesWith(mean))
        if (l.from.y() < 200 && l.to.y() < 200 && l.from.x() != l.to.x())
            lines.push_back(l);
    ASSERT_GE(lines.size(), 4u);
    const int y15 = ValueToY(axis, 15);
    EXPECT_EQ(lines[0], (RecordedLine{{72, y15}, {96, ValueToY(axis, 14)}, mean}));
    EXPECT_EQ(lines[1], (RecordedLine{{96, ValueToY(axis, 14)}, {120, y15}, mean}));
    EXPECT_EQ(lines[2], (RecordedLine{{120, y15}, {121, y15}, mean})) << "the run ends";
    EXPECT_EQ(lines[3], (RecordedLine{{168, y15}, {192, y15}, mean})) << "day 4 starts again";
}

TEST_F(LongRangeView, BandsEndWithTheRangeAndTheAxesFollowItsExtremes)
{
    std::vector<DaySummary> days(100, Day(-3, 27.9f, 12));
    days[50] = Day(-45, 0, -20); // below the period's reset values: the axis still shows it
    Show(MakeDate(2024, 1, 1), days);
    view->Paint(dc, 1600, 600);
    // 100 days of 15 pixels.
    EXPECT_EQ(view->Bands().m_rectTemperature.right, 60 + 1500);
    EXPECT_EQ(view->Bands().m_rectPressure.bottom, 560);
    // The lowest label, a text height from the next, lies below the reset minimum of -40.
    const BandAxis axis = TemperatureAxis(-45, 27.9f);
    const int step = AxisLabelStep(axis, kTextHeight);
    int lowest = axis.low;
    while (!IsAxisLabel(axis, step, lowest))
        lowest += 5;
    EXPECT_LE(lowest, -40);
    const std::vector<QString> labels = dc.TextsAtRow(ValueToY(axis, lowest) - kTextHeight / 2);
    EXPECT_NE(std::find(labels.begin(), labels.end(), QString::number(lowest)), labels.end());
    EXPECT_EQ(TemperatureAxis(-45, 27.9f).low, -50);
    EXPECT_EQ(TemperatureAxis(-45, 27.9f).high, 30);
}

TEST_F(LongRangeView, APressureBandWithoutRoomForValuesShowsNoBars)
{
    // A window so low that the pressure band's bottom comes above its top: its rectangle and
    // caption only, as in every other mode.
    Show(MakeDate(2024, 1, 1), std::vector<DaySummary>(30, Day(1, 2, 1.5f)));
    view->Paint(dc, 800, 200);
    const ViewRect pressure = view->Bands().m_rectPressure;
    ASSERT_LT(pressure.bottom, pressure.top);
    EXPECT_TRUE(Fills(kMagenta).empty());
    EXPECT_EQ(Fills(kCyan).size(), 30u) << "the temperature band keeps its bars";
}

TEST_F(LongRangeView, MonthsGetASolidLineAndTheirNamesYearsABox)
{
    // 2023-11-20 .. 2024-03-09 at 1 pixel a day would be too small to read: at 600 pixels,
    // 540 / 111 = 4 pixels a day.
    const Date first = MakeDate(2023, 11, 20);
    Show(first, std::vector<DaySummary>(111, Day(1, 2, 1.5f)));
    view->Paint(dc, 600, 600);

    const Pen solid{PenStyle::Solid, 1, kBlack};
    auto hasLine = [&](int x) {
        const auto lines = dc.LinesWith(solid);
        return std::any_of(lines.begin(), lines.end(), [&](const RecordedLine& l) {
            return l.from == QPoint(x, 0) && l.to == QPoint(x, 560);
        });
    };
    EXPECT_TRUE(hasLine(60));
    EXPECT_TRUE(hasLine(60 + 4 * 11)) << "2023-12-01";
    EXPECT_TRUE(hasLine(60 + 4 * 42)) << "2024-01-01";
    EXPECT_TRUE(hasLine(60 + 4 * 73)) << "2024-02-01";
    EXPECT_TRUE(hasLine(60 + 4 * 102)) << "2024-03-01";
    EXPECT_FALSE(hasLine(60 + 4 * 12));

    EXPECT_EQ(
        dc.TextsAtRow(560),
        (std::vector<QString>{QStringLiteral("11月"), QStringLiteral("12月"), QStringLiteral("1月"),
                              QStringLiteral("2月"), QStringLiteral("3月")}));
    // The year boxes, labelled in their middle.
    std::vector<QString> years;
    for (const RecordedText& t : dc.Texts())
        if (t.topLeft.y() == 600 - 10 - kTextHeight / 2)
            years.push_back(t.text);
    EXPECT_EQ(years, (std::vector<QString>{QStringLiteral("2023年"), QStringLiteral("2024年")}));
    const auto boxes = dc.Rectangles();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const RecordedRect& r) {
        return r == RecordedRect{60, 580, 60 + 4 * 42 + 1, 600, Pen{}, Brush{{162, 255, 222}}};
    })) << "2023, an odd year";
}

TEST_F(LongRangeView, WideColumnsNameTheirDaysAndTheMonthsGoBelow)
{
    Show(MakeDate(2024, 2, 26), std::vector<DaySummary>(10, Day(1, 2, 1.5f)));
    view->Paint(dc, 1600, 600);
    std::vector<QString> expected;
    for (int day : {26, 27, 28, 29, 1, 2, 3, 4, 5, 6})
        expected.push_back(QString::number(day));
    EXPECT_EQ(dc.TextsAtRow(560), expected);
    std::vector<QString> below;
    for (const RecordedText& t : dc.Texts())
        if (t.topLeft.y() == 600 - 10 - kTextHeight / 2)
            below.push_back(t.text);
    EXPECT_EQ(below,
              (std::vector<QString>{QStringLiteral("2024年2月"), QStringLiteral("2024年3月")}));
}

TEST_F(LongRangeView, BothPressuresHaveTheirBarsAndTheirMeanLines)
{
    Show(MakeDate(2024, 1, 1), std::vector<DaySummary>(3, Day(1, 2, 1.5f)));
    view->SetPressMode(2);
    view->Paint(dc, 1600, 600);
    // Measured bars magenta with a black mean line, sea level black bars with a magenta one.
    const ViewRect pressure = view->Bands().m_rectPressure;
    auto inPressure = [&](const std::vector<CanvasCall>& calls) {
        return std::count_if(calls.begin(), calls.end(),
                             [&](const CanvasCall& c) { return c.args[1] > pressure.top; });
    };
    EXPECT_EQ(inPressure(Fills(kMagenta)), 3);
    EXPECT_EQ(inPressure(Fills(kBlack)), 3);
    const BandAxis axis = MakeBandAxis(pressure, 990, 1020, kTextHeight);
    auto hasMeanLine = [&](Rgb colour, float value) {
        const auto lines = dc.LinesWith(Pen{PenStyle::Solid, 1, colour});
        return std::any_of(lines.begin(), lines.end(), [&](const RecordedLine& l) {
            return l.from == QPoint(72, ValueToY(axis, value)) &&
                   l.to == QPoint(96, ValueToY(axis, value));
        });
    };
    EXPECT_TRUE(hasMeanLine(kBlack, 995));
    EXPECT_TRUE(hasMeanLine(kMagenta, 1015));

    dc.ClearCalls();
    view->SetPressMode(0);
    view->Paint(dc, 1600, 600);
    EXPECT_EQ(inPressure(Fills(kBlack)), 0);
    EXPECT_TRUE(dc.LinesWith(Pen{PenStyle::Solid, 1, kMagenta}).empty());
}

TEST_F(LongRangeView, OnlyTheColumnsInTheWindowArePainted)
{
    // Ten years at 1 pixel a day, shifted by 13 months: the first column is 2017-02-01.
    const Date first = MakeDate(2016, 1, 1);
    Show(first, std::vector<DaySummary>(3653, Day(1, 2, 1.5f)));
    view->SetZoomLevel(1);
    view->SetScrollPos(MonthStartDay(first, 13));
    view->Paint(dc, 800, 600);
    const std::vector<CanvasCall> bars = Fills(kCyan);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().args[0], 60);
    EXPECT_LE(bars.size(), 800u - 60u + 2u);
    EXPECT_EQ(view->Bands().m_rectTemperature.right, 800);
}

TEST_F(LongRangeView, ArrowKeysAndTheDragShiftByMonthsUpToTheLimit)
{
    const Date first = MakeDate(2016, 1, 1);
    Show(first, std::vector<DaySummary>(3653, Day(1, 2, 1.5f)));
    view->resize(1604, 604);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->SetZoomLevel(1); // a pixel a day: ten years do not fit
    view->Paint(dc, 1600, 600);

    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(view->ScrollPos(), MonthStartDay(first, 1));
    QTest::keyClick(view.get(), Qt::Key_Left);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(view->ScrollPos(), 0);

    view->SetScrollPos(MonthStartDay(first, 69));
    QTest::keyClick(view.get(), Qt::Key_Right);
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(view->ScrollPos(), MonthStartDay(first, 70)) << "November 2021 shows the last day";

    // A drag of one period step (72 pixels) to the right goes a month back.
    const QPoint edge = view->contentsRect().topLeft();
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(500, 100));
    QTest::mouseMove(view.get(), edge + QPoint(572, 100));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(572, 100));
    EXPECT_EQ(view->ScrollPos(), MonthStartDay(first, 69));
    // From the middle of a month, a step back goes to that month's start.
    view->SetScrollPos(MonthStartDay(first, 69) + 10);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(view->ScrollPos(), MonthStartDay(first, 69));

    // The limit is the first shift that shows the last day.
    EXPECT_LT(
        DayColumnLeft(LongRangeColumnsFor(first, 3653, 1600, MonthStartDay(first, 70), 1), 3652),
        1600);
    EXPECT_GE(
        DayColumnLeft(LongRangeColumnsFor(first, 3653, 1600, MonthStartDay(first, 69), 1), 3652),
        1600);
}

TEST_F(LongRangeView, AWiderWindowBringsTheShiftWithinItsNewLimit)
{
    const Date first = MakeDate(2016, 1, 1);
    Show(first, std::vector<DaySummary>(3653, Day(1, 2, 1.5f)));
    view->resize(1604, 604);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->SetZoomLevel(1);
    view->SetScrollPos(LongRangeScrollLimit(first, 3653, 1600, 1));
    view->resize(3604, 604);
    const int limit = LongRangeScrollLimit(first, 3653, 3600, 1);
    ASSERT_LT(limit, LongRangeScrollLimit(first, 3653, 1600, 1));
    EXPECT_EQ(view->ScrollPos(), limit);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(view->ScrollPos(), MonthStartDay(first, MonthIndexOfDay(first, limit) - 1))
        << "the first key press moves";
}

TEST_F(LongRangeView, ReadoutAndDoubleClickFindTheDayUnderThePointer)
{
    std::vector<DaySummary> days(10, Day(10, 20, 15));
    days[2] = Day(-1.25f, 3, 0.04f, 700);
    days[2].seaLevelPressure = {}; // no sea level for that day
    days[3] = DaySummary{};
    Show(MakeDate(2024, 3, 1), days);

    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 2 * 24 + 5, 100), 1600, 600),
              (QStringList{QStringLiteral("2024年03月03日"), QStringLiteral("データ 700分"),
                           QStringLiteral("温度 -1.3～3.0 ℃ 平均 0.0 ℃"),
                           QStringLiteral("湿度 40.0～60.0 % 平均 50.0 %"),
                           QStringLiteral("気圧 990.0～1000.0 hPa 平均 995.0 hPa"),
                           QStringLiteral("海面気圧 ---")}));
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 3 * 24 + 5, 100), 1600, 600),
              (QStringList{QStringLiteral("2024年03月04日"), QStringLiteral("データなし")}));
    EXPECT_TRUE(view->ReadoutAt(QPoint(60 + 10 * 24 + 5, 100), 1600, 600).isEmpty())
        << "past the last day";

    view->resize(1604, 604);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    std::vector<Date> asked;
    QObject::connect(view.get(), &CChildView::requestDay, [&](Date day) { asked.push_back(day); });
    const QPoint edge = view->contentsRect().topLeft();
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier,
                       edge + QPoint(60 + 24 * 7 + 1, 50));
    EXPECT_EQ(asked, std::vector<Date>{MakeDate(2024, 3, 8)});
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(30, 50));
    EXPECT_EQ(asked.size(), 1u) << "the margin has no day";
}

// The two displays loaded in the background: the same messages, each with its own name.
struct BackgroundMessageCase
{
    const char* name;
    DateMode dateMode;
    const char* loading;
    const char* tooLong;
};

class BackgroundLoadMessage : public LongRangeView,
                              public ::testing::WithParamInterface<BackgroundMessageCase>
{
};

TEST_P(BackgroundLoadMessage, WhileLoadingAndForARangeTooLong)
{
    const BackgroundMessageCase& c = GetParam();
    frame.m_dateMode = c.dateMode;
    frame.m_firstDate = MakeDate(1900, 1, 1);
    frame.m_secondDate = MakeDate(2000, 3, 17); // 36,600 + 1 days
    view->TakeReadings(frame, loaded);
    view->Paint(dc, 1600, 600);
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_EQ(dc.Texts()[0].text, QString::fromUtf8(c.loading));
    EXPECT_FALSE(view->Csv());

    LongRange range;
    ASSERT_EQ(LoadLongRange("/nonexistent", frame.m_firstDate, frame.m_secondDate, 173, range),
              LongRangeStatus::TooLong);
    loaded.TakeLongRange(std::move(range), LongRangeStatus::TooLong);
    view->TakeReadings(frame, loaded);
    dc.ClearCalls();
    view->Paint(dc, 1600, 600);
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_EQ(dc.Texts()[0].text, QString::fromUtf8(c.tooLong));
    EXPECT_EQ(dc.Texts()[0].font, (FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 48}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BackgroundLoadMessage,
    ::testing::Values(
        BackgroundMessageCase{"LongRange", DateMode::LongRange,
                              "長期表示のデータを読み込んでいます。",
                              "長期表示は36600日以下にしてください。36601日が指定されています。"},
        BackgroundMessageCase{"Years", DateMode::Years, "年比較のデータを読み込んでいます。",
                              "年比較は36600日以下にしてください。36601日が指定されています。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns of several days: the whole range where a pixel a day does not fit ----------------

// 2016-01-02 to 2023-12-31: 2921 days, spread over every pixel of the plot, so that columns hold
// k or k - 1 days (k = ⌈2921 / plot⌉) and 2017 begins inside a column. Column 1 holds a whole
// day with the lowest minimum and, as its last day, an hour with the highest maximum (days
// without readings between them); column 2 holds no readings; the range's last day has its
// extremes.
const Date kSeveralFirst = MakeDate(2016, 1, 2);
constexpr int kSeveralDays = 2921;

std::vector<DaySummary> SeveralDays(int columnCount)
{
    const auto start = [&](int column) {
        return std::size_t(SpreadColumnStart(column, kSeveralDays, columnCount));
    };
    std::vector<DaySummary> days(kSeveralDays, Day(10, 20, 15));
    for (std::size_t i = start(1); i < start(3); ++i)
        days[i] = DaySummary{};
    days[start(1)] = Day(0, 22, 12, 1440);
    days[start(2) - 1] = Day(8, 30, 24, 60);
    days.back() = Day(-5, 35, 20);
    return days;
}

struct SeveralDaysCase
{
    const char* name;
    int clientRight;
    int columns;    // the plot's width, clientRight - 60
    float lastMean; // the last column: the last day with the days before it
    int line2017;   // where 2017-01-01, day 365, lies
};

void PrintTo(const SeveralDaysCase& c, std::ostream* os)
{
    *os << c.name;
}

class SeveralDaysAColumn : public LongRangeView,
                           public ::testing::WithParamInterface<SeveralDaysCase>
{
protected:
    void SetUp() override
    {
        LongRangeView::SetUp();
        Show(kSeveralFirst, SeveralDays(GetParam().columns));
        view->Paint(dc, GetParam().clientRight, 600);
    }
};

TEST_P(SeveralDaysAColumn, EachBarRunsFromTheColumnsLowestToItsHighestReading)
{
    const SeveralDaysCase& c = GetParam();
    const BandAxis axis = TemperatureAxis(-5, 35);
    auto bar = [&](int column, float low, float high) {
        const int top = ValueToY(axis, high);
        return std::array<int, 4>{60 + column, top, 1, ValueToY(axis, low) - top + 1};
    };
    const std::vector<CanvasCall> bars = Fills(kCyan);
    ASSERT_EQ(bars.size(), std::size_t(c.columns - 1)) << "every column but the empty one";
    EXPECT_EQ(bars[0].args, bar(0, 10, 20));
    EXPECT_EQ(bars[1].args, bar(1, 0, 30)) << "the lowest of one day, the highest of another";
    EXPECT_EQ(bars[2].args[0], 60 + 3) << "column 2 has no bar";
    EXPECT_EQ(bars.back().args, bar(c.columns - 1, -5, 35));
    EXPECT_EQ(view->Bands().m_rectTemperature.right, c.clientRight)
        << "the last column ends at the plot's right edge";
}

TEST_P(SeveralDaysAColumn, TheMeanLineJoinsMinuteWeightedMeansAndBreaksAtAnEmptyColumn)
{
    const SeveralDaysCase& c = GetParam();
    const BandAxis axis = TemperatureAxis(-5, 35);
    const ViewRect band = view->Bands().m_rectTemperature;
    const Pen mean{PenStyle::Solid, 1, kBlack};
    std::vector<RecordedLine> lines;
    for (const RecordedLine& l : dc.LinesWith(mean))
        if (l.from.x() != l.to.x() && l.from.y() >= band.top && l.to.y() <= band.bottom)
            lines.push_back(l);
    // 12 °C over 1440 minutes and 24 °C over 60: 12.48 °C, not the days' plain 18 °C.
    const int weighted = ValueToY(axis, float((12.0 * 1440 + 24.0 * 60) / 1500));
    ASSERT_NE(weighted, ValueToY(axis, 18));
    const int y15 = ValueToY(axis, 15);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], (RecordedLine{{60, y15}, {61, weighted}, mean}));
    EXPECT_EQ(lines[1], (RecordedLine{{61, weighted}, {62, weighted}, mean}))
        << "the run ends before the empty column";
    EXPECT_EQ(lines[2], (RecordedLine{{63, y15}, {64, y15}, mean})) << "and starts after it";
    const int last = 60 + c.columns - 1;
    const int yLast = ValueToY(axis, c.lastMean);
    ASSERT_NE(yLast, y15);
    EXPECT_EQ(lines[lines.size() - 2], (RecordedLine{{last - 1, y15}, {last, yLast}, mean}));
    EXPECT_EQ(lines.back(), (RecordedLine{{last, yLast}, {last + 1, yLast}, mean}));
}

TEST_P(SeveralDaysAColumn, OnlyYearsGetALineOnTheColumnThatHoldsTheirFirstDay)
{
    const SeveralDaysCase& c = GetParam();
    std::set<int> want{60};
    for (int year = 2017; year <= 2023; ++year)
        want.insert(60 + SpreadColumnOf(int((MakeDate(year, 1, 1) - kSeveralFirst).count()),
                                        kSeveralDays, c.columns));
    ASSERT_EQ(want.count(c.line2017), 1u);
    std::set<int> drawn;
    for (const RecordedLine& l : dc.LinesWith(Pen{PenStyle::Solid, 1, kBlack}))
        if (l.from.x() == l.to.x() && l.from.y() == 0 && l.to.y() == 560)
            drawn.insert(l.from.x());
    EXPECT_EQ(drawn, want) << "months crowd: no line where a month begins";
}

// 1540 columns of one or two days, 1040 of two or three, 440 of six or seven. The last column:
// days 2919 and 2920, 2918 to 2920, 2914 to 2920. Day 365 lies in column 192 (days 364 and 365
// at 1540), 130 and 55.
INSTANTIATE_TEST_SUITE_P(
    Table, SeveralDaysAColumn,
    ::testing::Values(SeveralDaysCase{"two", 1600, 1540, 17.5f, 60 + 192},
                      SeveralDaysCase{"three", 1100, 1040, float((15.0 * 2 + 20) / 3), 60 + 130},
                      SeveralDaysCase{"seven", 500, 440, float((15.0 * 6 + 20) / 7), 60 + 55}),
    [](const auto& info) { return std::string(info.param.name); });

// The time axis's labels as months thin out ------------------------------------------------

std::vector<QString> MonthLabels(int years, bool narrow)
{
    std::vector<QString> out;
    for (int y = 0; y < years; ++y)
        for (int m = 1; m <= 12; ++m)
            out.push_back(narrow && m >= 10 ? QString::number(m) : QStringLiteral("%1月").arg(m));
    return out;
}

std::vector<QString> YearLabels(int from, int to, int step, const QString& suffix)
{
    std::vector<QString> out;
    for (int y = from; y <= to; ++y)
        if (y % step == 0)
            out.push_back(QString::number(y) + suffix);
    return out;
}

struct AxisCase
{
    const char* name;
    Date first;
    Date last;
    int clientRight;
    int columns;                // a day each, or the plot's width where days share them
    int cells;                  // the upper row's cells: months, or years where months crowd
    std::vector<QString> upper; // the upper row's labels, left to right
    std::vector<QString> lower; // the labels of the boxes below
};

void PrintTo(const AxisCase& c, std::ostream* os)
{
    *os << c.name;
}

class AxisLabels : public LongRangeView, public ::testing::WithParamInterface<AxisCase>
{
};

TEST_P(AxisLabels, MonthsWhereTheyFitElseYearsAtAStepThatFits)
{
    const AxisCase& c = GetParam();
    const int dayCount = int((c.last - c.first).count()) + 1;
    Show(c.first, std::vector<DaySummary>(std::size_t(dayCount), Day(1, 2, 1.5f)));
    view->Paint(dc, c.clientRight, 600);
    ASSERT_EQ(Fills(kCyan).size(), std::size_t(c.columns)) << "a bar a column";

    int cells = 0;
    for (const CanvasCall& f : dc.CallsOf(CanvasOp::FillSolidRect))
        cells += f.args[1] == 560 && f.args[3] == 20;
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(dc.TextsAtRow(560), c.upper);
    std::vector<QString> lower;
    for (const RecordedText& t : dc.Texts())
        if (t.topLeft.y() == 600 - 10 - kTextHeight / 2)
            lower.push_back(t.text);
    EXPECT_EQ(lower, c.lower);
    // A year's label starts just right of its year's line.
    for (const RecordedText& t : dc.Texts())
        if (t.topLeft.y() == 560 && t.text.size() == 4) {
            const Date yearStart = std::max(MakeDate(t.text.toInt(), 1, 1), c.first);
            const int day = int((yearStart - c.first).count());
            EXPECT_EQ(t.topLeft.x(), 60 + SpreadColumnOf(day, dayCount, c.columns) + 2)
                << t.text.toStdString();
        }
}

const Date k2016 = MakeDate(2016, 1, 1);
const Date k2019End = MakeDate(2019, 12, 31);
const Date k1950 = MakeDate(1950, 1, 1);
const Date k2049End = MakeDate(2049, 12, 31);
const QString kYear = QStringLiteral("年");

INSTANTIATE_TEST_SUITE_P(
    Table, AxisLabels,
    ::testing::Values(
        // Four years (1461 days) at 2 and 1 pixels a day, then spread over 540 and 220 pixels:
        // months crowd, the boxes name every year, and the upper row, with nothing to say,
        // stays empty.
        AxisCase{"months_named", k2016, k2019End, 3000, 1461, 48, MonthLabels(4, false),
                 YearLabels(2016, 2019, 1, kYear)},
        AxisCase{"narrow_months_numbered", k2016, k2019End, 1600, 1461, 48, MonthLabels(4, true),
                 YearLabels(2016, 2019, 1, kYear)},
        AxisCase{
            "boxes_name_years", k2016, k2019End, 600, 540, 0, {}, YearLabels(2016, 2019, 1, kYear)},
        AxisCase{"narrow_boxes_still_name_years",
                 k2016,
                 k2019End,
                 280,
                 220,
                 0,
                 {},
                 YearLabels(2016, 2019, 1, kYear)},
        // A century (36525 days): the boxes are too narrow for "2000年" (49.4 pixels a year at
        // 4940, some a pixel less), the cells name years.
        AxisCase{"every_year", k1950, k2049End, 5000, 4940, 100, YearLabels(1950, 2049, 1, {}), {}},
        AxisCase{"every_second_year",
                 k1950,
                 k2049End,
                 3200,
                 3140,
                 100,
                 YearLabels(1950, 2049, 2, {}),
                 {}},
        AxisCase{"every_fifth_year",
                 k1950,
                 k2049End,
                 1600,
                 1540,
                 100,
                 YearLabels(1950, 2049, 5, {}),
                 {}},
        AxisCase{
            "every_tenth_year", k1950, k2049End, 660, 600, 100, YearLabels(1950, 2049, 10, {}), {}},
        AxisCase{"no_room_for_a_year", k1950, k2049End, 360, 300, 100, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A column of several days under the pointer ------------------------------------------------

TEST_F(LongRangeView, AColumnOfSeveralDaysReadsOutAndOpensAsAPeriod)
{
    // 2921 days in 1040 pixels: columns of two or three days, the last at the plot's right edge.
    Show(kSeveralFirst, SeveralDays(1040));
    view->resize(1104, 604);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->ReadoutAt(QPoint(61, 100), 1100, 600),
              (QStringList{QStringLiteral("2016年01月04日～2016年01月06日"),
                           QStringLiteral("データ 1500分"),
                           QStringLiteral("温度 0.0～30.0 ℃ 平均 12.5 ℃"),
                           QStringLiteral("湿度 40.0～60.0 % 平均 50.0 %"),
                           QStringLiteral("気圧 990.0～1000.0 hPa 平均 995.0 hPa"),
                           QStringLiteral("海面気圧 1010.0～1020.0 hPa 平均 1015.0 hPa")}));
    EXPECT_EQ(view->ReadoutAt(QPoint(62, 100), 1100, 600),
              (QStringList{QStringLiteral("2016年01月07日～2016年01月09日"),
                           QStringLiteral("データなし")}));
    const QStringList lastColumn = view->ReadoutAt(QPoint(60 + 1039, 100), 1100, 600);
    ASSERT_FALSE(lastColumn.isEmpty());
    EXPECT_EQ(lastColumn[0], QStringLiteral("2023年12月29日～2023年12月31日"))
        << "the last column ends with the range, at the plot's right edge";
    EXPECT_TRUE(view->ReadoutAt(QPoint(60 + 1040, 100), 1100, 600).isEmpty());

    std::vector<std::pair<Date, Date>> periods;
    std::vector<Date> days;
    QObject::connect(view.get(), &CChildView::requestPeriod,
                     [&](Date first, Date last) { periods.emplace_back(first, last); });
    QObject::connect(view.get(), &CChildView::requestDay, [&](Date day) { days.push_back(day); });
    auto doubleClick = [&](int x) {
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier,
                           view->contentsRect().topLeft() + QPoint(x, 100));
    };
    doubleClick(61);
    doubleClick(60 + 1039);
    EXPECT_EQ(periods, (std::vector<std::pair<Date, Date>>{
                           {MakeDate(2016, 1, 4), MakeDate(2016, 1, 6)},
                           {MakeDate(2023, 12, 29), MakeDate(2023, 12, 31)}}));
    EXPECT_TRUE(days.empty());

    // In 1540 pixels columns hold one or two days: column 1530 holds 2023-12-13 alone, which
    // reads out and opens as a day, and the two days after it share column 1531.
    Show(kSeveralFirst, SeveralDays(1540));
    view->resize(1604, 604);
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 1530, 100), 1600, 600).value(0),
              QStringLiteral("2023年12月13日"));
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 1531, 100), 1600, 600).value(0),
              QStringLiteral("2023年12月14日～2023年12月15日"));
    doubleClick(60 + 1530);
    EXPECT_EQ(days, std::vector<Date>{MakeDate(2023, 12, 13)});
    EXPECT_EQ(periods.size(), 2u);
}

// The zoom in the window -----------------------------------------------------------------

// 2016-01-01 to 2026-12-31: spread over 1540 columns of two or three days when whole in a client
// 1600 pixels wide.
const Date kDecadeFirst = MakeDate(2016, 1, 1);
constexpr int kDecadeDays = 4018;

class LongRangeZoom : public LongRangeView
{
protected:
    void SetUp() override
    {
        LongRangeView::SetUp();
        Show(kDecadeFirst, std::vector<DaySummary>(kDecadeDays, Day(1, 2, 1.5f)));
        view->resize(1604, 604);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // The day, or the first and the last day of the column, that the readout names at client x.
    std::pair<Date, Date> DaysUnder(int x) const
    {
        const QStringList lines = view->ReadoutAt(QPoint(x, 100), 1600, 600);
        if (lines.isEmpty())
            return {};
        auto date = [](const QString& text) {
            // "2016年01月02日"
            return MakeDate(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
        };
        const QStringList parts = lines[0].split(QStringLiteral("～"));
        return {date(parts.front()), date(parts.back())};
    }

    void Key(Qt::Key key) { QTest::keyClick(view.get(), key); }

    void CtrlWheel(int x, int angle)
    {
        const QPointF at(view->contentsRect().topLeft() + QPoint(x, 100));
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
    }
};

TEST_F(LongRangeZoom, PlusAndMinusStepAroundTheCentreAndZeroShowsTheWholeRange)
{
    // The plot's centre, x 830, is column 770: days 2009 and 2010.
    const int centre = 60 + 1540 / 2;
    const std::pair<Date, Date> column = DaysUnder(centre);
    ASSERT_EQ(column, std::make_pair(kDecadeFirst + std::chrono::days{2009},
                                     kDecadeFirst + std::chrono::days{2010}));
    Key(Qt::Key_Plus);
    EXPECT_EQ(view->ZoomLevel(), 1);
    const Date kept = DaysUnder(centre).first;
    EXPECT_EQ(DaysUnder(centre).second, kept) << "a day a column";
    EXPECT_TRUE(kept >= column.first && kept <= column.second);

    std::vector<int> levels{view->ZoomLevel()};
    for (int i = 0; i < 9; ++i) {
        Key(i % 2 == 0 ? Qt::Key_Plus : Qt::Key_Equal); // + with or without Shift
        levels.push_back(view->ZoomLevel());
        EXPECT_EQ(DaysUnder(centre).first, kept) << view->ZoomLevel() << " pixels a day";
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 6, 8, 12, 16, 24, 24}));
    Key(Qt::Key_Minus);
    EXPECT_EQ(view->ZoomLevel(), 16);
    EXPECT_EQ(DaysUnder(centre).first, kept);

    Key(Qt::Key_0);
    EXPECT_EQ(view->ZoomLevel(), kWholeRange);
    EXPECT_EQ(view->ScrollPos(), 0);
    EXPECT_EQ(DaysUnder(centre), column);
    // Back from a pixel a day is the whole range too, and nothing is wider than that.
    Key(Qt::Key_Plus);
    Key(Qt::Key_Minus);
    EXPECT_EQ(view->ZoomLevel(), kWholeRange);
    Key(Qt::Key_Minus);
    EXPECT_EQ(view->ZoomLevel(), kWholeRange);
    EXPECT_EQ(DaysUnder(centre), column);
}

class WheelZoom : public LongRangeZoom, public ::testing::WithParamInterface<int>
{
};

TEST_P(WheelZoom, KeepsTheDayUnderThePointerInPlace)
{
    const int x = GetParam();
    const std::pair<Date, Date> column = DaysUnder(x);
    ASSERT_GE((column.second - column.first).count(), 1) << "two or three days a column";
    CtrlWheel(x, 120);
    EXPECT_EQ(view->ZoomLevel(), 1);
    const Date kept = DaysUnder(x).first;
    EXPECT_TRUE(kept >= column.first && kept <= column.second);
    for (const int zoom : {2, 3, 4}) {
        CtrlWheel(x, 120);
        EXPECT_EQ(view->ZoomLevel(), zoom);
        EXPECT_EQ(DaysUnder(x), std::make_pair(kept, kept)) << zoom << " pixels a day";
    }
    for (const int zoom : {3, 2, 1}) {
        CtrlWheel(x, -120);
        EXPECT_EQ(view->ZoomLevel(), zoom);
        EXPECT_EQ(DaysUnder(x), std::make_pair(kept, kept)) << zoom << " pixels a day";
    }
    CtrlWheel(x, -120);
    EXPECT_EQ(view->ZoomLevel(), kWholeRange);
    EXPECT_EQ(DaysUnder(x), column);
}

// Near the left end, in the middle, and where the right end nearly shows at a pixel a day.
INSTANTIATE_TEST_SUITE_P(Pointer, WheelZoom, ::testing::Values(100, 830, 1200));

TEST_F(LongRangeZoom, AtThePlotsRightEdgeTheLastColumnsDayStaysThere)
{
    // The whole range ends at the plot's right edge: x 1599 is the last column, 2026-12-29 to
    // 2026-12-31. A pixel a day keeps its first day there; the shift, 2022-10-12, lies just
    // short of the last one, 2022-11-01, which the next step reaches and does not pass.
    const auto day = [](int i) { return kDecadeFirst + std::chrono::days{i}; };
    ASSERT_EQ(DaysUnder(1599), std::make_pair(day(4015), day(4017)));
    CtrlWheel(1599, 120);
    EXPECT_EQ(view->ZoomLevel(), 1);
    EXPECT_EQ(DaysUnder(1599), std::make_pair(day(4015), day(4015)));
    const int limit = LongRangeScrollLimit(kDecadeFirst, kDecadeDays, 1600, 1);
    ASSERT_EQ(limit, 2496);
    EXPECT_EQ(view->ScrollPos(), 2476);
    Key(Qt::Key_Right);
    EXPECT_EQ(view->ScrollPos(), limit);
    Key(Qt::Key_Right);
    EXPECT_EQ(view->ScrollPos(), limit);
    Key(Qt::Key_Left);
    EXPECT_LT(view->ScrollPos(), limit) << "and steps back by a month as before";
}

TEST_F(LongRangeZoom, AReloadKeepsTheZoomAndANewRangeStartsWhole)
{
    Key(Qt::Key_Plus);
    Key(Qt::Key_Plus);
    Key(Qt::Key_Right);
    ASSERT_EQ(view->ZoomLevel(), 2);
    const int shift = view->ScrollPos();
    ASSERT_GT(shift, 0);
    view->TakeReadings(frame, loaded); // the same range again, as a new altitude brings it
    EXPECT_EQ(view->ZoomLevel(), 2);
    EXPECT_EQ(view->ScrollPos(), shift);
    view->Show(std::make_shared<const ShownReadings>(ShownReadings{frame, loaded}), false);
    EXPECT_EQ(view->ZoomLevel(), kWholeRange) << "a new range";
    EXPECT_EQ(view->ScrollPos(), 0);
}

} // namespace
