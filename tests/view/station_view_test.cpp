#include "band_layout.h"
#include "graph_mode_factory.h"
#include "graph_paint.h"
#include "hand_built_readings.h"
#include "long_range_layout.h"
#include "minute_joins.h"
#include "number_text.h"
#include "period_mode.h"
#include "recording_canvas.h"
#include "station_pens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace {

constexpr int kTextHeight = 17; // the recording canvas's graph font
constexpr int kClientRight = 1600;
constexpr int kClientBottom = 600;
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
constexpr Pen kMainTemperature{PenStyle::Solid, 2, Rgb{0, 255, 255}};
constexpr Rgb kNoDataGrey{128, 128, 128};

GraphPaintParams Params(int pressMode = 0)
{
    GraphPaintParams p;
    InitialBandRects(200, 100, 250, p.bands.m_rectTemperature, p.bands.m_rectHumidity,
                     p.bands.m_rectPressure);
    p.clientRight = kClientRight;
    p.clientBottom = kClientBottom;
    p.pressMode = pressMode;
    return p;
}

// What the view shows: the main folder "outside" and the other stations, in the legend's order.
struct Shown
{
    SelectionState selection;
    LoadedReadings main;
    std::vector<StationReadings> others;
    int zoom = 0;

    GraphSource Source() const
    {
        return GraphSource{selection, main, kClientRight, zoom, others, QStringLiteral("outside")};
    }
};

StationReadings Logger(const char* name, LoadStatus status)
{
    StationReadings s;
    s.station = ::Station{QStringLiteral("/data/") + QString::fromUtf8(name),
                          QString::fromUtf8(name), std::nullopt};
    s.status = status;
    s.readings.m_loadStatus = status;
    return s;
}

// A day with the same reading at every minute of `minutes` (none when empty).
void FillDay(LoadedReadings& r, std::vector<int> minutes, float temperature, float humidity,
             float pressure)
{
    r.m_loadStatus = minutes.empty() ? NoFile : Loaded;
    r.m_day->present.fill(0);
    r.m_day->extremes = ReadingExtremes{};
    for (const int m : minutes)
        StoreMinuteSample(m / 60, m % 60, temperature, humidity, pressure, 173, *r.m_day);
}

std::vector<int> Minutes(int first, int last, int step = 1)
{
    std::vector<int> out;
    for (int m = first; m <= last; m += step)
        out.push_back(m);
    return out;
}

bool Inside(QPoint p, const ViewRect& r)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

// The legend's box: the one rectangle filled like the readout's box.
ViewRect LegendBox(const RecordingCanvas& dc)
{
    for (const RecordedRect& r : dc.Rectangles())
        if (r.brush == Brush{Rgb{255, 255, 225}})
            return ViewRect{r.left, r.top, r.right, r.bottom};
    return ViewRect{};
}

// The temperature band as its frame was drawn: below the legend's row where there is one.
ViewRect DrawnTemperatureBand(const RecordingCanvas& dc)
{
    for (const RecordedRect& r : dc.Rectangles())
        if (r.brush == Brush{Rgb{255, 193, 128}})
            return ViewRect{r.left, r.top, r.right, r.bottom};
    return ViewRect{};
}

// The lines drawn in `pen` within `area`, those of the legend's strokes left out.
std::vector<RecordedLine> LinesIn(const RecordingCanvas& dc, const Pen& pen, const ViewRect& area)
{
    const ViewRect legend = LegendBox(dc);
    std::vector<RecordedLine> out;
    for (const RecordedLine& l : dc.LinesWith(pen)) {
        const ViewRect rows{0, area.top, kClientRight + 2, area.bottom};
        const bool inArea = Inside(l.from, rows) && Inside(l.to, rows);
        if (inArea && !(Inside(l.from, legend) && Inside(l.to, legend)))
            out.push_back(l);
    }
    return out;
}

std::vector<RecordedLine> LegendStrokes(const RecordingCanvas& dc, const Pen& pen)
{
    const ViewRect legend = LegendBox(dc);
    std::vector<RecordedLine> out;
    for (const RecordedLine& l : dc.LinesWith(pen))
        if (Inside(l.from, legend) && Inside(l.to, legend))
            out.push_back(l);
    return out;
}

// Where the first LineTo in `pen` lies among the calls.
std::ptrdiff_t FirstLineIndex(const RecordingCanvas& dc, const Pen& pen)
{
    const std::vector<CanvasCall>& calls = dc.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == CanvasOp::LineTo && calls[i].pen == pen)
            return std::ptrdiff_t(i);
    return -1;
}

bool AllAtRow(const std::vector<RecordedLine>& lines, int y)
{
    return std::all_of(lines.begin(), lines.end(),
                       [y](const RecordedLine& l) { return l.from.y() == y && l.to.y() == y; });
}

std::optional<RecordedText> TextOf(const RecordingCanvas& dc, const QString& text)
{
    for (const RecordedText& t : dc.Texts())
        if (t.text == text)
            return t;
    return std::nullopt;
}

// ---- a day ----

class StationDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shown.selection.m_dataFolder = QStringLiteral("/data/outside");
        shown.selection.m_dateMode = DateMode::OneDay;
        shown.selection.m_firstDate = MakeDate(2018, 8, 10);
        FillDay(shown.main, Minutes(0, 599), 21, 50, 1000);
        // Warmer and drier than outside; a logger that could not be read; one without barometer.
        StationReadings inside = Logger("inside", Loaded);
        FillDay(inside.readings, Minutes(0, 599), 34, 40, 1002);
        StationReadings barn = Logger("barn", Loaded);
        FillDay(barn.readings, Minutes(0, 599), 25, 60, kNoValue);
        shown.others = {std::move(inside), Logger("cabin", NoFile), std::move(barn)};
    }

    BandRects Paint(int pressMode = 0)
    {
        const std::optional<BandRects> fitted = PaintGraphs(dc, shown.Source(), Params(pressMode));
        EXPECT_TRUE(fitted.has_value());
        return fitted.value_or(BandRects{});
    }

    Shown shown;
    RecordingCanvas dc;
};

TEST_F(StationDay, EachStationDrawsInItsOwnPenOnAxesThatHoldThemAll)
{
    const BandRects bands = Paint();
    // The inside's 34 degrees raise the axis the main station's 21 alone would give (20 to 25).
    const BandAxis temperature = MakeBandAxis(DrawnTemperatureBand(dc), 21, 34, kTextHeight);
    const BandAxis humidity = MakeBandAxis(bands.m_rectHumidity, 40, 60, kTextHeight);
    ASSERT_GE(temperature.high, 35);

    const std::vector<RecordedLine> mainLines =
        LinesIn(dc, kMainTemperature, bands.m_rectTemperature);
    ASSERT_FALSE(mainLines.empty());
    EXPECT_TRUE(AllAtRow(mainLines, ValueToY(temperature, 21)));

    const Pen inside = StationPen(0, Quantity::Temperature);
    const std::vector<RecordedLine> insideHot = LinesIn(dc, inside, bands.m_rectTemperature);
    // One polyline across minutes 0 to 599 and the stroke that ends it.
    ASSERT_EQ(insideHot.size(), 600u);
    EXPECT_TRUE(AllAtRow(insideHot, ValueToY(temperature, 34)));
    EXPECT_EQ(insideHot.front().from, QPoint(kPlotLeft, ValueToY(temperature, 34)));
    EXPECT_TRUE(AllAtRow(LinesIn(dc, inside, bands.m_rectHumidity), ValueToY(humidity, 40)));

    // The cabin could not be read: no curve of its pen anywhere.
    EXPECT_TRUE(dc.LinesWith(StationPen(1, Quantity::Temperature)).empty());
    EXPECT_TRUE(dc.LinesWith(StationPen(1, Quantity::SeaLevelPressure)).empty());

    // The barn has no barometer: its temperature and humidity, nothing in the pressure band.
    const Pen barn = StationPen(2, Quantity::Temperature);
    EXPECT_TRUE(AllAtRow(LinesIn(dc, barn, bands.m_rectTemperature), ValueToY(temperature, 25)));
    EXPECT_FALSE(LinesIn(dc, barn, bands.m_rectHumidity).empty());
    EXPECT_TRUE(LinesIn(dc, barn, bands.m_rectPressure).empty());

    // The stations' pens differ from each other and from every band colour.
    const std::set<std::tuple<int, int, int>> colours = [] {
        std::set<std::tuple<int, int, int>> c;
        for (const Rgb& s : kStationColours)
            c.insert({s.r, s.g, s.b});
        return c;
    }();
    EXPECT_EQ(colours.size(), kStationColours.size());
    for (const Rgb band : {Rgb{0, 255, 255}, Rgb{255, 255, 0}, Rgb{255, 0, 255}, Rgb{0, 0, 0}})
        EXPECT_EQ(colours.count({band.r, band.g, band.b}), 0u);
}

TEST_F(StationDay, BothPressuresOfAStationInItsPenDottedForSeaLevel)
{
    const BandRects bands = Paint(2);
    const DaySeries& inside = *shown.others[0].readings.m_day;
    const float low = 1000;
    const float high = std::max(inside.seaLevelPressure[0], shown.main.m_day->seaLevelPressure[0]);
    const BandAxis pressure = MakeBandAxis(bands.m_rectPressure, low, high, kTextHeight);

    const Pen measured = StationPen(0, Quantity::Pressure);
    const Pen seaLevel = StationPen(0, Quantity::SeaLevelPressure);
    EXPECT_EQ(measured.style, PenStyle::Solid);
    EXPECT_EQ(seaLevel.style, PenStyle::Dot);
    const std::vector<RecordedLine> measuredLines = LinesIn(dc, measured, bands.m_rectPressure);
    ASSERT_FALSE(measuredLines.empty());
    EXPECT_TRUE(AllAtRow(measuredLines, ValueToY(pressure, 1002)));
    const std::vector<RecordedLine> seaLines = LinesIn(dc, seaLevel, bands.m_rectPressure);
    ASSERT_FALSE(seaLines.empty());
    EXPECT_TRUE(AllAtRow(seaLines, ValueToY(pressure, inside.seaLevelPressure[0])));
}

TEST_F(StationDay, TheLegendNamesEveryStationInItsColourAndAFailedOneWithoutData)
{
    const BandRects bands = Paint();
    const std::optional<RecordedText> main = TextOf(dc, QStringLiteral("outside"));
    const std::optional<RecordedText> inside = TextOf(dc, QStringLiteral("inside"));
    const std::optional<RecordedText> cabin = TextOf(dc, QStringLiteral("cabin データなし"));
    const std::optional<RecordedText> barn = TextOf(dc, QStringLiteral("barn"));
    ASSERT_TRUE(main && inside && cabin && barn);
    EXPECT_EQ(main->textColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(inside->textColor, StationColour(0));
    EXPECT_EQ(cabin->textColor, kNoDataGrey);
    EXPECT_EQ(barn->textColor, StationColour(2));
    // One line, in the legend's order, in a row of its own above the temperature band, which
    // keeps its height as the view holds it.
    EXPECT_EQ(main->topLeft.y(), inside->topLeft.y());
    EXPECT_LT(main->topLeft.x(), inside->topLeft.x());
    EXPECT_LT(inside->topLeft.x(), cabin->topLeft.x());
    EXPECT_LT(cabin->topLeft.x(), barn->topLeft.x());
    const ViewRect drawn = DrawnTemperatureBand(dc);
    EXPECT_GT(main->topLeft.y(), bands.m_rectTemperature.top);
    EXPECT_LE(LegendBox(dc).bottom, drawn.top);
    EXPECT_GT(main->topLeft.x(), kPlotLeft);
    EXPECT_LT(barn->topLeft.x(), kClientRight);
    EXPECT_EQ(bands.m_rectTemperature.top, 0);
    EXPECT_EQ(drawn.bottom, bands.m_rectTemperature.bottom);
    // A stroke of each pen that draws, before the name: the main station's cyan, the inside's;
    // none for the cabin.
    const std::vector<RecordedLine> mainStroke = LegendStrokes(dc, kMainTemperature);
    ASSERT_EQ(mainStroke.size(), 1u);
    EXPECT_LT(mainStroke[0].to.x(), main->topLeft.x());
    EXPECT_EQ(LegendStrokes(dc, StationPen(0, Quantity::Temperature)).size(), 1u);
    EXPECT_TRUE(LegendStrokes(dc, StationPen(1, Quantity::Temperature)).empty());
}

TEST_F(StationDay, WithoutTheMainFolderTheOtherStationsStillShow)
{
    FillDay(shown.main, {}, 0, 0, 0);
    const GraphMode& mode = GraphModeFor(DateMode::OneDay);
    EXPECT_FALSE(mode.Message(shown.Source()).has_value());
    Paint();
    EXPECT_TRUE(TextOf(dc, QStringLiteral("outside データなし")).has_value());
    EXPECT_FALSE(dc.LinesWith(StationPen(0, Quantity::Temperature)).empty());
    EXPECT_TRUE(dc.LinesWith(kMainTemperature).empty());

    // With no station to show either, the main folder's message as before.
    shown.others.erase(shown.others.begin());
    shown.others.pop_back();
    EXPECT_EQ(mode.Message(shown.Source()), QStringLiteral("指定日にデータファイルがありません。"));
}

// The join setting is the main folder's; another logger that writes every few minutes is
// joined at its own spacing, so that it shows as a line, not as faint dots.
TEST_F(StationDay, AStationJoinsItsReadingsAtItsOwnSpacingTheMainOneAtTheSetting)
{
    // Outside and the barn both write every ten minutes here.
    FillDay(shown.main, Minutes(0, 599, 10), 21, 50, 1000);
    FillDay(shown.others[2].readings, Minutes(600, 660, 10), 25, 60, kNoValue);
    for (const int setting : {1, kAutoJoinMinutes}) {
        RecordingCanvas canvas;
        GraphPaintParams p = Params();
        p.joinMinutes = setting;
        const std::optional<BandRects> bands = PaintGraphs(canvas, shown.Source(), p);
        ASSERT_TRUE(bands);
        const std::vector<RecordedLine> barn =
            LinesIn(canvas, StationPen(2, Quantity::Temperature), bands->m_rectTemperature);
        ASSERT_FALSE(barn.empty()) << setting;
        EXPECT_EQ(barn.front().from.x(), kPlotLeft + 600) << setting;
        EXPECT_EQ(barn.front().to.x(), kPlotLeft + 610) << setting;
        const std::vector<RecordedLine> main =
            LinesIn(canvas, kMainTemperature, bands->m_rectTemperature);
        ASSERT_FALSE(main.empty()) << setting;
        // At the setting of 1 the main folder's readings stay lone dots; 自動 joins them.
        const int longest =
            std::max_element(
                main.begin(), main.end(),
                [](auto& a, auto& b) { return a.to.x() - a.from.x() < b.to.x() - b.from.x(); })
                ->to.x() -
            main.front().from.x();
        EXPECT_EQ(longest, setting == 1 ? 1 : 10) << setting;
    }
}

TEST(StationReadout, ListsEveryStationAndItsDifferenceFromTheMainOne)
{
    Shown shown;
    shown.selection.m_dateMode = DateMode::OneDay;
    shown.selection.m_firstDate = MakeDate(2018, 8, 10);
    FillDay(shown.main, Minutes(590, 620), 24.5f, 60, 1000);
    StationReadings inside = Logger("inside", Loaded);
    FillDay(inside.readings, Minutes(590, 620), 21.3f, 45, 1000.4f);
    // Every ten minutes and no barometer: joined at its own spacing, the reading at 10:00 names
    // 10:03.
    StationReadings barn = Logger("barn", Loaded);
    FillDay(barn.readings, Minutes(600, 620, 10), 22, 70, kNoValue);
    const QString insideSea = FixedText(inside.readings.m_day->seaLevelPressure[603], 1);
    const QString seaDifference =
        SignedFixedText(double(inside.readings.m_day->seaLevelPressure[603]) -
                            double(shown.main.m_day->seaLevelPressure[603]),
                        1);
    shown.others = {std::move(inside), std::move(barn), Logger("cabin", NoFile)};

    // The setting of 1 (outside writes every minute) and 自動 read the same: each station at
    // its own spacing.
    for (const int setting : {1, kAutoJoinMinutes}) {
        const GraphMode& mode = GraphModeFor(DateMode::OneDay);
        const QStringList lines = mode.ReadoutAt(kPlotLeft + 603, shown.Source(), 0, setting);
        ASSERT_GE(lines.size(), 7);
        EXPECT_EQ(lines[0], QStringLiteral("10:03"));
        EXPECT_EQ(lines[1], QStringLiteral("outside"));
        EXPECT_EQ(lines[2], QStringLiteral("温度 24.5 ℃"));
        // The barn's nearest reading, 10:00, with its own time.
        EXPECT_EQ(lines.mid(7),
                  (QStringList{
                      QStringLiteral("inside: 温度 21.3 ℃ (差 -3.2)  湿度 45.0 % (差 -15.0)"),
                      QStringLiteral("inside: 気圧 1000.4 hPa (差 +0.4)  海面気圧 %1 hPa (差 %2)")
                          .arg(insideSea, seaDifference),
                      QStringLiteral("barn (10:00): 温度 22.0 ℃ (差 -2.5)  湿度 70.0 % (差 +10.0)"),
                      QStringLiteral("barn (10:00): 気圧 ---  海面気圧 ---"),
                      QStringLiteral("cabin: データなし"),
                  }))
            << setting;
        // After its last reading, 10:20, for as long as its spacing; then nothing to say.
        EXPECT_TRUE(mode.ReadoutAt(kPlotLeft + 628, shown.Source(), 0, setting)
                        .contains(QStringLiteral("barn (10:20): 温度 22.0 ℃  湿度 70.0 %")))
            << setting;
        EXPECT_TRUE(mode.ReadoutAt(kPlotLeft + 635, shown.Source(), 0, setting)
                        .contains(QStringLiteral("barn: データなし")))
            << setting;
    }
}

// ---- a period ----

TEST(StationPeriod, AStationIsALineThroughTheMiddleOfItsBinsOverTheMainBars)
{
    Shown shown;
    shown.selection.m_dateMode = DateMode::Period;
    shown.selection.m_firstDate = MakeDate(2018, 8, 9);
    shown.selection.m_secondDate = MakeDate(2018, 8, 10);
    auto fill = [](LoadedReadings& r, float low, float high) {
        r.m_loadStatus = Loaded;
        r.m_dayCount = 2;
        r.m_period.assign(2 * kBinsPerDay, PeriodBin{});
        r.m_periodExtremes = ReadingExtremes{};
        for (int day = 0; day < 2; ++day)
            for (int h = 0; h < 24; ++h) {
                FoldPeriodSample(day, h, 0, low, 50, 1000, 173, r.m_periodExtremes, r.m_period);
                FoldPeriodSample(day, h, 4, high, 50, 1000, 173, r.m_periodExtremes, r.m_period);
            }
    };
    fill(shown.main, 20, 21);
    StationReadings inside = Logger("inside", Loaded);
    fill(inside.readings, 30, 34);
    shown.others = {std::move(inside)};

    RecordingCanvas dc;
    const std::optional<BandRects> bands = PaintGraphs(dc, shown.Source(), Params());
    ASSERT_TRUE(bands);
    const BandAxis axis = MakeBandAxis(DrawnTemperatureBand(dc), 20, 34, kTextHeight);
    const int y = ValueToY(axis, 32);
    const std::vector<RecordedLine> lines =
        LinesIn(dc, StationPen(0, Quantity::Temperature), bands->m_rectTemperature);
    // A point a bin at the hour's first bin, each hour a lone point: a stroke one pixel long.
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_TRUE(AllAtRow(lines, y));
    EXPECT_EQ(lines[1].from, QPoint(kPlotLeft + 12, y));
    EXPECT_EQ(lines[1].to, QPoint(kPlotLeft + 13, y));
    // The main bars span 20 to 21, under the line.
    const std::vector<RecordedLine> bars = LinesIn(dc, kMainTemperature, bands->m_rectTemperature);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[0].from, QPoint(kPlotLeft, ValueToY(axis, 20)));
    // The line over the band's bars: after the last of them.
    const ViewRect legend = LegendBox(dc);
    const std::ptrdiff_t lastTemperatureBar = [&] {
        std::ptrdiff_t last = -1;
        const std::vector<CanvasCall>& calls = dc.Calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == CanvasOp::LineTo && calls[i].pen == kMainTemperature &&
                calls[i].args[1] < bands->m_rectTemperature.bottom &&
                calls[i].args[0] < legend.left)
                last = std::ptrdiff_t(i);
        return last;
    }();
    EXPECT_LT(lastTemperatureBar, FirstLineIndex(dc, StationPen(0, Quantity::Temperature)));

    // The readout gives the station's range in the bin under the pointer.
    const GraphMode& mode = GraphModeFor(DateMode::Period);
    const QStringList readout = mode.ReadoutAt(kPlotLeft + 12, shown.Source(), 0, 1);
    ASSERT_GE(readout.size(), 2);
    EXPECT_EQ(readout[1], QStringLiteral("outside"));
    EXPECT_TRUE(readout.contains(QStringLiteral("inside: 温度 30.0～34.0 ℃  湿度 50.0～50.0 %")));
    EXPECT_TRUE(mode.ReadoutAt(kPlotLeft + 13, shown.Source(), 0, 1)
                    .contains(QStringLiteral("inside: データなし")));
}

// ---- a long range ----

DaySummary Day(float mean)
{
    DaySummary d;
    d.minutes = 1440;
    d.temperature = {mean - 5, mean + 5, mean, 1440};
    d.humidity = {40, 60, 50, 1440};
    d.pressure = {990, 1000, 995, 1440};
    d.seaLevelPressure = {1010, 1020, 1015, 1440};
    return d;
}

void FillRange(LoadedReadings& r, Date first, int dayCount, const std::function<float(int)>& mean)
{
    LongRange range{first, dayCount, {}};
    for (int i = 0; i < dayCount; ++i)
        range.days.push_back(Day(mean(i)));
    r.TakeLongRange(std::move(range), LongRangeStatus::Loaded);
}

class StationLongRange : public ::testing::TestWithParam<int>
{
};

// Whole, several days a column (the column's mean over its days); zoomed, a day a column.
TEST_P(StationLongRange, EachStationsDailyMeanIsALineOfItsPen)
{
    constexpr int kDays = 3650;
    Shown shown;
    shown.selection.m_dateMode = DateMode::LongRange;
    shown.selection.m_firstDate = MakeDate(2016, 1, 1);
    shown.selection.m_secondDate = shown.selection.m_firstDate + std::chrono::days{kDays - 1};
    shown.zoom = GetParam();
    FillRange(shown.main, shown.selection.m_firstDate, kDays, [](int) { return 10.0f; });
    StationReadings inside = Logger("inside", Loaded);
    // Hotter days and cooler days in turn: a column of several shows their mean.
    FillRange(inside.readings, shown.selection.m_firstDate, kDays,
              [](int i) { return i % 2 == 0 ? 20.0f : 40.0f; });
    shown.others = {std::move(inside)};

    RecordingCanvas dc;
    const std::optional<BandRects> bands = PaintGraphs(dc, shown.Source(), Params());
    ASSERT_TRUE(bands);
    const BandAxis axis = MakeBandAxis(DrawnTemperatureBand(dc), 5, 45, kTextHeight);
    const LongRangeColumns columns =
        LongRangeColumnsFor(shown.selection.m_firstDate, kDays, kClientRight, 0, shown.zoom);
    EXPECT_EQ(columns.spread > 0, shown.zoom == 0);
    // Each column's point: its centre at the mean of its days.
    std::set<std::pair<int, int>> points;
    for (int c = ColumnOfDay(columns, columns.firstDay); c < ColumnCount(columns); ++c) {
        const int first = ColumnFirstDay(columns, c);
        const int end = std::min(ColumnFirstDay(columns, c + 1), kDays);
        double sum = 0;
        for (int d = first; d < end; ++d)
            sum += d % 2 == 0 ? 20 : 40;
        points.insert({ColumnLeft(columns, c) + columns.width / 2,
                       ValueToY(axis, float(sum / (end - first)))});
    }
    const std::vector<RecordedLine> lines =
        LinesIn(dc, StationPen(0, Quantity::Temperature), bands->m_rectTemperature);
    ASSERT_GT(lines.size(), 50u);
    for (const RecordedLine& l : lines)
        ASSERT_EQ(points.count({l.from.x(), l.from.y()}), 1u) << l.from.x() << "," << l.from.y();
    // The readout under the first column: the station's mean there and its difference.
    const int end0 = ColumnFirstDay(columns, 1);
    double sum0 = 0;
    for (int d = 0; d < end0; ++d)
        sum0 += d % 2 == 0 ? 20 : 40;
    const float mean0 = float(sum0 / end0);
    EXPECT_TRUE(GraphModeFor(DateMode::LongRange)
                    .ReadoutAt(ColumnLeft(columns, 0) + 1, shown.Source(), 0, 1)
                    .contains(QStringLiteral("inside 平均: 温度 %1 ℃ (差 %2)  湿度 50.0 % (差 0.0)")
                                  .arg(FixedText(mean0, 1), SignedFixedText(mean0 - 10.0, 1))));
    // All but the run's closing stroke end at the next column's point.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        ASSERT_EQ(points.count({lines[i].to.x(), lines[i].to.y()}), 1u) << i;
}

INSTANTIATE_TEST_SUITE_P(Zoom, StationLongRange, ::testing::Values(0, 4));

// ---- the legend ----

// A station whose values lie at the top of the temperature axis all along the time shown, where
// a legend in the band's corner would lie over it.
Shown AStationAlongTheTop(DateMode mode)
{
    Shown shown;
    shown.selection.m_dateMode = mode;
    // As many days as fill the plot's width: a period's six, a long range's ten years.
    const int days = mode == DateMode::Period ? 6 : 3650;
    shown.selection.m_firstDate = MakeDate(2008, 8, 10);
    shown.selection.m_secondDate = shown.selection.m_firstDate + std::chrono::days{days - 1};
    StationReadings inside = Logger("inside", Loaded);
    switch (mode) {
    case DateMode::OneDay:
        FillDay(shown.main, Minutes(0, 1439), 21, 50, 1000);
        FillDay(inside.readings, Minutes(0, 1439), 34, 40, 1002);
        break;
    case DateMode::Period: {
        const auto fill = [days](LoadedReadings& r, float t) {
            r.m_loadStatus = Loaded;
            r.m_dayCount = days;
            r.m_period.assign(std::size_t(days) * kBinsPerDay, PeriodBin{});
            r.m_periodExtremes = ReadingExtremes{};
            for (int day = 0; day < days; ++day)
                for (int m = 0; m < kMinutesPerDay; m += 5)
                    FoldPeriodSample(day, m / 60, m % 60, t, 50, 1000, 173, r.m_periodExtremes,
                                     r.m_period);
        };
        fill(shown.main, 21);
        fill(inside.readings, 34);
        break;
    }
    default:
        FillRange(shown.main, shown.selection.m_firstDate, days, [](int) { return 10.0f; });
        {
            // Its means just under the top of the axis, which its highest readings set.
            LongRange range{shown.selection.m_firstDate, days, {}};
            for (int i = 0; i < days; ++i) {
                range.days.push_back(Day(43));
                range.days.back().temperature = {42, 43.5f, 43, 1440};
            }
            inside.readings.TakeLongRange(std::move(range), LongRangeStatus::Loaded);
        }
        break;
    }
    shown.others = {std::move(inside), Logger("cabin", NoFile)};
    return shown;
}

bool Crosses(const RecordedLine& l, const ViewRect& r)
{
    return std::max(l.from.x(), l.to.x()) >= r.left && std::min(l.from.x(), l.to.x()) < r.right &&
           std::max(l.from.y(), l.to.y()) >= r.top && std::min(l.from.y(), l.to.y()) < r.bottom;
}

class StationLegend : public ::testing::TestWithParam<DateMode>
{
};

// The legend's box holds each station's stroke and name, and nothing of any curve.
TEST_P(StationLegend, NeverCoversACurve)
{
    const Shown shown = AStationAlongTheTop(GetParam());
    RecordingCanvas dc;
    const std::optional<BandRects> bands = PaintGraphs(dc, shown.Source(), Params(2));
    ASSERT_TRUE(bands);
    const ViewRect legend = LegendBox(dc);
    ASSERT_LT(legend.left, legend.right);
    ASSERT_TRUE(TextOf(dc, QStringLiteral("inside")).has_value());

    const Pen inside = StationPen(0, Quantity::Temperature);
    // The station's curve is drawn, across the whole width of the plot.
    std::size_t insideLines = 0;
    for (const RecordedLine& l : dc.LinesWith(inside))
        insideLines += !Crosses(l, legend);
    ASSERT_GT(insideLines, 2u);

    std::vector<Pen> curves{kMainTemperature, Pen{PenStyle::Solid, 2, Rgb{255, 255, 0}},
                            Pen{PenStyle::Solid, 2, Rgb{255, 0, 255}},
                            Pen{PenStyle::Solid, 2, Rgb{0, 0, 0}}};
    for (const Quantity q : {Quantity::Temperature, Quantity::Humidity, Quantity::Pressure,
                             Quantity::SeaLevelPressure})
        curves.push_back(StationPen(0, q));
    for (const Pen& pen : curves) {
        std::vector<RecordedLine> within;
        for (const RecordedLine& l : dc.LinesWith(pen))
            if (Crosses(l, legend))
                within.push_back(l);
        // The strokes before the names: the main station's and the inside's, one each.
        const bool stroked = pen == kMainTemperature || pen == inside;
        ASSERT_EQ(within.size(), stroked ? 1u : 0u)
            << pen.color.r << "," << pen.color.g << "," << pen.color.b;
        if (stroked) {
            EXPECT_EQ(within[0].from.y(), within[0].to.y());
        }
    }
    // Nor any bar of a long range's columns.
    for (const CanvasCall& fill : dc.CallsOf(CanvasOp::FillSolidRect)) {
        const ViewRect bar{fill.args[0], fill.args[1], fill.args[0] + fill.args[2],
                           fill.args[1] + fill.args[3]};
        if (bar.top >= bands->m_rectTemperature.bottom ||
            bar.bottom <= bands->m_rectTemperature.top)
            continue; // the time axis's fills
        EXPECT_FALSE(bar.left < legend.right && legend.left < bar.right &&
                     bar.top < legend.bottom && legend.top < bar.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StationLegend,
                         ::testing::Values(DateMode::OneDay, DateMode::Period, DateMode::LongRange),
                         [](const auto& info) {
                             return info.param == DateMode::OneDay   ? std::string("Day")
                                    : info.param == DateMode::Period ? std::string("Period")
                                                                     : std::string("LongRange");
                         });

} // namespace

namespace {

// Eight stations in a narrow window: the names run on into more lines, all above the band; a
// band too low to give up the row shows no legend and stands as it is.
TEST(StationLegendRows, RunOnWhereTheWidthEndsAndStayOutOfALowBand)
{
    Shown shown;
    shown.selection.m_dateMode = DateMode::OneDay;
    shown.selection.m_firstDate = MakeDate(2018, 8, 10);
    FillDay(shown.main, Minutes(0, 1439), 21, 50, 1000);
    const char* names[] = {"living", "kitchen", "bedroom", "attic", "cellar", "garage", "barn"};
    for (const char* name : names) {
        shown.others.push_back(Logger(name, Loaded));
        FillDay(shown.others.back().readings, Minutes(0, 1439), 25, 50, 1000);
    }
    GraphPaintParams p = Params();
    p.clientRight = 400;
    RecordingCanvas dc;
    ASSERT_TRUE(PaintGraphs(dc, shown.Source(), p));
    const ViewRect band = DrawnTemperatureBand(dc);
    std::set<int> rows;
    for (const char* name : names) {
        const std::optional<RecordedText> text = TextOf(dc, QString::fromUtf8(name));
        ASSERT_TRUE(text) << name;
        rows.insert(text->topLeft.y());
        EXPECT_LE(text->topLeft.y() + kTextHeight, band.top) << name;
        EXPECT_LT(text->topLeft.x(), p.clientRight) << name;
    }
    EXPECT_GE(rows.size(), 2u);
    EXPECT_LE(LegendBox(dc).bottom, band.top);

    InitialBandRects(40, 100, 250, p.bands.m_rectTemperature, p.bands.m_rectHumidity,
                     p.bands.m_rectPressure);
    RecordingCanvas low;
    ASSERT_TRUE(PaintGraphs(low, shown.Source(), p));
    EXPECT_FALSE(TextOf(low, QStringLiteral("living")).has_value());
    EXPECT_EQ(DrawnTemperatureBand(low).top, 0);
}

} // namespace
