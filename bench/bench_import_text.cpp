// Decoding a year of minutes exported in CP932 (525,600 rows, about 17 MB) to UTF-8, against
// the floor of copying the same bytes: the rows of most exports are ASCII and copied as they
// are; a logger that writes a station's name in every row sends every row through the
// system's converter.

#include "import_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// 日時,気温(℃),相対湿度(％),現地気圧(hPa), then the rows; `station` (東京) starts each row.
std::string YearInCp932(bool station)
{
    std::string text = "\x93\xFA\x8E\x9E,\x8B\x43\x89\xB7(\x81\x8E),\x91\x8A\x91\xCE\x8E\xBC\x93x"
                       "(\x81\x93),\x8C\xBB\x92n\x8B\x43\x88\xB3(hPa)\r\n";
    char row[64];
    for (int day = 0; day < 365; ++day) {
        for (int minute = 0; minute < 1440; ++minute) {
            if (station)
                text += "\x93\x8C\x8B\x9E,";
            std::snprintf(row, sizeof row, "2023/%d/%d %d:%02d,%.1f,%.1f,%.1f\r\n",
                          1 + day / 31 % 12, 1 + day % 28, minute / 60, minute % 60,
                          15 + (minute % 97) / 10.0, 50.0 + day % 40, 1010 + (minute % 9) / 10.0);
            text += row;
        }
    }
    return text;
}

void BM_DecodeCp932Year(benchmark::State& state)
{
    const std::string bytes = YearInCp932(state.range(0) != 0);
    std::string out;
    for (auto _ : state) {
        DecodeToUtf8(bytes, ImportEncoding::Cp932, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeCp932Year)->Arg(0)->Arg(1)->ArgName("station")->Unit(benchmark::kMillisecond);

void BM_CopyFloor(benchmark::State& state)
{
    const std::string bytes = YearInCp932(false);
    std::string out;
    for (auto _ : state) {
        out.assign(bytes);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);

} // namespace
