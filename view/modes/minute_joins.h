#pragma once

#include "band_layout.h"
#include "band_painter.h"
#include "canvas.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Joining the readings of a day across short gaps, for loggers that write every few
// minutes: two consecutive readings at most the join distance apart are joined by a straight
// segment; a longer gap stays a gap, and a reading with no partner within the distance is a
// lone dot. A distance of 1 is the day curve of a logger that writes every minute.
//
// The day's minutes are indexed as in DaySeries; a minute has a reading where its present
// flag is 1. The functions read no further than the span they are given.

inline constexpr int kMinJoinMinutes = 1;
inline constexpr int kMaxJoinMinutes = 180;
// The setting that asks for the day's own spacing instead of a fixed distance.
inline constexpr int kAutoJoinMinutes = 0;

// A chain of readings, each at most the join distance after the one before; every reading in
// first..last is joined to the next. first == last is a lone dot, unless the run enters
// from the left.
struct JoinedRun
{
    int first = 0;
    int last = 0;
    // The reading before the first minute shown that `first` is joined to, or -1: the
    // segment between them enters at the left edge of the plot.
    int enteringFrom = -1;
    // Whether the run ends with a short stroke so that its last point shows. A run that
    // reaches the end of the day gets none, like the minute curve.
    bool closingStroke = false;
    friend bool operator==(const JoinedRun&, const JoinedRun&) = default;
};

// The runs to draw from `firstMinute` on, in order of time; `distance` is clamped to 1..180.
std::vector<JoinedRun> PlanMinuteJoins(std::span<const std::uint8_t> present, int firstMinute,
                                       int distance);

// The distance 自動 stands for on this day: the day's usual spacing between consecutive
// readings and a tenth more, rounded up (10 minutes join up to 11, 60 up to 66), at most 180.
// The usual spacing is the one most spacings lie within a tenth of, rounded down, so that a
// logger whose spacing jitters between 9, 10 and 11 minutes counts as ten-minute; on a tie,
// the one most spacings are exactly, then the shorter, so that an outage as long as the
// logger's interval stays a gap. A per-minute logger gets 1, and a day with fewer than two
// readings gives 1.
int AutoJoinDistance(std::span<const std::uint8_t> present);

// The distance a setting stands for on this day: the day's own spacing for 自動 (0), the
// setting itself otherwise, clamped to 1..180.
int JoinDistanceFor(int setting, std::span<const std::uint8_t> present);

// The distance another station's readings are joined at. The setting is the main folder's
// logger's: a per-minute logger's setting of 1 would leave a station that writes every five
// minutes as faint dots, so each station joins at least at its own spacing (自動), and
// farther where the setting asks for that.
int StationJoinDistance(int setting, std::span<const std::uint8_t> present);

// The reading the readout names for `minute`: the minute itself when it has one; between two
// readings joined at `distance` (clamped to 1..180), the nearer one, the earlier on a tie;
// otherwise none.
std::optional<int> NearestReading(std::span<const std::uint8_t> present, int minute, int distance);

// Another station's reading for the readout at `minute`: the nearest one less than
// `distance` (clamped to 1..180) minutes away, the earlier on a tie, so that a station that
// writes every five minutes has a reading under every minute between its readings and after
// its last one, as far as its spacing; at 1, the minute's own reading.
std::optional<int> ReadingWithin(std::span<const std::uint8_t> present, int minute, int distance);

// Draws `series` like the minute curve, one pixel per minute from `firstMinute` at x = 60,
// joining readings up to `joinDistance` minutes apart, with the selected pen, each run handed to
// the canvas as `calls` says.
void DrawJoinedMinuteCurve(Canvas& dc, const BandAxis& axis, std::span<const float> series,
                           std::span<const std::uint8_t> present, int firstMinute, int joinDistance,
                           RunCalls calls = RunCalls::Segments);
