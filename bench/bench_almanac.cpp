// The almanac of calendar days and each year's figures, built from 10 and 100 years of daily
// summaries made up in memory: what the years side by side do after the long
// range's load (bench_long_range.cpp times that load).

#include "almanac.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

const Date kFirst = MakeDate(1926, 1, 1);

// Days of a station over the seasons, every tenth without readings.
std::vector<DaySummary> Summaries(int years)
{
    const int dayCount = int((MakeDate(1926 + years, 1, 1) - kFirst).count());
    std::mt19937 random(1);
    std::vector<DaySummary> days(static_cast<std::size_t>(dayCount));
    for (int i = 0; i < dayCount; ++i) {
        if (random() % 10 == 0)
            continue;
        const float season = float(-std::cos(2 * std::numbers::pi * (i % 365) / 365));
        const float mean = 12 + 15 * season + float(random() % 80) / 10 - 4;
        DaySummary& d = days[std::size_t(i)];
        d.minutes = 1440;
        d.temperature = {mean - 5, mean + 5, mean};
        d.humidity = {40, 90, 65};
        d.pressure = {995, 1005, 1000};
        d.seaLevelPressure = {1015, 1025, 1020};
    }
    return days;
}

void BM_Almanac(benchmark::State& state)
{
    const std::vector<DaySummary> days = Summaries(int(state.range(0)));
    for (auto _ : state) {
        const Almanac almanac = BuildAlmanac(kFirst, days);
        benchmark::DoNotOptimize(almanac.years.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(days.size()));
}
BENCHMARK(BM_Almanac)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
