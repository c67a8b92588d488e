// Reading speed of the data layer against a floor on the same bytes: the whole file read into
// memory with plain read() calls and a memchr scan for CR, which any reader of these files
// must at least do (read_and_scan.h).
//
// The readings are written at start-up by the built vantrel-simlog into a temporary folder,
// so the files are in the page cache (warm) when the benchmarks run. At the end the ratio
// load / floor is printed for the day, the 60-day period and the ten-year long range
// (bench_long_range.cpp).

#include "day_series.h"
#include "period_series.h"
#include "read_and_scan.h"
#include "readings_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const Date kFirstDay = MakeDate(2018, 8, 1);
const Date kLastDay = MakeDate(2018, 9, 29); // 60 days
const Date kOneDay = MakeDate(2018, 8, 10);

fs::path g_folder;

std::string DayPath(Date date)
{
    const DateParts d = SplitDate(date);
    return BuildReadingsPath(g_folder.string(), d.year, d.month, d.day);
}

struct FileFacts
{
    std::size_t bytes = 0;
    std::size_t lines = 0;
};

FileFacts Measure(Date first, Date last)
{
    FileFacts facts;
    for (Date d = first; d <= last; d += std::chrono::days{1}) {
        const std::string path = DayPath(d);
        facts.bytes += fs::file_size(path);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        for (int c; (c = std::fgetc(f)) != EOF;)
            facts.lines += c == '\r';
        std::fclose(f);
    }
    return facts;
}

void SetThroughput(benchmark::State& state, const FileFacts& facts)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(facts.bytes));
    // Seconds per line, printed with its SI prefix (for example "60ns").
    state.counters["time_per_line"] =
        benchmark::Counter(double(state.iterations()) * double(facts.lines),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DayLoad(benchmark::State& state)
{
    const FileFacts facts = Measure(kOneDay, kOneDay);
    auto day = std::make_unique<DaySeries>();
    const std::string folder = g_folder.string();
    const DateParts d = SplitDate(kOneDay);
    for (auto _ : state) {
        const LoadStatus status = LoadDaySeries(folder, d.year, d.month, d.day, 173, *day);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(day->extremes);
    }
    SetThroughput(state, facts);
}
BENCHMARK(BM_DayLoad);

void BM_DayFloor(benchmark::State& state)
{
    const FileFacts facts = Measure(kOneDay, kOneDay);
    std::vector<char> buffer(facts.bytes + 1);
    const std::string path = DayPath(kOneDay);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndScan(path, buffer));
    SetThroughput(state, facts);
}
BENCHMARK(BM_DayFloor);

void BM_PeriodLoad60(benchmark::State& state)
{
    const FileFacts facts = Measure(kFirstDay, kLastDay);
    std::vector<PeriodBin> bins;
    ReadingExtremes extremes;
    int dayCount = 0;
    const std::string folder = g_folder.string();
    for (auto _ : state) {
        const LoadStatus status =
            LoadPeriodSeries(folder, kFirstDay, kLastDay, 173, bins, extremes, dayCount);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(bins.data());
    }
    SetThroughput(state, facts);
}
BENCHMARK(BM_PeriodLoad60)->Unit(benchmark::kMillisecond);

void BM_PeriodFloor60(benchmark::State& state)
{
    const FileFacts facts = Measure(kFirstDay, kLastDay);
    std::vector<std::string> paths;
    std::size_t largest = 0;
    for (Date d = kFirstDay; d <= kLastDay; d += std::chrono::days{1}) {
        paths.push_back(DayPath(d));
        largest = std::max<std::size_t>(largest, fs::file_size(paths.back()));
    }
    std::vector<char> buffer(largest + 1);
    for (auto _ : state) {
        std::size_t crs = 0;
        for (const std::string& path : paths)
            crs += ReadAndScan(path, buffer);
        benchmark::DoNotOptimize(crs);
    }
    SetThroughput(state, facts);
}
BENCHMARK(BM_PeriodFloor60)->Unit(benchmark::kMillisecond);

// Prints as usual, and remembers each benchmark's CPU time per iteration (the median when
// repetitions are asked for) to print load / floor at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if ((median || single) && run.iterations > 0) {
                m_cpuSeconds[run.run_name.function_name] =
                    run.cpu_accumulated_time / double(run.iterations);
                m_realSeconds[run.run_name.function_name] =
                    run.real_accumulated_time / double(run.iterations);
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The long range runs on all cores: its time is the wall-clock time, against the
        // floor's on one thread.
        struct Pair
        {
            const char* load;
            const char* floor;
            bool realTime;
        };
        for (const Pair& p : {Pair{"BM_DayLoad", "BM_DayFloor", false},
                              Pair{"BM_PeriodLoad60", "BM_PeriodFloor60", false},
                              Pair{"BM_LongRange10Years", "BM_LongRangeFloor10Years", true}}) {
            auto& seconds = p.realTime ? m_realSeconds : m_cpuSeconds;
            if (seconds.count(p.load) && seconds.count(p.floor))
                std::printf("ratio %s / %s (%s time) = %.2f\n", p.load, p.floor,
                            p.realTime ? "real" : "CPU", seconds[p.load] / seconds[p.floor]);
        }
    }

private:
    std::map<std::string, double> m_cpuSeconds;
    std::map<std::string, double> m_realSeconds;
};

bool WriteReadings()
{
    g_folder = fs::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()));
    const std::string command = std::string(VANTREL_BINARY_DIR "/vantrel-simlog") + " --folder '" +
                                g_folder.string() + "' --from 2018-08-01" +
                                " --to 2018-09-29 --seed 1";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "vantrel-bench: could not run %s\n", command.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!WriteReadings())
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
    return 0;
}
