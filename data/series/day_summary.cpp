#include "day_summary.h"

#include "reading_extremes.h"
#include "readings_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

float MeanAsFloat(double sum, int count)
{
    const double mean = sum / double(count);
    // Rounding in the sum can take a mean of values near the largest float a hair past it,
    // where the conversion would be undefined; an infinite or NaN mean converts as it is.
    if (std::isfinite(mean))
        return static_cast<float>(std::clamp(mean, -double(FLT_MAX), double(FLT_MAX)));
    return static_cast<float>(mean);
}

DaySummariser::DaySummariser(int altitude) : m_reduce(float(altitude)) {}

void DaySummariser::Begin()
{
    // The extremes start beyond every number, so the first line of the day sets them; a
    // sea-level value that is no finite number never does (see End).
    m_max.fill(-kInfinity);
    m_min.fill(kInfinity);
    m_present.fill(0);
    // Minutes without readings hold +0, which leaves the sums of End unchanged.
    m_last.fill(MinuteValues{});
    m_inOrder = true;
    m_lastMinute = -1;
    m_lines = 0;
    m_rejected = {};
    m_counts.fill(0);
    m_sums.fill(0);
}

void DaySummariser::TakeAll(std::span<const ReadingLine> lines)
{
    // The sea-level values of a block of lines come first, in a loop of their own: the
    // reduction may call out to work out a factor, and across such a call the extremes of
    // the second loop could not stay in registers.
    constexpr std::size_t kBlock = 128;
    float seaLevel[kBlock];
    std::array<float, 4> max = m_max;
    std::array<float, 4> min = m_min;
    std::array<double, 4> sums = m_sums;
    bool inOrder = m_inOrder;
    int lastMinute = m_lastMinute;
    std::array<int, 4> counts = m_counts;
    for (std::size_t start = 0; start < lines.size(); start += kBlock) {
        const std::span<const ReadingLine> block =
            lines.subspan(start, std::min(kBlock, lines.size() - start));
        for (std::size_t j = 0; j < block.size(); ++j) {
            // A temperature below absolute zero reduces to NaN, a huge pressure to an
            // infinity: neither is a sea-level value, and NaN keeps it out of the extremes.
            const float s = m_reduce(block[j].pressure, block[j].temperature);
            seaLevel[j] = std::isfinite(s) ? s : kNaN;
        }
        for (std::size_t j = 0; j < block.size(); ++j) {
            const ReadingLine& l = block[j];
            const MinuteValues values{l.temperature, l.humidity, l.pressure, seaLevel[j]};
            // A parsed line's hour and minute lie within 0..23 and 0..59.
            const int minute = l.hour * 60 + l.minute;
            inOrder &= minute > lastMinute;
            lastMinute = minute;
            m_present[std::size_t(minute)] = 1;
            m_last[std::size_t(minute)] = values;
            for (std::size_t q = 0; q < values.size(); ++q) {
                max[q] = Raised(values[q], max[q]);
                min[q] = Lowered(values[q], min[q]);
            }
            // A reading left out of the line is NaN, as is a sea-level value that is no
            // finite number: neither counts in the mean.
            for (std::size_t q = 0; q < values.size(); ++q) {
                const bool value = !std::isnan(values[q]);
                sums[q] += value ? double(values[q]) : 0.0;
                counts[q] += value;
            }
        }
    }
    m_max = max;
    m_min = min;
    m_sums = sums;
    m_inOrder = inOrder;
    m_lastMinute = lastMinute;
    m_counts = counts;
    m_lines += int(lines.size());
}

DaySummary DaySummariser::End() const
{
    DaySummary summary;
    summary.rejected = m_rejected;
    int minutes = m_lines;
    std::array<int, 4> counts = m_counts;
    std::array<double, 4> sums = m_sums;
    if (!m_inOrder) {
        // A minute came twice or out of order: the sums again, over the last line of each
        // minute in minute order.
        minutes = 0;
        counts.fill(0);
        sums.fill(0);
        for (std::size_t i = 0; i < kMinutes; ++i) {
            minutes += m_present[i];
            for (std::size_t q = 0; q < sums.size(); ++q) {
                const float v = m_last[i][q];
                const bool value = m_present[i] && !std::isnan(v);
                sums[q] += value ? double(v) : 0.0;
                counts[q] += value;
            }
        }
    }
    summary.minutes = minutes;
    if (minutes == 0)
        return summary;
    QuantitySummary* const quantities[] = {&summary.temperature, &summary.humidity,
                                           &summary.pressure, &summary.seaLevelPressure};
    for (std::size_t q = 0; q < sums.size(); ++q) {
        QuantitySummary& out = *quantities[q];
        const int count = counts[q];
        // Extremes that never moved (no line had the quantity, or no sea-level value was a
        // finite number), or no minute whose last line has one: the day has no value, so that
        // minimum, maximum and mean are there together or not at all.
        if (m_min[q] > m_max[q] || count == 0)
            continue;
        out.min = m_min[q];
        out.max = m_max[q];
        out.mean = MeanAsFloat(sums[q], count);
        out.minutes = count;
    }
    return summary;
}

LoadStatus DaySummariser::Summarise(const std::string& path, DaySummary& summary,
                                    const std::atomic<bool>* stop)
{
    Begin();
    m_readToTheEnd = false;
    ReadingsFileHandle file(path);
    if (!file.IsOpen()) {
        summary = End();
        return NoFile;
    }
    // An end of file as soon as a stop is asked for: a file that keeps growing, or one of
    // gigabytes, then ends the read within one chunk. The reading procedure takes a failed
    // read as the end of the file; that it failed is kept here.
    bool cutShort = false;
    auto read = [&file, &cutShort, stop](char* into, std::size_t bytes) -> std::ptrdiff_t {
        if (stop && stop->load(std::memory_order_relaxed)) {
            cutShort = true;
            return 0;
        }
        const std::ptrdiff_t count = file.Read(into, bytes);
        cutShort |= count < 0;
        return count;
    };
    const LoadStatus status = readings_detail::ReadReadings(read, *this, kReadChunkBytes);
    summary = End();
    m_readToTheEnd = status != NoFile && !cutShort;
    return status;
}

LoadStatus LoadDaySummary(const std::string& folder, Date date, int altitude, DaySummary& summary)
{
    const DateParts d = SplitDate(date);
    DaySummariser summariser(altitude);
    return summariser.Summarise(BuildReadingsPath(folder, d.year, d.month, d.day), summary);
}
