// Ten years of per-minute readings (3,653 files) summarised day by day on all cores, against
// the floor of reading and scanning the same files on one thread. Both are timed by the wall
// clock; the ratio is printed at the end with the others (bench_data.cpp).
//
// The files are written once, by the built vantrel-simlog, the first time one of these
// benchmarks runs, so they are in the page cache (warm) when they are timed.

#include "long_range.h"
#include "read_and_scan.h"
#include "readings_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const Date kFirst = MakeDate(2016, 1, 1);
const Date kLast = MakeDate(2025, 12, 31); // 3,653 days

// The folder of the ten years, removed at exit.
class TenYears
{
public:
    TenYears()
    {
        m_folder = fs::temp_directory_path() / ("vantrel-bench-long-" + std::to_string(::getpid()));
        const std::string command = std::string(VANTREL_BINARY_DIR "/vantrel-simlog") +
                                    " --folder '" + m_folder.string() +
                                    "' --from 2016-01-01 --to 2025-12-31 --seed 1";
        m_written = std::system(command.c_str()) == 0;
        if (!m_written)
            std::fprintf(stderr, "vantrel-bench: could not run %s\n", command.c_str());
        for (Date d = kFirst; d <= kLast; d += std::chrono::days{1}) {
            const DateParts p = SplitDate(d);
            m_paths.push_back(BuildReadingsPath(m_folder.string(), p.year, p.month, p.day));
            std::error_code error;
            const std::uintmax_t size = fs::file_size(m_paths.back(), error);
            if (!error) {
                m_bytes += std::int64_t(size);
                m_largest = std::max<std::size_t>(m_largest, size);
            }
        }
    }
    ~TenYears()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    TenYears(const TenYears&) = delete;
    TenYears& operator=(const TenYears&) = delete;

    bool written() const { return m_written; }
    std::string folder() const { return m_folder.string(); }
    const std::vector<std::string>& paths() const { return m_paths; }
    std::int64_t bytes() const { return m_bytes; }
    std::size_t largest() const { return m_largest; }

private:
    fs::path m_folder;
    bool m_written = false;
    std::vector<std::string> m_paths;
    std::int64_t m_bytes = 0;
    std::size_t m_largest = 0;
};

const TenYears& Files()
{
    static const TenYears files;
    return files;
}

void BM_LongRange10Years(benchmark::State& state)
{
    const TenYears& files = Files();
    if (!files.written()) {
        state.SkipWithError("no readings");
        return;
    }
    LongRange range;
    for (auto _ : state) {
        const LongRangeStatus status = LoadLongRange(files.folder(), kFirst, kLast, 173, range);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(range.days.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * files.bytes());
}
BENCHMARK(BM_LongRange10Years)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same summaries on this thread alone: what the all-core load divides among the cores.
void BM_LongRangeOneThread10Years(benchmark::State& state)
{
    const TenYears& files = Files();
    if (!files.written()) {
        state.SkipWithError("no readings");
        return;
    }
    const auto summariser = std::make_unique<DaySummariser>(173);
    std::vector<DaySummary> days(files.paths().size());
    for (auto _ : state) {
        for (std::size_t d = 0; d < days.size(); ++d)
            summariser->Summarise(files.paths()[d], days[d]);
        benchmark::DoNotOptimize(days.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * files.bytes());
}
BENCHMARK(BM_LongRangeOneThread10Years)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LongRangeFloor10Years(benchmark::State& state)
{
    const TenYears& files = Files();
    if (!files.written()) {
        state.SkipWithError("no readings");
        return;
    }
    std::vector<char> buffer(files.largest() + 1);
    for (auto _ : state) {
        std::size_t crs = 0;
        for (const std::string& path : files.paths())
            crs += ReadAndScan(path, buffer);
        benchmark::DoNotOptimize(crs);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * files.bytes());
}
BENCHMARK(BM_LongRangeFloor10Years)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
