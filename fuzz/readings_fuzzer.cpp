// Feeds arbitrary bytes to the readings reader and through its sinks (the day series, the
// bins of a two-day period and the day summary), checks the day summary against a plain fold
// of the same lines, and the short path for usual lines against the full grammar on every
// line. One input in four has a field emptied in every line, as loggers without a sensor
// write them.
#include "day_series.h"
#include "day_summary.h"
#include "hand_built_readings.h"
#include "line_shape.h"
#include "period_series.h"
#include "readings_file.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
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
        lines.push_back(l);
    }

    DaySeries day{};
    ReadingExtremes extremes;
    std::vector<PeriodBin> bins = std::vector<PeriodBin>(2 * kBinsPerDay);
    std::vector<ReadingLine> lines;
};

bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

constexpr int kSummaryAltitude = 173;

// The day summary of `lines` the plain way: extremes over every line that gives a finite
// number, the last line of each minute, sums in minute order over the finite ones.
DaySummary PlainSummary(const std::vector<ReadingLine>& lines)
{
    std::array<std::array<float, 4>, 1440> last{};
    std::array<bool, 1440> present{};
    std::array<float, 4> low{}, high{};
    std::array<bool, 4> found{};
    for (const ReadingLine& l : lines) {
        const std::array<float, 4> v{
            l.temperature, l.humidity, l.pressure,
            ReduceToSeaLevel(l.pressure, l.temperature, float(kSummaryAltitude))};
        const auto i = std::size_t(l.hour * 60 + l.minute);
        last[i] = v;
        present[i] = true;
        for (std::size_t q = 0; q < 4; ++q) {
            if (!std::isfinite(v[q]))
                continue;
            if (!found[q] || v[q] > high[q])
                high[q] = v[q];
            if (!found[q] || v[q] < low[q])
                low[q] = v[q];
            found[q] = true;
        }
    }
    DaySummary out;
    std::array<double, 4> sums{};
    std::array<int, 4> counts{};
    for (std::size_t i = 0; i < 1440; ++i) {
        if (!present[i])
            continue;
        ++out.minutes;
        for (std::size_t q = 0; q < 4; ++q) {
            if (std::isfinite(last[i][q])) {
                sums[q] += last[i][q];
                ++counts[q];
            }
        }
    }
    QuantitySummary* const quantities[] = {&out.temperature, &out.humidity, &out.pressure,
                                           &out.seaLevelPressure};
    for (std::size_t q = 0; q < 4; ++q) {
        if (counts[q] > 0 && found[q])
            *quantities[q] = {low[q], high[q], MeanAsFloat(sums[q], counts[q])};
    }
    return out;
}

bool SameQuantity(const QuantitySummary& a, const QuantitySummary& b)
{
    return SameBits(a.min, b.min) && SameBits(a.max, b.max) && SameBits(a.mean, b.mean);
}

bool SameSummary(const DaySummary& a, const DaySummary& b)
{
    return a.minutes == b.minutes && SameQuantity(a.temperature, b.temperature) &&
           SameQuantity(a.humidity, b.humidity) && SameQuantity(a.pressure, b.pressure) &&
           SameQuantity(a.seaLevelPressure, b.seaLevelPressure);
}

// Empties the field after the `field`-th comma (1 temperature, 2 humidity, 3 pressure) of
// every line, as a logger without that sensor writes it.
void EmptyField(std::vector<std::uint8_t>& bytes, int field)
{
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size());
    int commas = 0;
    for (const std::uint8_t b : bytes) {
        if (b == '\r' || b == '\n')
            commas = 0;
        else if (b == ',')
            ++commas;
        else if (commas == field)
            continue;
        out.push_back(b);
    }
    bytes = std::move(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks a small read size so lines cross chunk boundaries often, and with
    // its top bits a field to leave empty in every line.
    if (size == 0)
        return 0;
    const std::size_t chunkBytes = 1 + data[0] % 64;
    std::vector<std::uint8_t> copy(data + 1, data + size);
    if (const int field = data[0] >> 6; field > 0)
        EmptyField(copy, field);
    std::FILE* stream = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "rb");
    if (!stream)
        return 0;
    DayAndPeriodSink sink;
    ReadReadingsStreamWith(stream, sink, chunkBytes);
    std::fclose(stream);

    // The day summary reads the same bytes, and keeps nothing from the day before.
    DaySummariser summariser(kSummaryAltitude);
    summariser.Begin();
    summariser.TakeAll(std::span<const ReadingLine>(sink.lines).first(sink.lines.size() / 2));
    summariser.Begin();
    if (std::FILE* again = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "rb")) {
        ReadReadingsStreamWith(again, summariser, chunkBytes);
        std::fclose(again);
        if (!SameSummary(summariser.End(), PlainSummary(sink.lines)))
            std::abort();
    }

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
