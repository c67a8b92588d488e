// The whole load of the years side by side: every day of 10 and of 100 years of per-minute
// readings summarised on all cores, then the almanac of calendar days and each year's figures
// built from the summaries (LoadedReadings::LoadYears, what --years and the window's loader
// do). Timed by the wall clock.
//
// The files (3,653 and 36,525 of them, about 1.4 GB for the century) are written once, by the
// built vantrel-simlog, the first time one of these benchmarks runs, so they are in the page
// cache (warm) when they are timed, and removed at exit.

#include "loaded_readings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of `years` simulated years ending on 31 December 2025, removed at exit.
class SimulatedYears
{
public:
    explicit SimulatedYears(int years) : m_first(MakeDate(2026 - years, 1, 1))
    {
        m_folder = fs::temp_directory_path() / ("vantrel-bench-years-" + std::to_string(years) +
                                                "-" + std::to_string(::getpid()));
        const std::string command = std::string(VANTREL_BINARY_DIR "/vantrel-simlog") +
                                    " --folder '" + m_folder.string() + "' --from " +
                                    std::to_string(2026 - years) +
                                    "-01-01 --to 2025-12-31 --seed 1 >/dev/null";
        m_written = std::system(command.c_str()) == 0;
        if (!m_written)
            std::fprintf(stderr, "vantrel-bench: could not run %s\n", command.c_str());
    }
    ~SimulatedYears()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    SimulatedYears(const SimulatedYears&) = delete;
    SimulatedYears& operator=(const SimulatedYears&) = delete;

    bool written() const { return m_written; }
    std::string folder() const { return m_folder.string(); }
    Date first() const { return m_first; }

private:
    fs::path m_folder;
    Date m_first;
    bool m_written = false;
};

const SimulatedYears& Years(int years)
{
    static std::map<int, std::unique_ptr<SimulatedYears>> folders;
    std::unique_ptr<SimulatedYears>& folder = folders[years];
    if (!folder)
        folder = std::make_unique<SimulatedYears>(years);
    return *folder;
}

void BM_YearsLoad(benchmark::State& state)
{
    const SimulatedYears& years = Years(int(state.range(0)));
    if (!years.written()) {
        state.SkipWithError("no readings");
        return;
    }
    const Date last = MakeDate(2025, 12, 31);
    for (auto _ : state) {
        LoadedReadings readings;
        const LoadStatus status = readings.LoadYears(years.folder(), years.first(), last, 173);
        if (status != Loaded || !readings.m_almanac ||
            readings.m_almanac->years.size() != std::size_t(state.range(0))) {
            state.SkipWithError("the years did not load");
            return;
        }
        benchmark::DoNotOptimize(readings.m_almanac.get());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) *
                            std::int64_t((last - years.first()).count() + 1));
}
BENCHMARK(BM_YearsLoad)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
