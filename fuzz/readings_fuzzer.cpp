// Feeds arbitrary bytes to the readings reader and through both sinks: the day series and
// the bins of a two-day period.
#include "day_series.h"
#include "period_series.h"
#include "readings_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

class DayAndPeriodSink final : public ReadingSink
{
public:
    void Take(const ReadingLine& l) override
    {
        StoreMinuteSample(l.hour, l.minute, l.temperature, l.humidity, l.pressure, 173, day);
        FoldPeriodSample(1, l.hour, l.minute, l.temperature, l.humidity, l.pressure, -5000,
                         extremes, bins);
    }

    DaySeries day{};
    ReadingExtremes extremes;
    std::vector<PeriodBin> bins = std::vector<PeriodBin>(2 * kBinsPerDay);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks a small read size so lines cross chunk boundaries often.
    if (size == 0)
        return 0;
    const std::size_t chunkBytes = 1 + data[0] % 64;
    std::vector<std::uint8_t> copy(data + 1, data + size);
    std::FILE* stream = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "rb");
    if (!stream)
        return 0;
    DayAndPeriodSink sink;
    ReadReadingsStream(stream, sink, chunkBytes);
    std::fclose(stream);
    return 0;
}
