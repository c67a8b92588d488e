/*
 * Paints the view onto a canvas that records drawing calls, then compares the recorded lines,
 * texts and rectangles with positions worked out by hand. ViewTest holds the selection and the
 * loaded readings; its helpers change them and hand both to the view through TakeReadings, after
 * which a test calls Paint with a client size. Some tests go through mouse events, a readings
 * model, the join command or a rendered image instead. The numbers share one layout: graphs begin
 * at column 60, a day is 1440 columns wide alone and 288 in a period, and the hours and titles
 * fill the bottom 40 rows.
 */
#include "band_painter.h"
#include "child_view.h"
#include "hand_built_readings.h"
#include "join_dlg.h"
#include "profile_store.h"
#include "readings_model.h"
#include "recording_canvas.h"
#include "settings_commands.h"
#include "view_image.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTextHeight = 17; // the recording canvas's graph font
// The curve colours: cyan for temperature, magenta for the measured pressure and black for the
// pressure at sea level.
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

class ViewTest : public ::testing::Test
{
protected:
    // No readings lie in this folder, so a test that really loads from it ends with NoFile.
    void SetUp() override { frame.m_dataFolder = QStringLiteral("/nonexistent"); }

    void ShowDay(Date date)
    {
        frame.m_dateMode = DateMode::OneDay;
        frame.m_firstDate = date;
        loaded.m_loadStatus = Loaded;
        // Clearing the presence flags is what empties the day; the value arrays keep their old
        // contents. The extremes must be reset along with them, or the axes would still follow the
        // earlier readings.
        loaded.m_day->present.fill(0);
        loaded.m_day->extremes = ReadingExtremes{};
        view->TakeReadings(frame, loaded);
    }

    // The default altitude equals the view's own default of 173, so the stored sea-level pressures
    // match its settings.
    void Store(int minute, float temperature, float humidity = 50, float pressure = 1000,
               int altitude = 173)
    {
        StoreMinuteSample(minute / 60, minute % 60, temperature, humidity, pressure, altitude,
                          *loaded.m_day);
        view->TakeReadings(frame, loaded);
    }

    // A loaded period of `days` days from `first`, every bin empty.
    void ShowPeriod(Date first, int days)
    {
        frame.m_dateMode = DateMode::Period;
        frame.m_firstDate = first;
        // Both dates belong to the period, so the second one lies days - 1 after the first.
        frame.m_secondDate = first + std::chrono::days{days - 1};
        loaded.m_loadStatus = Loaded;
        loaded.m_dayCount = days;
        // The bins of all days lie in one array, day after day, so its size must agree with
        // m_dayCount.
        loaded.m_period.assign(std::size_t(days) * kBinsPerDay, PeriodBin{});
        loaded.m_periodExtremes = ReadingExtremes{};
        view->TakeReadings(frame, loaded);
    }

    // `day` counts from 0 at the first date of the period. ShowPeriod has to come first, since it
    // makes the bins that this folds into.
    void Fold(int day, int minute, float temperature, float humidity = 50, float pressure = 1000)
    {
        FoldPeriodSample(day, minute / 60, minute % 60, temperature, humidity, pressure, 173,
                         loaded.m_periodExtremes, loaded.m_period);
        view->TakeReadings(frame, loaded);
    }

    // Compares the end points only, whatever the pen; tests that care about the pen use LinesWith.
    bool HasLine(QPoint from, QPoint to) const
    {
        const auto lines = dc.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const RecordedLine& l) { return l.from == from && l.to == to; });
    }

    SelectionState frame;
    // Declared before the view that is built on it, so that it is destroyed after the view.
    ProfileStore profile{ProfileStore::Backing::Detached};
    std::unique_ptr<CChildView> view = std::make_unique<CChildView>(profile);
    LoadedReadings loaded; // handed to the view after every change
    RecordingCanvas dc;
};

// Status messages ------------------------------------------------------------------------

struct MessageCase
{
    const char* name;
    bool folder;
    DateMode dateMode;
    LoadStatus status;
    int dayCount;
    const char* text;
};

// The cases also fix which message wins. NoFolder comes with a chosen date mode and the status
// Loaded, yet asks for the folder; NoDate also has the status Loaded, yet asks for a date.
class StatusMessage : public ViewTest, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(StatusMessage, YellowOnBlueCentredInTheMessageFont)
{
    const MessageCase& c = GetParam();
    view->SetFolderPrompt(!c.folder);
    frame.m_dateMode = c.dateMode;
    loaded.m_loadStatus = c.status;
    loaded.m_dayCount = c.dayCount;
    view->TakeReadings(frame, loaded);
    // Odd sizes show the rounding: the halves are cut to 400 and 300 before half the text extent
    // is taken off.
    view->Paint(dc, 801, 601);

    const auto texts = dc.Texts();
    ASSERT_EQ(texts.size(), 1u);
    const RecordedText& t = texts[0];
    EXPECT_EQ(t.text, QString::fromUtf8(c.text));
    EXPECT_EQ(t.font, (FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 48}));
    EXPECT_EQ(t.textColor, (Rgb{255, 255, 0}));
    EXPECT_EQ(t.bkColor, (Rgb{0, 0, 255}));
    EXPECT_EQ(t.bkMode, BkMode::Opaque);
    // The extent comes from a second canvas with the same font, so that measuring adds nothing to
    // the calls under test.
    RecordingCanvas measure;
    measure.SelectFont(t.font);
    const TextExtent extent = measure.GetTextExtent(t.text);
    EXPECT_EQ(t.topLeft, QPoint(801 / 2 - extent.cx / 2, 601 / 2 - extent.cy / 2));
    EXPECT_TRUE(dc.Lines().empty());
    EXPECT_EQ(dc.SelectedFont(), FontSpec{}); // the previous font is back
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusMessage,
    ::testing::Values(MessageCase{"NoFolder", false, DateMode::OneDay, Loaded, 0,
                                  "データ保存フォルダを選んでください。"},
                      MessageCase{"NoDate", true, DateMode::NothingChosen, Loaded, 0,
                                  "日付を選んでください。"},
                      MessageCase{"NoFile", true, DateMode::OneDay, NoFile, 0,
                                  "指定日にデータファイルがありません。"},
                      MessageCase{"EmptyFile", true, DateMode::OneDay, EmptyFile, 0,
                                  "データファイルにデータがありません。"},
                      MessageCase{"PeriodTooLong", true, DateMode::Period, PeriodTooLong, 61,
                                  "期間は60日以下にしてください。61日が指定されています。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The value 5 stands for a mode the view has no branch for. It must leave the canvas wholly
// untouched, without even a message or a background.
TEST_F(ViewTest, UnknownDateModePaintsNothing)
{
    frame.m_dateMode = static_cast<DateMode>(5);
    view->TakeReadings(frame, loaded);
    view->Paint(dc, 800, 600);
    EXPECT_TRUE(dc.Calls().empty());
}

// State, construction and destruction ----------------------------------------------------

TEST_F(ViewTest, StartsWithDefaultsAndStackedBands)
{
    // The right edges are still 0 because only a paint fits the bands to the window. Rows 200 and
    // 301 are the gaps between the bands.
    EXPECT_EQ(view->Bands().m_rectTemperature, (ViewRect{0, 0, 0, 200}));
    EXPECT_EQ(view->Bands().m_rectHumidity, (ViewRect{0, 201, 0, 301}));
    EXPECT_EQ(view->Bands().m_rectPressure, (ViewRect{0, 302, 0, 402}));
    EXPECT_EQ(view->Settings().m_altitude, 173);
    EXPECT_EQ(view->Settings().m_pressMode, 0);
    EXPECT_EQ(view->Settings().m_minTemperature, -10);
    EXPECT_EQ(view->Settings().m_maxPressure, 1030);
    EXPECT_EQ(view->Readings().m_loadStatus, NoFile);
    EXPECT_EQ(view->DayCount(), 0);
    EXPECT_TRUE(view->Readings().m_period.empty());
}

// The inner scope ends the first view and its store before a second store is opened, so the values
// checked below have passed through the saved profile and not through shared memory.
TEST(ViewProfile, HeightsAreSavedAsTheBandsStandAndReadOnTheNextStart)
{
    SelectionState frame;
    frame.m_dataFolder = QStringLiteral("/nonexistent");
    frame.m_dateMode = DateMode::OneDay;
    {
        ProfileStore profile;
        CChildView view(profile);
        LoadedReadings loaded;
        loaded.m_loadStatus = Loaded;
        view.TakeReadings(frame, loaded);
        // The outer size is larger than the 900 by 600 painted below, to leave room for the
        // widget's frame; mouse positions are therefore counted from the corner of contentsRect.
        view.resize(904, 604);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The first border dragged down by 20.
        const QPoint client = view.contentsRect().topLeft();
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, client + QPoint(30, 200));
        QTest::mouseMove(&view, client + QPoint(30, 220));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, client + QPoint(30, 220));
        view.SetAltitude(50);
        view.SetPressMode(2);
        RecordingCanvas dc;
        view.Paint(dc, 900, 600);
        // The last band is stretched down to the hour row, 600 - 40 = 560, so the height saved for
        // it is 560 - 302 = 258 and not the initial 100.
        EXPECT_EQ(view.Bands().m_rectPressure.bottom, 560);
    }
    ProfileStore profile;
    EXPECT_EQ(profile.GetProfileInt(ProfileKeys::kHeightTemperature), 220);
    // Dragging the border moves the top of the humidity band from 201 to 221 while its bottom
    // stays at 301, which leaves 80 rows.
    EXPECT_EQ(profile.GetProfileInt(ProfileKeys::kHeightHumidity), 80);
    EXPECT_EQ(profile.GetProfileInt(ProfileKeys::kHeightPressure), 560 - 302);
    EXPECT_EQ(profile.GetProfileInt(ProfileKeys::kAltitude), 50);
    EXPECT_EQ(profile.GetProfileInt(ProfileKeys::kPressMode), 2);
    EXPECT_EQ(profile.GetProfileInt(ProfileKeys::kMinTemperature), -10);

    CChildView next(profile);
    EXPECT_EQ(next.Bands().m_rectHumidity, (ViewRect{0, 221, 0, 301}));
    EXPECT_EQ(next.Settings().m_altitude, 50);
}

TEST_F(ViewTest, DayLoadClearsAndResetsScroll)
{
    ShowDay(MakeDate(2018, 8, 10));
    Store(600, 20);
    view->SetScrollPos(5);
    // As the frame hands the readings model's loads on.
    ReadingsModel model;
    QObject::connect(&model, &ReadingsModel::shown,
                     [&](bool keepShift) { view->Show(model.Snapshot(), keepShift); });
    // The connection must be in place by now: the checks follow directly on Load, with no event
    // loop run in between.
    model.Load(frame, 173);
    EXPECT_EQ(view->Readings().m_loadStatus, NoFile);
    EXPECT_EQ(view->ScrollPos(), 0);
    EXPECT_EQ(view->Readings().m_day->present[600], 0);
    // The maximum starts at -40, below the reset minimum, so that the first real reading replaces
    // both.
    EXPECT_EQ(view->Readings().m_day->extremes.maxTemperature, -40);
}

// Day graphs -------------------------------------------------------------------------------

TEST_F(ViewTest, BandsFitToTheDayAndTheWindow)
{
    ShowDay(MakeDate(2018, 8, 10));
    view->Paint(dc, 900, 600);
    // The day would reach column 1500, so the window's width of 900 cuts it.
    EXPECT_EQ(view->Bands().m_rectTemperature.right, 900);
    EXPECT_EQ(view->Bands().m_rectPressure.bottom, 560);

    view->SetScrollPos(12);
    view->Paint(dc, 2000, 600);
    // Scrolled by twelve hours, the day has 720 minutes left and ends at 60 + 720, well inside the
    // window; all three bands share that edge.
    EXPECT_EQ(view->Bands().m_rectTemperature.right, 780);
    EXPECT_EQ(view->Bands().m_rectHumidity.right, 780);
    EXPECT_EQ(view->Bands().m_rectPressure.right, 780);
}

// Minute 603 is missing, which splits the readings into two runs. Each run ends with a stroke one
// column wide, so that even the lone reading at 604 shows: its 23 degrees lie at row 183 - 3 * 35
// = 78.
TEST_F(ViewTest, MinuteCurveJoinsRunsAndClosesEachWithAStroke)
{
    ShowDay(MakeDate(2018, 8, 10));
    Store(600, 20);
    Store(601, 21);
    Store(602, 22);
    Store(604, 23);
    view->Paint(dc, 2000, 600);
    // Axis 20..25 over rows 183..8: one degree is 35 pixels.
    const Pen curve{PenStyle::Solid, 2, kCyan};
    const std::vector<RecordedLine> expected{
        {{660, 183}, {661, 148}, curve},
        {{661, 148}, {662, 113}, curve},
        {{662, 113}, {663, 113}, curve}, // the run's closing stroke
        {{664, 78}, {665, 78}, curve},   // a new run, no segment from 602
    };
    EXPECT_EQ(dc.LinesWith(curve), expected);
}

// Minute 1439 is the last of the day, at column 1499. A closing stroke would run on to the day's
// right edge at 1500, so the single segment between the two readings is all there is.
TEST_F(ViewTest, RunReachingTheEndOfTheDayHasNoClosingStroke)
{
    ShowDay(MakeDate(2018, 8, 10));
    Store(1438, 20);
    Store(1439, 20);
    view->Paint(dc, 2000, 600);
    const Pen curve{PenStyle::Solid, 2, kCyan};
    ASSERT_EQ(dc.LinesWith(curve).size(), 1u);
    EXPECT_EQ(dc.LinesWith(curve)[0].to, QPoint(60 + 1439, 183));
}

TEST_F(ViewTest, ScrollTwelveStartsAtNoon)
{
    // With every minute present, the first segment after scrolling shows exactly where the drawing
    // starts: minute 720 must land on column 60.
    ShowDay(MakeDate(2018, 8, 10));
    for (int m = 0; m < kMinutesPerDay; ++m)
        Store(m, 20);
    view->SetScrollPos(12);
    view->Paint(dc, 2000, 600);

    const Pen curve{PenStyle::Solid, 2, kCyan};
    EXPECT_EQ(dc.LinesWith(curve).front().from, QPoint(60, 183));
    const int axisY = 560;
    std::vector<QString> hours;
    for (int h = 12; h <= 23; ++h)
        hours.push_back(QString::number(h));
    EXPECT_EQ(dc.TextsAtRow(axisY), hours);
    EXPECT_TRUE(HasLine({780, 0}, {780, axisY + 20}));
    // The end lies one past the right edge of 780, and so does the right side of the title box
    // below.
    EXPECT_TRUE(HasLine({60, axisY}, {781, axisY}));
    const auto rects = dc.Rectangles();
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const RecordedRect& r) {
        return r == RecordedRect{60, 580, 781, 600, Pen{}, Brush{{255, 255, 128}}};
    }));
}

TEST_F(ViewTest, NarrowWindowCutsTheBandsButNotTheLines)
{
    ShowDay(MakeDate(2018, 8, 10));
    Store(0, 20);
    view->Paint(dc, 900, 600);
    EXPECT_EQ(view->Bands().m_rectHumidity.right, 900);
    // Only the band rectangles are cut at 900. The line of hour 23 still stands at 60 + 23 * 60 =
    // 1440 and the end of the day at 1500, both outside the window.
    EXPECT_TRUE(HasLine({1440, 0}, {1440, 560}));
    EXPECT_TRUE(HasLine({1500, 0}, {1500, 580}));
    EXPECT_TRUE(HasLine({60, 560}, {1501, 560}));
}

TEST_F(ViewTest, GridIsSolidAndLabelledAtMultiplesOfFive)
{
    ShowDay(MakeDate(2018, 8, 10));
    Store(0, -3);
    Store(1, 7); // axis -5..10
    view->Paint(dc, 2000, 600);

    const Pen solid{PenStyle::Solid, 1, {255, 146, 36}};
    const Pen dotted{PenStyle::Dot, 1, {255, 146, 36}};
    std::vector<int> solidValues;
    int dottedCount = 0;
    // The same axis the band should build for itself: the readings -3 and 7 round out to -5 and
    // 10, and the rows leave a text height below and half of one above.
    const BandAxis axis{-5, 10, 200 - kTextHeight, kTextHeight / 2};
    for (const RecordedLine& line : dc.Lines()) {
        // A grid line is horizontal and runs from column 60 to the day's end; this skips the
        // frames, the hour lines and the curves.
        if (line.from.x() != 60 || line.to.x() != 1500 || line.from.y() != line.to.y())
            continue;
        if (line.pen == solid) {
            // Turns the row back into its value. The 16 values spread over 175 rows, so no two
            // share one.
            for (int v = -5; v <= 10; ++v)
                if (ValueToY(axis, v) == line.from.y())
                    solidValues.push_back(v);
        } else if (line.pen == dotted) {
            ++dottedCount;
        }
    }
    EXPECT_EQ(solidValues, (std::vector<int>{-5, 0, 5, 10}));
    // Of the 16 whole values from -5 to 10, four are multiples of five and solid; the other twelve
    // are dotted.
    EXPECT_EQ(dottedCount, 12);
    for (int v : {-5, 0, 5, 10}) {
        const QString label = QString::number(v);
        const int cx = 8 * int(label.size());
        const auto texts = dc.Texts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const RecordedText& t) {
            // Labels are right-aligned two columns before the graph, so the start depends on the
            // width: 8 columns a character, the minus sign included. The 8 rows taken off are half
            // the text height and centre the label on its line.
            return t.text == label && t.topLeft == QPoint(58 - cx, ValueToY(axis, v) - 8);
        })) << v;
    }
}

struct PressureCase
{
    int mode;
    bool black;
    bool magenta;
};

// The day and the period are drawn by different means, a curve and bars, yet must obey the mode
// alike. Mode 0 shows the measured pressure, 1 the sea-level one, 2 both, and an unknown mode such
// as 7 neither.
class PressureModes : public ViewTest, public ::testing::WithParamInterface<PressureCase>
{
};

TEST_P(PressureModes, DayCurvesFollowTheMode)
{
    ShowDay(MakeDate(2018, 8, 10));
    Store(600, 20, 50, 990);
    Store(601, 20, 50, 995);
    view->SetPressMode(GetParam().mode);
    view->Paint(dc, 2000, 600);
    EXPECT_EQ(!dc.LinesWith(Pen{PenStyle::Solid, 2, kBlack}).empty(), GetParam().black);
    EXPECT_EQ(!dc.LinesWith(Pen{PenStyle::Solid, 2, kMagenta}).empty(), GetParam().magenta);
}

TEST_P(PressureModes, PeriodBarsFollowTheMode)
{
    ShowPeriod(MakeDate(2018, 8, 1), 2);
    Fold(0, 600, 20, 50, 990);
    view->SetPressMode(GetParam().mode);
    view->Paint(dc, 2000, 600);
    EXPECT_EQ(!dc.LinesWith(Pen{PenStyle::Solid, 2, kBlack}).empty(), GetParam().black);
    EXPECT_EQ(!dc.LinesWith(Pen{PenStyle::Solid, 2, kMagenta}).empty(), GetParam().magenta);
}

INSTANTIATE_TEST_SUITE_P(Modes, PressureModes,
                         ::testing::Values(PressureCase{0, false, true},
                                           PressureCase{1, true, false},
                                           PressureCase{2, true, true},
                                           PressureCase{7, false, false}));

TEST_F(ViewTest, AtAltitudeZeroTheMeasuredCurveCoversTheSeaLevelCurve)
{
    ShowDay(MakeDate(2018, 8, 10));
    // Altitude 0 makes both pressures equal, so the two curves fall on the same pixels and the
    // drawing order decides which colour remains visible.
    Store(600, 20, 50, 990, 0);
    Store(601, 20, 50, 1010, 0);
    view->SetPressMode(2);
    view->Paint(dc, 2000, 600);
    const auto black = dc.LinesWith(Pen{PenStyle::Solid, 2, kBlack});
    const auto magenta = dc.LinesWith(Pen{PenStyle::Solid, 2, kMagenta});
    ASSERT_EQ(black.size(), magenta.size());
    for (std::size_t i = 0; i < black.size(); ++i) {
        EXPECT_EQ(black[i].from, magenta[i].from);
        EXPECT_EQ(black[i].to, magenta[i].to);
    }
    const auto lines = dc.Lines();
    const auto firstMagenta = std::find_if(lines.begin(), lines.end(), [](const RecordedLine& l) {
        return l.pen == Pen{PenStyle::Solid, 2, kMagenta};
    });
    const auto lastBlack = std::find_if(lines.rbegin(), lines.rend(), [](const RecordedLine& l) {
        return l.pen == Pen{PenStyle::Solid, 2, kBlack};
    });
    // A reverse iterator's distance to rend is its forward index plus one, hence the - 1. The
    // first magenta line must come after the last black one.
    EXPECT_GT(firstMagenta - lines.begin(), lines.rend() - lastBlack - 1);
}

TEST_F(ViewTest, DayTitleIsCentredInItsBox)
{
    ShowDay(MakeDate(2018, 8, 10));
    view->Paint(dc, 2000, 600);
    const auto texts = dc.Texts();
    const auto title = std::find_if(texts.begin(), texts.end(), [](const RecordedText& t) {
        return t.text == QStringLiteral("2018年08月10日");
    });
    ASSERT_NE(title, texts.end());
    // The recording canvas gives a kanji twice the width of a digit, so the title is 64 + 48 = 112
    // columns wide and starts at 720 + 60 - 56 = 724.
    const int cx = 8 * 8 + 3 * 16; // eight digits, three kanji
    EXPECT_EQ(title->topLeft, QPoint((1501 - 60) / 2 + 60 - cx / 2, 600 - 10 - kTextHeight / 2));
}

TEST_F(ViewTest, DayWithoutReadingsDrawsFramesButNoGridOrCurve)
{
    ShowDay(MakeDate(2018, 8, 10));
    view->Paint(dc, 1600, 600);
    // A default pen marks the frames. The reset extremes give each axis a low above its high, so
    // no grid pen or curve pen may appear.
    for (const RecordedLine& line : dc.Lines())
        EXPECT_EQ(line.pen, Pen{}) << line.from.x() << "," << line.from.y();
    EXPECT_EQ(dc.Rectangles().size(), 4u); // three bands and the title box
}

TEST_F(ViewTest, HostileReadingsPaintBoundedAndDefined)
{
    ShowDay(MakeDate(2018, 8, 10));
    const float inf = std::numeric_limits<float>::infinity();
    // The values lie far outside any axis. The paint must still clamp each row and must not draw a
    // grid line for every unit of such a range.
    Store(0, 1e30f, -1e30f, 1e30f);
    Store(1, -1e30f, 1e30f, 5);
    loaded.m_day->seaLevelPressure[1] = std::nanf("");
    loaded.m_day->extremes.maxSeaLevelPressure = inf;
    // The sample and the extreme above were changed without Store, so the view has to be handed
    // the readings once more.
    view->TakeReadings(frame, loaded);
    view->SetPressMode(2);
    view->Paint(dc, 1920, 1080);
    // Bounds the work and not only the positions: a grid over the raw range would need vastly more
    // calls.
    EXPECT_LT(dc.Calls().size(), 2000u);
    for (const RecordedLine& line : dc.Lines()) {
        EXPECT_LE(std::abs(line.to.y()), kPixelLimit + 1);
        EXPECT_LE(std::abs(line.from.y()), kPixelLimit + 1);
    }
}

// Period graphs ----------------------------------------------------------------------------

TEST_F(ViewTest, OneDayPeriod)
{
    ShowPeriod(MakeDate(2018, 8, 10), 1);
    view->Paint(dc, 2000, 600);
    std::vector<QString> hours;
    // A day is only 288 columns wide here, 12 an hour, so just the even hours are labelled.
    for (int h = 0; h <= 22; h += 2)
        hours.push_back(QString::number(h));
    EXPECT_EQ(dc.TextsAtRow(560), hours);
    const auto rects = dc.Rectangles();
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const RecordedRect& r) {
        // One day ends at 60 + 288 = 348; the box reaches one column further, as in the day graph.
        return r.left == 60 && r.right == 349 && r.top == 580 && r.bottom == 600;
    }));
    EXPECT_TRUE(HasLine({348, 0}, {348, 580}));
    EXPECT_EQ(view->Bands().m_rectTemperature.right, 348);
}

TEST_F(ViewTest, PeriodScrolledToItsThirdDay)
{
    ShowPeriod(MakeDate(2018, 8, 1), 5);
    view->SetScrollPos(2);
    view->Paint(dc, 1500, 600);

    const auto rects = dc.Rectangles();
    const auto firstBox = std::find_if(rects.begin(), rects.end(),
                                       [](const RecordedRect& r) { return r.top == 580; });
    ASSERT_NE(firstBox, rects.end());
    EXPECT_EQ(firstBox->left, 60);
    // Colours alternate by the day's number within the period and not by its place on the screen,
    // so scrolling does not make a day change colour.
    EXPECT_EQ(firstBox->brush, (Brush{{255, 255, 128}})); // day 2 keeps an even day's colour
    const auto fills = dc.CallsOf(CanvasOp::FillSolidRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].fillColor, (Rgb{255, 255, 128}));
    EXPECT_EQ(fills[1].fillColor, (Rgb{162, 255, 255}));

    const std::vector<QString> dates{QStringLiteral("2018年08月03日"),
                                     QStringLiteral("2018年08月04日"),
                                     QStringLiteral("2018年08月05日")};
    std::vector<QString> drawn;
    for (const RecordedText& t : dc.Texts())
        if (t.text.contains(QStringLiteral("年")))
            drawn.push_back(t.text);
    EXPECT_EQ(drawn, dates);
    // Three of the five days remain after the shift, so the last border stands at 60 + 3 * 288 =
    // 924.
    EXPECT_TRUE(HasLine({924, 0}, {924, 580}));
    // The axis line keeps the length of the whole period, 60 + 5 * 288 = 1500, however far the
    // view is scrolled.
    EXPECT_TRUE(HasLine({60, 560}, {1500, 560}));
}

TEST_F(ViewTest, PeriodDatesRunAcrossAMonthEnd)
{
    ShowPeriod(MakeDate(2018, 8, 30), 4);
    view->Paint(dc, 1400, 600);
    std::vector<QString> drawn;
    for (const RecordedText& t : dc.Texts())
        if (t.text.contains(QStringLiteral("年")))
            drawn.push_back(t.text);
    EXPECT_EQ(drawn, (std::vector<QString>{
                         QStringLiteral("2018年08月30日"), QStringLiteral("2018年08月31日"),
                         QStringLiteral("2018年09月01日"), QStringLiteral("2018年09月02日")}));
}

// A line whose two ends meet would show nothing, so the bar is carried one row further down, from
// 183 to 184. Bins hold five minutes and take one column: minute 600 is bin 120, and noon is bin
// 144.
TEST_F(ViewTest, BinWithEqualMinimumAndMaximumIsATwoRowBar)
{
    ShowPeriod(MakeDate(2018, 8, 1), 1);
    Fold(0, 600, 20);
    Fold(0, 12 * 60, 23);
    view->Paint(dc, 2000, 600);
    const auto bars = dc.LinesWith(Pen{PenStyle::Solid, 2, kCyan});
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].from, QPoint(60 + 120, 183));
    EXPECT_EQ(bars[0].to, QPoint(60 + 120, 184));
    EXPECT_EQ(bars[1].from.x(), 60 + 144);
}

TEST_F(ViewTest, PeriodGridLikeTheDay)
{
    ShowPeriod(MakeDate(2018, 8, 1), 2);
    Fold(0, 0, -3);
    Fold(1, 0, 7);
    view->Paint(dc, 2000, 600);
    int solid = 0;
    int dotted = 0;
    for (const RecordedLine& line : dc.Lines()) {
        // Two days end at 60 + 2 * 288 = 636, so this keeps just the horizontal lines across the
        // graph.
        if (line.from.x() != 60 || line.to.x() != 636)
            continue;
        solid += line.pen == Pen{PenStyle::Solid, 1, {255, 146, 36}};
        dotted += line.pen == Pen{PenStyle::Dot, 1, {255, 146, 36}};
    }
    EXPECT_EQ(solid, 4);
    EXPECT_EQ(dotted, 12);
}

TEST_F(ViewTest, PaintNeverReadsPastTheLoadedBins)
{
    ShowPeriod(MakeDate(2018, 8, 1), 2);
    // One sample every five minutes fills each bin exactly once, so the count of bars below equals
    // the count of bins.
    for (int d = 0; d < 2; ++d)
        for (int m = 0; m < kMinutesPerDay; m += 5)
            Fold(d, m, 20);
    // The next request's first date is already stored in the frame; the view still shows
    // the loaded period, with its own dates and day count.
    frame.m_firstDate = MakeDate(2018, 6, 1);
    // The changed frame has deliberately not been handed over with TakeReadings, and the window is
    // far wider than the two days.
    view->Paint(dc, 1920, 600);
    EXPECT_EQ(view->DayCount(), 2);
    const auto bars = dc.LinesWith(Pen{PenStyle::Solid, 2, kCyan});
    EXPECT_EQ(bars.size(), std::size_t(kBinsPerDay) * 2);
}

TEST_F(ViewTest, LongPeriodPaintVisitsOnlyVisibleDays)
{
    ShowPeriod(MakeDate(2018, 8, 1), 60);
    for (int d = 0; d < 60; ++d)
        Fold(d, 0, 20);
    view->Paint(dc, 1000, 600);
    const auto bars = dc.LinesWith(Pen{PenStyle::Solid, 2, kCyan});
    // They start at columns 60, 348, 636 and 924; the next would start at 1212. Each day has one
    // filled bin, so a bar stands for a visited day.
    EXPECT_EQ(bars.size(), 4u); // days 0..3 start inside 1000 pixels
    EXPECT_TRUE(HasLine({60, 560}, {60 + 288 * 60, 560}));
    EXPECT_TRUE(HasLine({60 + 288 * 60, 0}, {60 + 288 * 60, 580}));
}

// Pixels of a real picture ----------------------------------------------------------------

TEST_F(ViewTest, RenderedDayShowsBandsGapsCurvesAndTitle)
{
    // A divisor of 229 makes the sine run through almost one full wave in 1440 minutes, so
    // temperature swings between 15 and 25 and humidity between 40 and 80.
    ShowDay(MakeDate(2018, 8, 10));
    for (int m = 0; m < kMinutesPerDay; ++m)
        Store(m, 20 + 5 * std::sin(m / 229.0f), 60 - 20 * std::sin(m / 229.0f),
              1000 + std::sin(m / 500.0f));
    const QImage image = RenderViewImage(*view, 1600, 600);
    auto rgb = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return Rgb{qRed(p), qGreen(p), qBlue(p)};
    };
    // Column 30 lies in the margin left of the graphs, where no curve or grid line can cover the
    // fill.
    EXPECT_EQ(rgb(30, 100), (Rgb{255, 193, 128}));   // temperature fill under the margin
    EXPECT_EQ(rgb(30, 250), (Rgb{132, 193, 255}));   // humidity fill
    EXPECT_EQ(rgb(30, 400), (Rgb{210, 240, 119}));   // pressure fill
    EXPECT_EQ(rgb(1550, 200), (Rgb{255, 255, 255})); // the gap row below the first band
    EXPECT_EQ(rgb(30, 200), (Rgb{255, 255, 255}));
    EXPECT_EQ(rgb(30, 301), (Rgb{255, 255, 255}));
    EXPECT_EQ(rgb(100, 590), (Rgb{255, 255, 128})); // title box fill

    // Looks for the colour anywhere in a stretch of one column, since the exact row of a curve is
    // not what is tested here.
    auto columnHas = [&](int x, int top, int bottom, Rgb colour) {
        for (int y = top; y < bottom; ++y)
            if (rgb(x, y) == colour)
                return true;
        return false;
    };
    EXPECT_TRUE(columnHas(700, 0, 200, kCyan));
    EXPECT_TRUE(columnHas(700, 201, 301, Rgb{255, 255, 0}));
    EXPECT_TRUE(columnHas(700, 302, 560, kMagenta));
    // The pressure curve must not spill into the temperature band.
    EXPECT_FALSE(columnHas(700, 0, 200, kMagenta));
}

} // namespace

namespace {

TEST_F(ViewTest, APressureBandTurnedUpsideDownShowsItsRectangleAndCaptionOnly)
{
    ShowDay(MakeDate(2018, 8, 10));
    for (int m = 600; m < 660; ++m)
        Store(m, 20 + m % 3, 50, 1000 + m % 7);
    // With 300 rows the hours begin at row 260, above the band's fixed top, so its height turns
    // negative. The hour of varied readings would otherwise give it both a curve and a grid.
    view->Paint(dc, 900, 300); // the pressure band runs from row 302 up to row 260
    ASSERT_LT(view->Bands().m_rectPressure.bottom, view->Bands().m_rectPressure.top);
    EXPECT_TRUE(dc.LinesWith(Pen{PenStyle::Solid, 2, kMagenta}).empty());
    EXPECT_TRUE(dc.LinesWith(Pen{PenStyle::Solid, 1, kPressureStyle.frame}).empty());
    EXPECT_TRUE(dc.LinesWith(Pen{PenStyle::Dot, 1, kPressureStyle.frame}).empty());
    const auto texts = dc.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const RecordedText& t) {
        return t.text == QStringLiteral("気圧");
    }));
    EXPECT_FALSE(dc.LinesWith(Pen{PenStyle::Solid, 2, kCyan}).empty())
        << "the other bands still show";
}

TEST_F(ViewTest, AJoinDistanceJoinsAnHourlyDayAndTheReadoutNamesTheNearerReading)
{
    ShowDay(MakeDate(2018, 8, 10));
    for (int h = 0; h < 24; ++h)
        Store(h * 60, 10 + h);
    view->Paint(dc, 1600, 600);
    // Without a join distance, readings an hour apart are 24 separate runs, each no more than its
    // closing stroke.
    for (const RecordedLine& line : dc.LinesWith(Pen{PenStyle::Solid, 2, kCyan}))
        EXPECT_EQ(line.to.x() - line.from.x(), 1) << "lone readings are short strokes";
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 20, 100), 1600, 600),
              (QStringList{"00:20", "データなし"}));

    SettingsCommands commands(*view);
    // Replaces the step that would open the dialog, so the command runs on at once as if 60 had
    // been entered and accepted.
    commands.m_runJoinDlg = [](CJoinDlg& dialog) {
        dialog.m_joinMinutes = 60;
        return int(QDialog::Accepted);
    };
    commands.OnJoinInterval();
    EXPECT_EQ(view->JoinMinutes(), 60);
    RecordingCanvas joined;
    view->Paint(joined, 1600, 600);
    int segments = 0;
    for (const RecordedLine& line : joined.Lines())
        segments += line.pen == Pen{PenStyle::Solid, 2, kCyan} && line.to.x() - line.from.x() == 60;
    EXPECT_EQ(segments, 23);
    // Column 80 is minute 20, nearer to 00:00, and column 100 is minute 40, nearer to 01:00.
    // Before joining, the same spot had no data.
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 20, 100), 1600, 600).value(0), QStringLiteral("00:00"));
    EXPECT_EQ(view->ReadoutAt(QPoint(60 + 40, 100), 1600, 600).value(0), QStringLiteral("01:00"));
}

} // namespace
