#include "minute_joins.h"

#include "band_painter.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasReading(std::span<const std::uint8_t> present, int minute)
{
    return present[std::size_t(minute)] == 1;
}

int ClampDistance(int distance)
{
    return std::clamp(distance, kMinJoinMinutes, kMaxJoinMinutes);
}

int MinuteCount(std::span<const std::uint8_t> present)
{
    // More minutes than an int holds is no day; drawing stops far short of that anyway.
    return int(std::min<std::size_t>(present.size(), std::size_t(kPixelLimit)));
}

// The last reading before `minute` that a reading after it could still be joined to.
int ReadingBefore(std::span<const std::uint8_t> present, int minute, int distance)
{
    for (int m = minute - 1; m >= 0 && m >= minute - distance; --m) {
        if (HasReading(present, m))
            return m;
    }
    return -1;
}

// How much longer than the usual spacing a spacing may be and still be joined: a tenth,
// rounded up, so that 9, 10 and 11 minutes all join. A minute is the logger's own step, so a
// per-minute logger gets no tolerance and its one missing minute stays a gap.
int JoinTolerance(int usualSpacing)
{
    return usualSpacing <= 1 ? 0 : (usualSpacing + 9) / 10;
}

} // namespace

std::vector<JoinedRun> PlanMinuteJoins(std::span<const std::uint8_t> present, int firstMinute,
                                       int distance)
{
    const int count = MinuteCount(present);
    const int first = std::clamp(firstMinute, 0, count);
    const int d = ClampDistance(distance);
    const int before = ReadingBefore(present, first, d);

    std::vector<JoinedRun> runs;
    for (int m = first; m < count; ++m) {
        if (!HasReading(present, m))
            continue;
        if (!runs.empty() && m - runs.back().last <= d) {
            runs.back().last = m;
            continue;
        }
        JoinedRun run{m, m};
        // A reading on the first minute shown needs no segment from the margin.
        if (runs.empty() && before >= 0 && m > first && m - before <= d)
            run.enteringFrom = before;
        runs.push_back(run);
    }
    for (JoinedRun& run : runs)
        run.closingStroke = run.last < count - 1;
    return runs;
}

int AutoJoinDistance(std::span<const std::uint8_t> present)
{
    const int count = MinuteCount(present);
    // exactly[s]: how many spacings are s minutes; below[s]: how many are shorter.
    std::vector<int> exactly(std::size_t(std::max(count, 1)), 0);
    int previous = -1;
    for (int m = 0; m < count; ++m) {
        if (!HasReading(present, m))
            continue;
        if (previous >= 0)
            ++exactly[std::size_t(m - previous)];
        previous = m;
    }
    std::vector<int> below(exactly.size() + 1, 0);
    for (std::size_t s = 0; s < exactly.size(); ++s)
        below[s + 1] = below[s] + exactly[s];
    const int longest = int(exactly.size()) - 1;

    int usual = 0;
    int usualNear = 0;
    for (int s = 1; s <= longest; ++s) {
        // Spacings within a tenth of s, rounded down, count as s: 9 to 11 as 10.
        const int near =
            below[std::size_t(std::min(s + s / 10, longest) + 1)] - below[std::size_t(s - s / 10)];
        // On a tie the spacing that more readings have exactly, then the shorter one.
        if (near > usualNear || (near == usualNear && near > 0 &&
                                 exactly[std::size_t(s)] > exactly[std::size_t(usual)])) {
            usual = s;
            usualNear = near;
        }
    }
    if (usualNear == 0)
        return kMinJoinMinutes;
    return ClampDistance(usual + JoinTolerance(usual));
}

int JoinDistanceFor(int setting, std::span<const std::uint8_t> present)
{
    return setting == kAutoJoinMinutes ? AutoJoinDistance(present) : ClampDistance(setting);
}

int StationJoinDistance(int setting, std::span<const std::uint8_t> present)
{
    return std::max(JoinDistanceFor(setting, present), AutoJoinDistance(present));
}

std::optional<int> NearestReading(std::span<const std::uint8_t> present, int minute, int distance)
{
    const int count = MinuteCount(present);
    if (minute < 0 || minute >= count)
        return std::nullopt;
    if (HasReading(present, minute))
        return minute;
    const int d = ClampDistance(distance);
    const int before = ReadingBefore(present, minute, d);
    if (before < 0)
        return std::nullopt;
    for (int after = minute + 1; after < count && after - before <= d; ++after) {
        if (HasReading(present, after))
            return minute - before <= after - minute ? before : after;
    }
    return std::nullopt;
}

std::optional<int> ReadingWithin(std::span<const std::uint8_t> present, int minute, int distance)
{
    const int count = MinuteCount(present);
    if (minute < 0 || minute >= count)
        return std::nullopt;
    const int d = ClampDistance(distance);
    for (int away = 0; away < d; ++away) {
        if (minute - away >= 0 && HasReading(present, minute - away))
            return minute - away;
        if (minute + away < count && HasReading(present, minute + away))
            return minute + away;
    }
    return std::nullopt;
}

void DrawJoinedMinuteCurve(Canvas& dc, const BandAxis& axis, std::span<const float> series,
                           std::span<const std::uint8_t> present, int firstMinute, int joinDistance,
                           RunCalls calls)
{
    const std::span<const std::uint8_t> shown =
        present.first(std::min(present.size(), series.size()));
    const int first = std::clamp(firstMinute, 0, MinuteCount(shown));
    const int shift = kPlotLeft - first;
    const auto yOf = [&](int m) { return ValueToY(axis, series[std::size_t(m)]); };

    for (const JoinedRun& run : PlanMinuteJoins(shown, first, joinDistance)) {
        // A run is one polyline through its readings, the minutes between them passed over.
        std::vector<QPoint> points;
        if (run.enteringFrom >= 0) {
            // The segment from the reading left of the plot, cut where it meets the plot's
            // left edge.
            const double before = yOf(run.enteringFrom);
            const double fraction =
                double(first - run.enteringFrom) / double(run.first - run.enteringFrom);
            points.emplace_back(kPlotLeft,
                                int(std::lround(before + (yOf(run.first) - before) * fraction)));
        }
        for (int m = run.first; m <= run.last; ++m) {
            if (HasReading(shown, m))
                points.emplace_back(shift + m, yOf(m));
        }
        DrawRuns(
            dc, 0, int(points.size()),
            [&](int i) { return std::optional<QPoint>(points[std::size_t(i)]); },
            run.closingStroke ? LastRun::Closed : LastRun::Open, calls);
    }
}
