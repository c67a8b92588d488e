// A day of one station against the same day of four (the main folder and three more): the
// load of every folder at once and the paint of all of them through the modes, as --export
// does it at 1600x600. Four stations should cost well under twice one; compare the two lines
// with --benchmark_enable_random_interleaving on a shared machine.
#include "band_layout.h"
#include "fonts.h"
#include "graph_paint.h"
#include "graph_settings.h"
#include "picture_image.h"
#include "profile_store.h"
#include "qpainter_canvas.h"
#include "stations.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 600;
constexpr int kAltitude = 173;

void StartApp()
{
    static int argc = 1;
    static char name[] = "vantrel-bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QApplication> app = std::make_unique<QApplication>(argc, argv);
    InstallFontSubstitutions();
}

// Four loggers' folders of the same ten days, a reading a minute, each from a seed of its own.
const std::array<QString, 4>& StationFolders()
{
    static QTemporaryDir dir;
    static const std::array<QString, 4> folders = [] {
        std::array<QString, 4> made;
        for (int i = 0; i < 4; ++i) {
            made[std::size_t(i)] = dir.filePath(QStringLiteral("station%1").arg(i + 1));
            const QString command =
                QStringLiteral("'%1/vantrel-simlog' --folder '%2' --from 2018-08-01 "
                               "--to 2018-08-10 --seed %3 --gaps 2 >/dev/null")
                    .arg(QStringLiteral(VANTREL_BINARY_DIR), made[std::size_t(i)])
                    .arg(3 + i);
            if (std::system(command.toLocal8Bit().constData()) != 0)
                made[std::size_t(i)].clear();
        }
        return made;
    }();
    return folders;
}

// 2018-08-10 of the main folder and `stationCount - 1` more, and the picture they are painted
// into.
struct StationsDay
{
    explicit StationsDay(int stationCount)
    {
        StartApp();
        const std::array<QString, 4>& folders = StationFolders();
        for (int i = 1; i < stationCount; ++i)
            stations.push_back(Station{folders[std::size_t(i)],
                                       DefaultStationName(folders[std::size_t(i)]), std::nullopt});
        mainName = DefaultStationName(folders[0]);
        selection.m_dataFolder = folders[0];
        selection.m_dateMode = DateMode::OneDay;
        selection.m_firstDate = selection.m_secondDate = MakeDate(2018, 8, 10);
        ProfileStore profile(ProfileStore::Backing::Detached);
        const GraphSettings graph = GraphSettings::Read(profile);
        InitialBandRects(graph.m_heightTemperature, graph.m_heightHumidity, graph.m_heightPressure,
                         params.bands.m_rectTemperature, params.bands.m_rectHumidity,
                         params.bands.m_rectPressure);
        params.clientRight = kWidth;
        params.clientBottom = kHeight;
        params.pressMode = graph.m_pressMode;
        params.joinMinutes = 1;
    }

    // Every folder at once, as the view loads them.
    bool Load()
    {
        readings = LoadedReadings{};
        others.clear();
        if (LoadWithStations(selection, kAltitude, readings, stations, others) != Loaded)
            return false;
        for (const StationReadings& other : others) {
            if (!other.HasReadings())
                return false;
        }
        return true;
    }

    void Paint()
    {
        image.fill(background);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        PaintGraphs(canvas, GraphSource{selection, readings, kWidth, 0, others, mainName}, params);
    }

    std::vector<Station> stations;
    QString mainName;
    SelectionState selection;
    GraphPaintParams params;
    QColor background = QApplication::palette("QFrame").color(QPalette::Base);
    QImage image = NewPictureImage(kWidth, kHeight);
    LoadedReadings readings;
    std::vector<StationReadings> others;
};

void BM_StationsDayLoad(benchmark::State& state)
{
    StationsDay day(int(state.range(0)));
    for (auto _ : state) {
        if (!day.Load()) {
            state.SkipWithError("no simulated day");
            return;
        }
    }
}
BENCHMARK(BM_StationsDayLoad)
    ->ArgName("stations")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StationsDayPaint(benchmark::State& state)
{
    StationsDay day(int(state.range(0)));
    if (!day.Load()) {
        state.SkipWithError("no simulated day");
        return;
    }
    for (auto _ : state)
        day.Paint();
}
BENCHMARK(BM_StationsDayPaint)
    ->ArgName("stations")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StationsDayLoadAndPaint(benchmark::State& state)
{
    StationsDay day(int(state.range(0)));
    for (auto _ : state) {
        if (!day.Load()) {
            state.SkipWithError("no simulated day");
            return;
        }
        day.Paint();
    }
}
BENCHMARK(BM_StationsDayLoadAndPaint)
    ->ArgName("stations")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
