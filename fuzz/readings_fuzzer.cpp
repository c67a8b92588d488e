// Feeds arbitrary bytes to the readings reader and through both sinks (the day series and
// the bins of a two-day period), and checks the short path for usual lines against the full
// grammar on every line.
#include "day_series.h"
#include "hand_built_readings.h"
#include "line_shape.h"
#include "period_series.h"
#include "readings_file.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class DayAndPeriodSink final
{
public:
    void Take(const ReadingLine& l)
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
    ReadReadingsStreamWith(stream, sink, chunkBytes);
    std::fclose(stream);

    // The reader's short paths for the logger's own lines (the layout of the last line, then
    // the usual form) must agree with the full grammar, bit for bit, on every line they take.
    const std::size_t bytes = copy.size();
    copy.resize(bytes + LineShape::kReadBytes, 0); // the NUL the short paths stop at, and room
    const char* const end = reinterpret_cast<const char*>(copy.data()) + bytes;
    LineShape shape;
    for (const char* p = reinterpret_cast<const char*>(copy.data()); p < end;) {
        ReadingLine fast;
        const char* cr = shape.Parse(p, fast);
        if (!cr && (cr = ParseUsualLineUntilCr(p, end, fast)))
            shape.Learn(p, cr);
        const char* const next =
            static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
        ReadingLine full;
        if (cr &&
            (cr != next || !ParseReadingLine(p, cr, full) || fast.hour != full.hour ||
             fast.minute != full.minute || !SameBits(fast.temperature, full.temperature) ||
             !SameBits(fast.humidity, full.humidity) || !SameBits(fast.pressure, full.pressure)))
            std::abort();
        if (!next)
            break;
        p = next + 1;
    }
    return 0;
}
