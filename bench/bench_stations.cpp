// One station against four: a day loaded and painted, and the paint alone of a day and of a
// 60-day period, at 1920x1080 through the view code and canvas the window uses. The other
// stations' folders load in parallel with the main one; each station is painted once.
#include "bench_app.h"
#include "child_view.h"
#include "fonts.h"
#include "profile_store.h"
#include "readings_model.h"
#include "stations.h"
#include "view_image.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kMostStations = 4;

// Four folders of 60 simulated days, each of its own weather, written once.
const QString& StationFolder(int station)
{
    static QTemporaryDir dir;
    static const bool written = [] {
        bool ok = true;
        for (int s = 0; s < kMostStations; ++s) {
            const QString command =
                QStringLiteral("'%1/vantrel-simlog' --folder '%2/%3' --from 2018-07-01 "
                               "--to 2018-08-29 --seed %4 --gaps 2 >/dev/null")
                    .arg(QStringLiteral(VANTREL_BINARY_DIR), dir.path())
                    .arg(s)
                    .arg(s + 11);
            ok = ok && std::system(command.toLocal8Bit().constData()) == 0;
        }
        return ok;
    }();
    (void)written;
    static const QString paths[kMostStations] = {dir.path() + "/0", dir.path() + "/1",
                                                 dir.path() + "/2", dir.path() + "/3"};
    return paths[station];
}

struct StationsUnderTest
{
    SelectionState frame;
    ProfileStore profile{ProfileStore::Backing::Detached};
    CChildView view{profile};
    ReadingsModel readings;

    // The main folder and `count` - 1 more, showing `mode` from 2018-07-01 (to 2018-08-29).
    StationsUnderTest(int count, DateMode mode)
    {
        frame.m_dataFolder = StationFolder(0);
        frame.m_dateMode = mode;
        frame.m_firstDate =
            MakeDate(2018, mode == DateMode::OneDay ? 8 : 7, mode == DateMode::OneDay ? 10 : 1);
        frame.m_secondDate = MakeDate(2018, 8, 29);
        std::vector<Station> others;
        for (int s = 1; s < count; ++s)
            others.push_back(Station{StationFolder(s), DefaultStationName(StationFolder(s)), {}});
        readings.SetStations(QStringLiteral("main"), std::move(others));
        view.SetPressMode(2);
    }

    void Load()
    {
        readings.Load(frame, view.Settings().m_altitude);
        view.Show(readings.Snapshot(), false);
    }
};

void BM_LoadAndPaintDayStations(benchmark::State& state)
{
    App();
    StationsUnderTest v(int(state.range(0)), DateMode::OneDay);
    for (auto _ : state) {
        v.Load();
        benchmark::DoNotOptimize(RenderViewImage(v.view, kWidth, kHeight));
    }
}
BENCHMARK(BM_LoadAndPaintDayStations)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PaintDayStations(benchmark::State& state)
{
    App();
    StationsUnderTest v(int(state.range(0)), DateMode::OneDay);
    v.Load();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderViewImage(v.view, kWidth, kHeight));
}
BENCHMARK(BM_PaintDayStations)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PaintPeriodStations(benchmark::State& state)
{
    App();
    StationsUnderTest v(int(state.range(0)), DateMode::Period);
    v.Load();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderViewImage(v.view, kWidth, kHeight));
}
BENCHMARK(BM_PaintPeriodStations)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
