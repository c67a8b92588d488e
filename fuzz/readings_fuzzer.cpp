// Feeds arbitrary bytes to the readings reader and through both sinks (the day series and
// the bins of a two-day period), and checks the short path for usual lines against the full
// grammar on every line.
#include "day_series.h"
#include "period_series.h"
#include "readings_file.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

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

    // The reader's short path for the logger's own lines must agree with the full grammar,
    // bit for bit, on every line it takes.
    copy.push_back(0); // the NUL the short path stops at
    const char* const end = reinterpret_cast<const char*>(copy.data()) + copy.size() - 1;
    for (const char* p = reinterpret_cast<const char*>(copy.data()); p < end;) {
        ReadingLine usual;
        ReadingLine full;
        const char* const cr = ParseUsualLineUntilCr(p, end, usual);
        const char* const next =
            static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
        if (cr &&
            (cr != next || !ParseReadingLine(p, cr, full) || usual.hour != full.hour ||
             usual.minute != full.minute || !SameBits(usual.temperature, full.temperature) ||
             !SameBits(usual.humidity, full.humidity) || !SameBits(usual.pressure, full.pressure)))
            std::abort();
        if (!next)
            break;
        p = next + 1;
    }
    return 0;
}
