// Hand-edited or damaged profiles: the program starts on them, loads a day and paints it.
// Stored integers are taken as they are; what each does to the window and the picture is
// stated per case.
#include "band_painter.h"
#include "main_frame.h"
#include "profile_store.h"
#include "recording_canvas.h"
#include "view_image.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace ProfileKeys;

constexpr int kWidth = 1600;
constexpr int kHeight = 600;
// Ten minutes in a row: nine joins and the stroke that closes the run.
constexpr int kCurveLines = 10;
const Pen kMeasuredPen{PenStyle::Solid, 2, kMeasuredPressureColour};
const Pen kSeaLevelPen{PenStyle::Solid, 2, kSeaLevelPressureColour};

// Bytes no editor writes: a fixed pseudo-random stream with NULs, brackets and newlines.
QByteArray Garbage(int size)
{
    QByteArray out(size, '\0');
    std::uint32_t seed = 7;
    for (char& c : out) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return out;
}

struct Started
{
    const CMainFrame& frame;
    const RecordingCanvas& dc;
};

struct ProfileCase
{
    const char* name;
    QByteArray ini; // %DATA% stands for the day's folder

    std::function<void(const Started&)> check;
};

void PrintTo(const ProfileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Lines of `pen` with both ends inside the client area: the part of a curve that shows.
int LinesShown(const RecordingCanvas& dc, const Pen& pen)
{
    const auto inside = [](QPoint p) {
        return p.x() >= 0 && p.x() < kWidth && p.y() >= 0 && p.y() < kHeight;
    };
    int n = 0;
    for (const RecordedLine& line : dc.Lines())
        n += line.pen == pen && inside(line.from) && inside(line.to) ? 1 : 0;
    return n;
}

class HostileProfileFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(m_profile.FileName());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_profile.FileName()).path()));
        // Ten minutes of readings, so that every band has a curve to draw.
        QFile day(m_data.filePath(QStringLiteral("vantrel20180810.csv")));
        ASSERT_TRUE(day.open(QIODevice::WriteOnly));
        for (int m = 0; m < 10; ++m)
            day.write(QString::asprintf("10:%02d:00,%d.5,%d,%d.25\r\n", m, 20 + m, 50 + m, 1000 + m)
                          .toLatin1());
    }
    void TearDown() override { QFile::remove(m_profile.FileName()); }

    ProfileStore m_profile;
    QTemporaryDir m_data;
};

class HostileProfile : public HostileProfileFile, public ::testing::WithParamInterface<ProfileCase>
{
};

TEST_P(HostileProfile, StartsLoadsAndPaints)
{
    const ProfileCase& c = GetParam();
    QFile ini(m_profile.FileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray(c.ini).replace("%DATA%", m_data.path().toUtf8()));
    ini.close();

    CMainFrame frame(m_profile);
    frame.OpenOn(m_data.path(), MakeDate(2018, 8, 10), std::nullopt);
    ASSERT_EQ(frame.m_view.Readings().m_loadStatus, Loaded);
    RecordingCanvas dc;
    frame.m_view.Paint(dc, kWidth, kHeight);
    // Whatever the profile holds, every coordinate drawn stays in the painters' range.
    for (const RecordedLine& line : dc.Lines())
        for (const QPoint& p : {line.from, line.to})
            ASSERT_TRUE(std::abs(p.x()) <= kPixelLimit + 1 && std::abs(p.y()) <= kPixelLimit + 1)
                << p.x() << "," << p.y();
    c.check(Started{frame, dc});

    // The picture through QPainter as well: the same paint must not fault there.
    const QImage image = RenderViewImage(frame.m_view, kWidth, kHeight);
    EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, HostileProfile,
    ::testing::Values(
        ProfileCase{"garbage", Garbage(4096),
                    [](const Started& s) {
                        const CChildView& v = s.frame.m_view;
                        EXPECT_EQ(v.Settings().m_heightTemperature, 200);
                        EXPECT_EQ(v.Settings().m_heightHumidity, 100);
                        EXPECT_EQ(v.Settings().m_heightPressure, 100);
                        EXPECT_EQ(v.Settings().m_altitude, 173);
                        EXPECT_EQ(v.Settings().m_pressMode, 0);
                        EXPECT_EQ(s.frame.size(), CMainFrame::DefaultSize());
                        EXPECT_EQ(ProfileStore().GetProfileString(kDataFolder), QString());
                        EXPECT_EQ(LinesShown(s.dc, kMeasuredPen), kCurveLines);
                    }},
        // Heights below zero are kept. The humidity band then lies wholly above the client
        // area and its curve does not show (the temperature band's axis turns upside down and
        // its curve, unclipped like every curve, may cross the top edge); the pressure band's
        // bottom still follows the window, so its curve shows whole.
        ProfileCase{
            "negative_heights",
            "[GraphConfig]\nheight_temperature=-50\nheight_humidity=-1\n"
            "height_pressure=-100000\n",
            [](const Started& s) {
                const CChildView& v = s.frame.m_view;
                EXPECT_EQ(v.Settings().m_heightTemperature, -50);
                EXPECT_EQ(v.Settings().m_heightHumidity, -1);
                EXPECT_EQ(v.Settings().m_heightPressure, -100000);
                EXPECT_EQ(v.Bands().m_rectTemperature.bottom, -50);
                EXPECT_EQ(LinesShown(s.dc, Pen{PenStyle::Solid, 2, kHumidityStyle.curve}), 0);
                EXPECT_EQ(LinesShown(s.dc, kMeasuredPen), kCurveLines);
            }},
        // So far below sea level that the reduction has no real value: the sea-level points
        // go off every screen, the measured curve shows.
        ProfileCase{"altitude_minus_100000", "[GraphConfig]\naltitude=-100000\nPressMode=2\n",
                    [](const Started& s) {
                        const CChildView& v = s.frame.m_view;
                        EXPECT_EQ(v.Settings().m_altitude, -100000);
                        EXPECT_TRUE(std::isnan(v.Readings().m_day->seaLevelPressure[600]));
                        EXPECT_EQ(LinesShown(s.dc, kSeaLevelPen), 0);
                        EXPECT_EQ(LinesShown(s.dc, kMeasuredPen), kCurveLines);
                    }},
        // So far above that the sea-level values run to 1e27 hPa: the axis is clamped, the
        // sea-level points go off the top, the measured curve lies flat along the bottom.
        ProfileCase{"altitude_int_max", "[GraphConfig]\naltitude=2147483647\nPressMode=2\n",
                    [](const Started& s) {
                        const CChildView& v = s.frame.m_view;
                        EXPECT_EQ(v.Settings().m_altitude, 2147483647);
                        EXPECT_FALSE(std::isnan(v.Readings().m_day->seaLevelPressure[600]));
                        EXPECT_GT(v.Readings().m_day->seaLevelPressure[600], 1e6f);
                        EXPECT_EQ(LinesShown(s.dc, kSeaLevelPen), 0);
                        EXPECT_EQ(LinesShown(s.dc, kMeasuredPen), kCurveLines);
                    }},
        // A mode outside 0..2 shows neither pressure curve; the other bands are unchanged.
        ProfileCase{"pressure_mode_7", "[GraphConfig]\nPressMode=7\n",
                    [](const Started& s) {
                        EXPECT_EQ(s.frame.m_view.Settings().m_pressMode, 7);
                        EXPECT_EQ(LinesShown(s.dc, kSeaLevelPen), 0);
                        EXPECT_EQ(LinesShown(s.dc, kMeasuredPen), 0);
                        EXPECT_EQ(
                            LinesShown(s.dc, Pen{PenStyle::Solid, 2, kTemperatureStyle.curve}),
                            kCurveLines);
                    }},
        // Of a damaged station list what a dialog could have chosen is kept: a folder, even one
        // that is gone, with its own name where the name is absurd and the main station's
        // altitude where the altitude is; an empty, relative or absurdly long folder is
        // dropped, and no slot exists beyond the eighth station.
        ProfileCase{"stations_damaged",
                    "[Stations]\nfolder_2=%DATA%\nname_2=" + QByteArray(1 << 20, 'n') +
                        "\naltitude_2=99999\nfolder_3=\nname_3=lost\nfolder_4=relative/x\n"
                        "folder_5=/" +
                        QByteArray(40000, 'f') +
                        "\nfolder_6=%DATA%/gone\naltitude_6=abc\nname_1=\"a\\x1b\"\n" +
                        [] {
                            QByteArray more;
                            for (int k = 9; k < 1000; ++k)
                                more += "folder_" + QByteArray::number(k) + "=/x\n";
                            return more;
                        }(),
                    [](const Started& s) {
                        const std::vector<Station>& stations = s.frame.m_readings.Stations();
                        ASSERT_EQ(stations.size(), 2u);
                        const QString data = s.frame.m_view.Shown().selection.m_dataFolder;
                        EXPECT_EQ(stations[0], (Station{data, DefaultStationName(data), {}}));
                        EXPECT_EQ(stations[1].folder, data + QStringLiteral("/gone"));
                        EXPECT_EQ(stations[1].name, QStringLiteral("gone"));
                        EXPECT_FALSE(stations[1].altitude);
                        EXPECT_EQ(s.frame.m_view.Shown().mainStationName, DefaultStationName(data));
                        const std::vector<StationReadings>& others = s.frame.m_view.Shown().others;
                        ASSERT_EQ(others.size(), 2u);
                        EXPECT_TRUE(others[0].HasReadings());
                        EXPECT_FALSE(others[1].HasReadings());
                        EXPECT_EQ(
                            LinesShown(s.dc, Pen{PenStyle::Solid, 2, kTemperatureStyle.curve}),
                            kCurveLines + 1)
                            << "the main station's curve as ever, and its stroke in the legend";
                    }},
        ProfileCase{"stations_garbage", "[Stations]\n" + Garbage(4096),
                    [](const Started& s) {
                        EXPECT_TRUE(s.frame.m_readings.Stations().empty());
                        EXPECT_TRUE(s.frame.m_view.Shown().others.empty());
                    }},
        // Placement is not clipped to any screen.
        ProfileCase{"placement_far_off_screen",
                    "[Window]\nx=100000\ny=-100000\nwidth=640\nheight=480\n",
                    [](const Started& s) {
                        EXPECT_EQ(s.frame.pos(), QPoint(100000, -100000));
                        EXPECT_EQ(s.frame.size(), QSize(640, 480));
                        EXPECT_EQ(LinesShown(s.dc, kMeasuredPen), kCurveLines);
                    }}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The graph settings are written back at exit exactly as they were read, however odd.
TEST_F(HostileProfileFile, OddValuesAreWrittenBackUnchanged)
{
    QFile ini(m_profile.FileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[GraphConfig]\naltitude=-100000\nPressMode=7\nmin_temperature=2147483647\n");
    ini.close();
    {
        CMainFrame frame(m_profile);
    }
    EXPECT_EQ(m_profile.GetProfileInt(kAltitude), -100000);
    EXPECT_EQ(m_profile.GetProfileInt(kPressMode), 7);
    EXPECT_EQ(m_profile.GetProfileInt(kMinTemperature), 2147483647);
}

} // namespace
