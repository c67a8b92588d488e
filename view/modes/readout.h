#pragma once

#include "almanac.h"
#include "calendar.h"
#include "canvas.h"
#include "day_history.h"
#include "day_series.h"
#include "day_summary.h"
#include "period_series.h"

#include <QStringList>

#include <optional>
#include <span>

// The readout under the pointer: a hairline across the three bands and a box with the
// readings of the minute (one day shown) or the five-minute bin (a period) under it. Which
// minute or bin that is and what the box says are plain functions here; the view only
// keeps the pointer and draws the overlay after the picture, so exported pictures never
// carry it.

// Magnus formula over water with Sonntag's (1990) constants, as the WMO guide gives them:
// a = 17.62, b = 243.12 °C. Good to about 0.1 °C from -45 °C to 60 °C.
inline constexpr double kMagnusA = 17.62;
inline constexpr double kMagnusB = 243.12;

// The dew point in °C of air at `temperature` °C and `humidity` % relative humidity; none
// when the humidity is not above 0 % (no water, no dew point) or a value is not finite.
std::optional<double> DewPoint(double temperature, double humidity);

// Whether client (x, y) lies over the plot area of the bands: right of the label margin,
// inside the client width, above the time-axis strip.
bool OverPlot(int x, int y, int clientWidth, int clientHeight);

// The minute of the day under client x with the first hour shown `scrollPos`; none left of
// the plot area (x <= 60) and past the end of the day.
std::optional<int> MinuteUnderX(int x, int scrollPos);

// The bin of the loaded period (index into its bins, day-major) under client x with the
// first day shown `scrollPos`; none left of the plot area and past the last loaded bin.
std::optional<int> BinUnderX(int x, int scrollPos, int binCount);

// "09:05": the readout's time of a minute of the day.
QString ClockText(int minuteOfDay);

// The box's lines for minute `minute` of `day`: the time, then temperature, humidity,
// measured and sea-level pressure and the dew point, or "データなし" for a minute without
// readings.
QStringList DayReadoutLines(const DaySeries& day, int minute);

// The lines a day's readout adds when the same day in other years is shown: 平年, the other
// years' mean of each quantity at `minute` and how many years it is taken over, each with
// 平年差, the day's value minus that mean, where the day has a reading; "平年 データなし" where
// no other year has the minute.
QStringList HistoryReadoutLines(const DaySeries& day, const DayHistory& history, int minute);

// The box's lines for bin `index` of a period starting on `start`: the day and the bin's
// minutes, then the lowest and highest reading of each quantity, or "データなし".
QStringList PeriodReadoutLines(Date start, std::span<const PeriodBin> bins, int index);

// The box's lines for one day of a long range: the date and the minutes with readings,
// then each quantity's lowest, highest and mean value of the day, or "データなし".
QStringList LongRangeReadoutLines(Date date, const DaySummary& day);
// The same for a column of several days, from `first` to `last`: both dates, then the column's
// minutes with readings, lowest, highest and minute-weighted mean.
QStringList LongRangeColumnReadoutLines(Date first, Date last, const DaySummary& column);

// The most years the years side by side read out under the pointer: a taller box would leave
// the window.
inline constexpr int kReadoutYears = 20;

// The box's lines for calendar day `calendarDay` (0 to 365) of the years side by side: the day,
// the normal of each quantity, then each year's daily means that day (only the latest
// kReadoutYears, after a line that counts the others), or データなし for a year without them.
QStringList YearsReadoutLines(const Almanac& almanac, int calendarDay);

// Where a box of width by height goes for a pointer at (x, y): below and right of it, to
// the left of it where the client's right edge would cut it, and moved up where its bottom
// would leave the client area.
struct ReadoutBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ReadoutBox&, const ReadoutBox&) = default;
};
ReadoutBox PlaceReadoutBox(int x, int y, int width, int height, int clientWidth, int clientHeight);

inline constexpr Rgb kReadoutLineColor{255, 0, 0};
inline constexpr Rgb kReadoutBoxColor{255, 255, 225};

// The hairline at x from the top of the bands down to the time axis, and the box of
// `lines` near the pointer at (x, y), in the graph font.
void DrawReadout(Canvas& dc, int x, int y, const QStringList& lines, int clientWidth,
                 int clientHeight);
