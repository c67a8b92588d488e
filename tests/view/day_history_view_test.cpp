/*
 * Checks how a one-day view shows the range and mean of other years behind the day's own readings.
 * The fixture's Show builds both sets of data by hand and gives them to the view through
 * TakeReadings; a test then paints on a canvas that records its calls, or asks for the readout or
 * the CSV. Paint tests tell the layers apart by fill colour and pen, so the colours here must
 * match those the view uses. Show has to run before the view is painted or questioned.
 */
#include "band_layout.h"
#include "child_view.h"
#include "hand_built_readings.h"
#include "profile_store.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Goes into MakeBandAxis when a test works out expected rows, so it has to equal the height the
// view measures on this canvas.
constexpr int kTextHeight = 17; // the recording canvas's graph font
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kPaleCyan{191, 255, 255};    // the temperature curve's tint
constexpr Rgb kPaleMagenta{255, 191, 255}; // the measured pressure's
constexpr Rgb kPaleGrey{191, 191, 191};    // the sea level's
// One pixel wide, where the day's own curve is drawn with a two-pixel pen; width and colour keep
// the two apart in the searches below.
constexpr Pen kTemperatureMean{PenStyle::Solid, 1, Rgb{32, 159, 159}};
// Minutes count from midnight: 9 * 60 + 59 = 599.
constexpr int kLastReading = 599; // the day's readings end at 09:59
// 11 * 60 + 40 = 700, so the gap is minutes 700 to 709. It lies after the day's last reading, so
// neither source has data there.
constexpr int kGap = 700;         // 11:40 to 11:49: no other year has them

// A day shown with readings from midnight to 09:59 at 21 degrees, over two other years that
// span 18 to 30 degrees at every minute but 11:40 to 11:49.
class DayHistoryView : public ::testing::Test
{
protected:
    // The edit gets the finished history just before the view does, so a test can change single
    // minutes or replace the whole of it.
    void Show(const std::function<void(DayHistory&)>& edit = {})
    {
        SelectionState frame;
        frame.m_dataFolder = QStringLiteral("/nonexistent");
        frame.m_dateMode = DateMode::OneDay;
        frame.m_firstDate = MakeDate(2018, 8, 10);
        loaded.m_loadStatus = Loaded;
        // A test may call Show repeatedly and loaded is shared, so old marks and extremes are
        // cleared before the samples are stored.
        loaded.m_day->present.fill(0);
        loaded.m_day->extremes = ReadingExtremes{};
        for (int m = 0; m <= kLastReading; ++m)
            StoreMinuteSample(m / 60, m % 60, 21, 50, 1000, 173, *loaded.m_day);

        auto history = std::make_shared<DayHistory>();
        history->years = {2016, 2017};
        for (std::size_t m = 0; m < kMinutesPerDay; ++m) {
            // The gap minutes stay as a new DayHistory has them, with no count and no values set.
            if (m >= kGap && m < kGap + 10)
                continue;
            history->yearCount[m] = 2;
            // The lows and highs differ for each quantity, so a mix-up between them would show in
            // the readout and the CSV.
            auto set = [m](HistoryQuantity& q, float low, float high, float mean) {
                q.min[m] = low;
                q.max[m] = high;
                q.mean[m] = mean;
            };
            set(history->temperature, 18, 30, 24);
            set(history->humidity, 40, 60, 50);
            set(history->pressure, 990, 1000, 995);
            set(history->seaLevelPressure, 1010, 1020, 1015);
        }
        if (edit)
            edit(*history);
        loaded.m_history = std::move(history);
        view->TakeReadings(frame, loaded);
    }

    // Keeps the order of drawing, so the first element is the leftmost minute when the view paints
    // from left to right.
    std::vector<CanvasCall> Fills(Rgb colour) const
    {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : dc.CallsOf(CanvasOp::FillSolidRect))
            if (c.fillColor == colour)
                out.push_back(c);
        return out;
    }

    // Matches the direction as well as the ends: a line drawn from right to left is not found.
    bool HasLine(const Pen& pen, QPoint from, QPoint to) const
    {
        const std::vector<RecordedLine> lines = dc.LinesWith(pen);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const RecordedLine& l) { return l.from == from && l.to == to; });
    }

    // Returns the number of calls when nothing matches, so a caller must compare the result with
    // Calls().size() before relying on it.
    std::size_t FirstCall(const std::function<bool(const CanvasCall&)>& is) const
    {
        const auto& calls = dc.Calls();
        return std::size_t(std::find_if(calls.begin(), calls.end(), is) - calls.begin());
    }

    ProfileStore profile{ProfileStore::Backing::Detached};
    // Declared after profile because its constructor takes it, and members are built in order of
    // declaration.
    std::unique_ptr<CChildView> view = std::make_unique<CChildView>(profile);
    LoadedReadings loaded;
    RecordingCanvas dc;
};

TEST_F(DayHistoryView, TheOtherYearsLieBehindTheDayOnAnAxisThatHoldsBoth)
{
    Show();
    view->Paint(dc, 1600, 600);
    // 18 to 30 degrees, not the day's 21 alone.
    const BandAxis axis = MakeBandAxis(view->Bands().m_rectTemperature, 18, 30, kTextHeight);
    const int y24 = ValueToY(axis, 24);

    const std::vector<CanvasCall> spread = Fills(kPaleCyan);
    // One fill for each minute with history: the whole day less the ten minutes of the gap.
    ASSERT_EQ(spread.size(), 1440u - 10u);
    // At this width a minute is one pixel column. The height has + 1 because the rows of both 30
    // and 18 degrees belong to the bar.
    EXPECT_EQ(spread[0].args, (std::array<int, 4>{kPlotLeft, ValueToY(axis, 30), 1,
                                                  ValueToY(axis, 18) - ValueToY(axis, 30) + 1}));
    auto filledAt = [&](int minute) {
        return std::any_of(spread.begin(), spread.end(),
                           [&](const CanvasCall& c) { return c.args[0] == kPlotLeft + minute; });
    };
    EXPECT_TRUE(filledAt(1000)) << "the rest of the day after its last reading";
    EXPECT_FALSE(filledAt(kGap + 5));

    // The mean: a run up to the gap ending in a short stroke, and again after it.
    const int x = kPlotLeft + kGap;
    // Minute 699 is the last before the gap and lies at x - 1; the line from there to x is the
    // closing stroke.
    EXPECT_TRUE(HasLine(kTemperatureMean, {x - 2, y24}, {x - 1, y24}));
    EXPECT_TRUE(HasLine(kTemperatureMean, {x - 1, y24}, {x, y24}));
    // Minutes 699 and 710 must not be joined, or the gap would look like data.
    EXPECT_FALSE(HasLine(kTemperatureMean, {x - 1, y24}, {x + 10, y24}));
    EXPECT_TRUE(HasLine(kTemperatureMean, {x + 10, y24}, {x + 11, y24}));
    EXPECT_TRUE(HasLine(kTemperatureMean, {kPlotLeft + 1438, y24}, {kPlotLeft + 1439, y24}));

    // Behind the day's own curve.
    const std::size_t firstSpread = FirstCall([](const CanvasCall& c) {
        return c.op == CanvasOp::FillSolidRect && c.fillColor == kPaleCyan;
    });
    const std::size_t firstMean = FirstCall(
        [](const CanvasCall& c) { return c.op == CanvasOp::LineTo && c.pen == kTemperatureMean; });
    const std::size_t firstCurve = FirstCall([](const CanvasCall& c) {
        return c.op == CanvasOp::LineTo && c.pen == Pen{PenStyle::Solid, 2, kCyan};
    });
    EXPECT_LT(firstSpread, firstMean);
    EXPECT_LT(firstMean, firstCurve);
    // Shows that all three were found: a missing one would have the index size(), and the chain of
    // comparisons would fail.
    EXPECT_LT(firstCurve, dc.Calls().size());
}

// A day without a line of its own (no file yet, or an empty one) shows the other years with
// its own bands empty; with no other year, or without them, it says why it shows nothing.
TEST_F(DayHistoryView, ADayWithoutReadingsShowsTheOtherYears)
{
    const struct
    {
        LoadStatus status;
        bool otherYears;
        const char* message; // none: the graphs
    } cases[] = {
        {NoFile, true, nullptr},
        {EmptyFile, true, nullptr},
        {NoFile, false, "指定日にデータファイルがありません。"},
        {EmptyFile, false, "データファイルにデータがありません。"},
    };
    for (const auto& c : cases) {
        Show([&](DayHistory& h) {
            // The history is emptied, not taken away: the view still gets a DayHistory, but one
            // without years.
            if (!c.otherYears)
                h = DayHistory();
        });
        // Show has stored 600 readings and status Loaded, so both are undone here and the view is
        // given the data a second time.
        loaded.m_loadStatus = c.status;
        loaded.m_day->present.fill(0);
        loaded.m_day->extremes = ReadingExtremes{};
        SelectionState frame;
        frame.m_dataFolder = QStringLiteral("/nonexistent");
        frame.m_dateMode = DateMode::OneDay;
        frame.m_firstDate = MakeDate(2018, 8, 10);
        view->TakeReadings(frame, loaded);
        // The canvas is shared by all cases, and calls left from the last one would be counted
        // again.
        dc.ClearCalls();
        view->Paint(dc, 1600, 600);
        const auto texts = dc.CallsOf(CanvasOp::TextOut);
        const bool saysWhy = std::any_of(texts.begin(), texts.end(), [&](const CanvasCall& t) {
            return c.message && t.text == QString::fromUtf8(c.message);
        });
        EXPECT_EQ(saysWhy, c.message != nullptr) << c.status << c.otherYears;
        EXPECT_EQ(Fills(kPaleCyan).size(), c.message ? 0u : 1430u) << c.status << c.otherYears;
        EXPECT_TRUE(dc.LinesWith(Pen{PenStyle::Solid, 2, kCyan}).empty());
    }
}

TEST_F(DayHistoryView, AShiftStartsAtItsFirstMinute)
{
    Show();
    view->SetScrollPos(5);
    view->Paint(dc, 1600, 600);
    const std::vector<CanvasCall> spread = Fills(kPaleCyan);
    // Position 5 hides five hours, 300 minutes. The gap at 700 is still in view, so its ten
    // minutes are missing as well, which leaves 1130.
    ASSERT_EQ(spread.size(), 1440u - 300u - 10u);
    EXPECT_EQ(spread[0].args[0], kPlotLeft) << "05:00 at the plot's left edge";
}

struct PressureCase
{
    int pressMode;
    bool measured;
    bool seaLevel;
};

// Takes WithParamInterface and not TestWithParam, since DayHistoryView already derives from
// ::testing::Test and a second such base would be ambiguous.
class DayHistoryPressure : public DayHistoryView, public ::testing::WithParamInterface<PressureCase>
{
};

TEST_P(DayHistoryPressure, FollowsThePressureMode)
{
    Show();
    view->SetPressMode(GetParam().pressMode);
    view->Paint(dc, 1600, 600);
    EXPECT_EQ(Fills(kPaleMagenta).size(), GetParam().measured ? 1430u : 0u);
    EXPECT_EQ(Fills(kPaleGrey).size(), GetParam().seaLevel ? 1430u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, DayHistoryPressure,
                         ::testing::Values(PressureCase{0, true, false},
                                           PressureCase{1, false, true},
                                           PressureCase{2, true, true}));

TEST_F(DayHistoryView, TheReadoutAddsTheNormalAndTheDifferenceFromIt)
{
    Show([](DayHistory& h) {
        const float none = std::numeric_limits<float>::quiet_NaN();
        h.seaLevelPressure.mean[100] = none;
        h.temperature.mean[50] = 20.96f; // 21.0 - 20.96 rounds to 0.0
        h.temperature.mean[51] = 21.04f; // and so does 21.0 - 21.04: never "-0.0"
    });
    const QStringList day = view->ReadoutAt(QPoint(kPlotLeft + 100, 100), 1600, 600);
    // Six lines for the day itself, then a heading and one line for each of the four quantities.
    ASSERT_EQ(day.size(), 6 + 5);
    // The difference is the reading less the mean: 21 - 24 = -3.0 and 1000 - 995 = +5.0, while
    // zero has no sign. A NaN mean gives dashes and no difference.
    EXPECT_EQ(day.mid(6), (QStringList{QStringLiteral("平年 (2年の平均)"),
                                       QStringLiteral("温度 24.0 ℃ 平年差 -3.0 ℃"),
                                       QStringLiteral("湿度 50.0 % 平年差 0.0 %"),
                                       QStringLiteral("気圧 995.0 hPa 平年差 +5.0 hPa"),
                                       QStringLiteral("海面気圧 ---")}));
    // Index 7 is the temperature line after the heading at 6. QList::value gives an empty string
    // for a list that is too short, so the check fails without a crash.
    EXPECT_EQ(view->ReadoutAt(QPoint(kPlotLeft + 50, 100), 1600, 600).value(7),
              QStringLiteral("温度 21.0 ℃ 平年差 0.0 ℃"));
    EXPECT_EQ(view->ReadoutAt(QPoint(kPlotLeft + 51, 100), 1600, 600).value(7),
              QStringLiteral("温度 21.0 ℃ 平年差 0.0 ℃"));

    // After the day's last reading: the other years alone; in their gap: nothing of them.
    EXPECT_EQ(view->ReadoutAt(QPoint(kPlotLeft + 1000, 100), 1600, 600),
              (QStringList{QStringLiteral("16:40"), QStringLiteral("データなし"),
                           QStringLiteral("平年 (2年の平均)"), QStringLiteral("温度 24.0 ℃"),
                           QStringLiteral("湿度 50.0 %"), QStringLiteral("気圧 995.0 hPa"),
                           QStringLiteral("海面気圧 1015.0 hPa")}));
    EXPECT_EQ(view->ReadoutAt(QPoint(kPlotLeft + kGap, 100), 1600, 600),
              (QStringList{QStringLiteral("11:40"), QStringLiteral("データなし"),
                           QStringLiteral("平年 データなし")}));
}

TEST_F(DayHistoryView, TheCsvHasTheMinutesOfTheOtherYearsToo)
{
    Show();
    const std::optional<std::string> csv = view->Csv();
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->substr(0, csv->find('\n')),
              "time,temperature,humidity,pressure,sea_level_pressure,temperature_history_min,"
              "temperature_history_max,temperature_history_mean,humidity_history_min,"
              "humidity_history_max,humidity_history_mean,pressure_history_min,"
              "pressure_history_max,pressure_history_mean,sea_level_history_min,"
              "sea_level_history_max,sea_level_history_mean,history_years");
    // The four empty fields are the day's own quantities. The newlines at both ends make this
    // match a whole row, not part of one.
    EXPECT_NE(csv->find("\n16:40,,,,,18,30,24,40,60,50,990,1000,995,1010,1020,1015,2\n"),
              std::string::npos);
}

} // namespace
