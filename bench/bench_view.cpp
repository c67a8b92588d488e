// Painting one day and a 60-day period at 1920x1080 into an image, through the same view
// code and canvas the window uses.
#include "bench_app.h"
#include "child_view.h"
#include "fonts.h"
#include "profile_store.h"
#include "readings_model.h"
#include "view_image.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// 60 simulated days, written once by the logger simulator.
const QString& SimulatedFolder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        const QString command =
            QStringLiteral("'%1/vantrel-simlog' --folder '%2' --from 2018-07-01 "
                           "--to 2018-08-29 --seed 3 --gaps 2 >/dev/null")
                .arg(QStringLiteral(VANTREL_BINARY_DIR), dir.path());
        return std::system(command.toLocal8Bit().constData()) == 0;
    }();
    (void)written;
    static const QString path = dir.path();
    return path;
}

struct ViewUnderTest
{
    SelectionState frame;
    ProfileStore profile{ProfileStore::Backing::Detached};
    CChildView view{profile};
    ReadingsModel readings;

    // Loads what `frame` names and shows it, as the window does.
    void Load()
    {
        readings.Load(frame, view.Settings().m_altitude);
        view.Show(readings.Snapshot(), false);
    }
};

// The 60 simulated days as a period, both pressures shown.
void ChoosePeriod60(ViewUnderTest& v)
{
    v.frame.m_dataFolder = SimulatedFolder();
    v.frame.m_dateMode = DateMode::Period;
    v.frame.m_firstDate = MakeDate(2018, 7, 1);
    v.frame.m_secondDate = MakeDate(2018, 8, 29);
    v.view.SetPressMode(2);
}

void BM_PaintDay(benchmark::State& state)
{
    App();
    ViewUnderTest v;
    v.frame.m_dataFolder = SimulatedFolder();
    v.frame.m_dateMode = DateMode::OneDay;
    v.frame.m_firstDate = MakeDate(2018, 8, 10);
    v.view.SetPressMode(2);
    v.Load();
    if (v.view.Readings().m_loadStatus != Loaded)
        state.SkipWithError("no simulated day");
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderViewImage(v.view, kWidth, kHeight));
}
BENCHMARK(BM_PaintDay)->Unit(benchmark::kMillisecond);

void BM_LoadAndPaintPeriod60(benchmark::State& state)
{
    App();
    ViewUnderTest v;
    ChoosePeriod60(v);
    for (auto _ : state) {
        v.Load();
        benchmark::DoNotOptimize(RenderViewImage(v.view, kWidth, kHeight));
    }
}
BENCHMARK(BM_LoadAndPaintPeriod60)->Unit(benchmark::kMillisecond);

// The paint alone with the first day, then the last day, at the left edge.
void BM_PaintPeriod60(benchmark::State& state)
{
    App();
    ViewUnderTest v;
    ChoosePeriod60(v);
    v.Load();
    v.view.SetScrollPos(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderViewImage(v.view, kWidth, kHeight));
}
BENCHMARK(BM_PaintPeriod60)->Arg(0)->Arg(59)->Unit(benchmark::kMillisecond);

// A long range of `years` years of synthetic daily summaries (a seasonal temperature, a day in
// thirty without readings), both pressures shown: the repaint visits only the columns in the
// window, so a century costs what a year does.
void BM_PaintLongRange(benchmark::State& state)
{
    App();
    ViewUnderTest v;
    const Date first = MakeDate(1925, 1, 1);
    const int dayCount = std::min(int(state.range(0) * 365.25), kMaxLongRangeDays);
    LongRange range{first, dayCount, std::vector<DaySummary>(std::size_t(dayCount))};
    for (int i = 0; i < dayCount; ++i) {
        if (i % 30 == 29)
            continue;
        const float season = float(15 - 10 * std::cos(i * 2 * 3.14159265 / 365.25));
        DaySummary& d = range.days[std::size_t(i)];
        d.minutes = 1440;
        d.temperature = {season - 5, season + 5, season};
        d.humidity = {40, 80, 60};
        d.pressure = {985, 1000, 992};
        d.seaLevelPressure = {1005, 1020, 1012};
    }
    LoadedReadings readings;
    readings.TakeLongRange(std::move(range), LongRangeStatus::Loaded);
    v.frame.m_dataFolder = QStringLiteral("/nonexistent");
    v.frame.m_dateMode = DateMode::LongRange;
    v.frame.m_firstDate = first;
    v.frame.m_secondDate = first + std::chrono::days{dayCount - 1};
    v.view.TakeReadings(v.frame, std::move(readings));
    v.view.SetPressMode(2);
    // The second argument is the zoom: 0 the whole range, else pixels a day (1 is the picture
    // of a range that did not fit before the whole range could be shown).
    v.view.SetZoomLevel(int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderViewImage(v.view, kWidth, kHeight));
    state.counters["days"] = dayCount;
}
BENCHMARK(BM_PaintLongRange)
    ->ArgNames({"years", "zoom"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
