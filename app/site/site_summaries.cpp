/*
 * Keeps daily summaries in a small binary file and reuses them for the readings files that have
 * not changed. KeptSummaries::Read turns the file back into a map by day, LoadSpanSummaries takes
 * from it what still holds and reads the rest, and ToBytes writes the set to keep for the next
 * run. Reading and writing must agree on the order and width of every field, so both go through
 * the same lists of values and minutes.
 */
#include "site_summaries.h"

#include "period_series.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Raised whenever a day's summary or this file's layout changes, so that summaries an earlier
// build kept are read again.
constexpr int kSummariesFormat = 3;

QByteArray Header()
{
    return QByteArrayLiteral("vantrel summaries ") + QByteArray::number(kSummariesFormat) + ' ' +
           QByteArrayLiteral(VANTREL_VERSION) + '\n';
}

// A day: its date, its file's stamp, its minutes, twelve values and the minutes of each of the
// four means, each little-endian; the values as their bits, so that a NaN or -0 reads back as
// it was.
constexpr int kValues = 12;
// 4 + 24 + 4 + 48 + 16 = 96 bytes a day. Read checks the file's length against this, so it has to
// change together with the fields ToBytes writes.
constexpr qsizetype kDayBytes = 4 + 3 * 8 + 4 + kValues * 4 + 4 * 4;

// As a template it gives writable pointers for Read and const ones for ToBytes. They point into
// `s` and hold only as long as it lives.
template <typename Summary> auto MinutesOf(Summary& s)
{
    return std::array{&s.temperature.minutes, &s.humidity.minutes, &s.pressure.minutes,
                      &s.seaLevelPressure.minutes};
}

// The twelve values of a summary in the file's order.
template <typename Summary> auto ValuesOf(Summary& s)
{
    return std::array{&s.temperature.min,      &s.temperature.max,      &s.temperature.mean,
                      &s.humidity.min,         &s.humidity.max,         &s.humidity.mean,
                      &s.pressure.min,         &s.pressure.max,         &s.pressure.mean,
                      &s.seaLevelPressure.min, &s.seaLevelPressure.max, &s.seaLevelPressure.mean};
}
// Ties the list above to the size of a day, so a value added to one alone does not compile.
static_assert(std::tuple_size_v<decltype(ValuesOf(std::declval<DaySummary&>()))> == kValues);

template <typename T> void Put(QByteArray& bytes, T value)
{
    char little[sizeof(T)];
    qToLittleEndian(value, little);
    bytes.append(little, sizeof(T));
}

// Moves `at` past the value it read. It does not know where the bytes end, so the caller checks
// the length first.
template <typename T> T Take(const char*& at)
{
    const T value = qFromLittleEndian<T>(at);
    at += sizeof(T);
    return value;
}

} // namespace

// Any failure gives an empty set, with which LoadSpanSummaries simply reads every file of the span
// again.
KeptSummaries KeptSummaries::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const QByteArray header = Header();
    constexpr qsizetype kCounts = 4 + 4;
    if (!bytes.startsWith(header) || bytes.size() < header.size() + kCounts)
        return {};
    const char* at = bytes.constData() + header.size();
    KeptSummaries kept;
    kept.altitude = Take<std::int32_t>(at);
    const std::uint32_t count = Take<std::uint32_t>(at);
    // The length must match exactly: 365 days need 35040 bytes after the two counts. The loop
    // below relies on this to stay within the bytes.
    if (bytes.size() - header.size() - kCounts != qsizetype(count) * kDayBytes)
        return {}; // cut short, or not written by this program
    for (std::uint32_t i = 0; i < count; ++i) {
        // The day is kept as its count since 1970-01-01, negative for earlier days.
        const Date day{std::chrono::days{Take<std::int32_t>(at)}};
        KeptSummary& k = kept.days[day];
        k.stamp.bytes = Take<std::int64_t>(at);
        k.stamp.modifiedSeconds = Take<std::int64_t>(at);
        k.stamp.modifiedNanoseconds = Take<std::int64_t>(at);
        k.summary.minutes = Take<std::int32_t>(at);
        for (float* value : ValuesOf(k.summary))
            *value = std::bit_cast<float>(Take<std::uint32_t>(at));
        for (int* minutes : MinutesOf(k.summary))
            *minutes = Take<std::int32_t>(at);
    }
    return kept;
}

// The map is walked by ascending day, so the same summaries give the same bytes.
QByteArray KeptSummaries::ToBytes() const
{
    QByteArray bytes = Header();
    bytes.reserve(bytes.size() + 8 + qsizetype(days.size()) * kDayBytes);
    Put<std::int32_t>(bytes, altitude);
    Put<std::uint32_t>(bytes, std::uint32_t(days.size()));
    for (const auto& [day, k] : days) {
        // A readings file's day lies within the years 0 to 9999.
        Put<std::int32_t>(bytes, std::int32_t(day.time_since_epoch().count()));
        Put<std::int64_t>(bytes, k.stamp.bytes);
        Put<std::int64_t>(bytes, k.stamp.modifiedSeconds);
        Put<std::int64_t>(bytes, k.stamp.modifiedNanoseconds);
        Put<std::int32_t>(bytes, k.summary.minutes);
        for (const float* value : ValuesOf(k.summary))
            Put<std::uint32_t>(bytes, std::bit_cast<std::uint32_t>(*value));
        for (const int* minutes : MinutesOf(k.summary))
            Put<std::int32_t>(bytes, *minutes);
    }
    return bytes;
}

LongRange LoadSpanSummaries(const std::string& folder, DayRange span, int altitude,
                            const ReadingsStamps& files, const KeptSummaries& kept,
                            KeptSummaries& keep, std::vector<Date>& unread)
{
    LongRange range;
    range.first = span.first;
    range.dayCount = PeriodDayCount(span.first, span.last);
    // A span whose end lies before its start may count below zero, which as a size would be
    // enormous.
    range.days.assign(std::size_t(std::max(range.dayCount, 0)), DaySummary{});
    const ReadingsStamps within = StampsWithin(files, span.first, span.last);
    // One altitude holds for the whole kept set, so a change of altitude makes every file be read
    // again.
    const bool sameAltitude = kept.altitude == altitude;
    std::vector<int> toRead;
    for (const auto& [day, stamp] : within) {
        const int d = int((day - span.first).count());
        const auto k = kept.days.find(day);
        if (sameAltitude && k != kept.days.end() && k->second.stamp == stamp)
            range.days[std::size_t(d)] = k->second.summary;
        else
            toRead.push_back(d);
    }
    unread.clear();
    // SummariseDays works in offsets from the span's first day, which are turned back into dates
    // here: offset 9 of a span from 2018-08-01 is 2018-08-10. The binary search below needs these
    // dates ascending.
    for (const int d : SummariseDays(folder, span.first, altitude, toRead, range.days))
        unread.push_back(span.first + std::chrono::days{d});
    keep.altitude = altitude;
    // The set is built anew from the files listed now, so days whose file is gone or outside the
    // span drop out.
    keep.days.clear();
    for (const auto& [day, stamp] : within) {
        if (!std::binary_search(unread.begin(), unread.end(), day))
            keep.days[day] = KeptSummary{stamp, range.days[std::size_t((day - span.first).count())]};
    }
    return range;
}
