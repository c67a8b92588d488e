/*
 * Turns reading extremes and window sizes into value axes, label steps and pixel positions for the
 * bands. MakeBandAxis rounds a range out to multiples of 5 and ties it to two pixel rows; ValueToY
 * then interpolates between them, while AxisLabelStep and IsAxisLabel decide which values get a
 * label. The remaining functions stack the bands and find their horizontal limits. The functions
 * keep no state, and an axis whose low lies above its high counts as empty.
 */
#include "band_layout.h"

#include "pressure_mode.h"

#include <algorithm>
#include <cmath>

int ClampPixel(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, -kPixelLimit, kPixelLimit));
}

namespace {

// Truncates toward zero, within +-kAxisLimit.
int TruncateToAxis(float value)
{
    const float t = std::trunc(value);
    // The limit is a fifth of kAxisLimit because the callers multiply the result by 5. It is
    // tested while still a float, since converting an out-of-range float to int is undefined.
    if (t >= float(kAxisLimit / 5))
        return kAxisLimit / 5;
    if (t <= -float(kAxisLimit / 5))
        return -kAxisLimit / 5;
    return int(t);
}

} // namespace

// 12 gives 2.4, truncated to 2, so 10. Truncation rounds negatives up, hence the extra -1: -3
// gives -1.6, then -1, so -5. An exact negative multiple goes one step further, -5 to -10.
int AxisLow(float value)
{
    if (std::isnan(value))
        return kAxisLimit;
    if (value < 0)
        return TruncateToAxis(value / 5.0f - 1.0f) * 5;
    return TruncateToAxis(value / 5.0f) * 5;
}

// Mirrors AxisLow: 12 gives 3.4, then 3, so 15, and -3 gives 0. An exact 10 goes up to 15, so
// equal extremes of 10 still make an axis 10..15 with some height.
int AxisHigh(float value)
{
    if (std::isnan(value))
        return -kAxisLimit;
    if (value < 0)
        return TruncateToAxis(value / 5.0f) * 5;
    return TruncateToAxis(value / 5.0f + 1.0f) * 5;
}

// Leaves a text height free at the bottom and half of one at the top: a band 0..200 with text 12
// high gets rows 188 and 6.
BandAxis MakeBandAxis(const ViewRect& band, float minimum, float maximum, int textHeight)
{
    BandAxis axis;
    axis.low = AxisLow(minimum);
    axis.high = AxisHigh(maximum);
    axis.bottomY = ClampPixel(std::int64_t(band.bottom) - textHeight);
    axis.topY = ClampPixel(std::int64_t(band.top) + textHeight / 2);
    return axis;
}

BandAxis EmptyBandAxis(const ViewRect& band, int textHeight)
{
    BandAxis axis = MakeBandAxis(band, 0, 0, textHeight);
    axis.low = kAxisLimit;
    axis.high = -kAxisLimit;
    return axis;
}

bool HasGrid(const BandAxis& axis)
{
    return axis.low <= axis.high && std::int64_t(axis.high) - axis.low <= kMaxGridSpan;
}

// For an axis 0..100 on 150 pixels with text 16 high, step 5 gives 7 pixels and 10 gives 15, both
// too close; 20 gives 30 and is returned.
int AxisLabelStep(const BandAxis& axis, int textHeight)
{
    constexpr int kPartStep = 5;
    const std::int64_t span = std::int64_t(axis.high) - axis.low;
    if (span <= 0)
        return kPartStep;
    const std::int64_t pixels = std::int64_t(axis.bottomY) - axis.topY;
    // Pixels are whole: two labels a step apart stand at least its pixels, rounded down, apart.
    const auto fits = [&](std::int64_t step) { return step * pixels / span >= textHeight; };
    if (fits(kPartStep))
        return kPartStep;
    for (std::int64_t decade = 10;; decade *= 10) {
        for (const std::int64_t mantissa : {1, 2, 5}) {
            const std::int64_t step = mantissa * decade;
            // The second test ends the search when no step can fit, for instance when the axis has
            // no pixel height.
            if (fits(step) || step > span)
                return int(step);
        }
    }
}

bool IsAxisLabel(const BandAxis& axis, int step, int value)
{
    if (value % step == 0)
        return true;
    // The multiples of the step within the axis: none when the highest one at or below the
    // axis's top lies under its bottom.
    const std::int64_t top = axis.high;
    // Division truncates toward zero, so a negative top is shifted first to round down. For
    // -15..-5 with step 20, (-5 - 19) / 20 * 20 is -20, below the axis, so -15 gets the label.
    const std::int64_t highestMultiple = (top >= 0 ? top : top - (step - 1)) / step * step;
    return highestMultiple < axis.low && value == axis.low;
}

// low falls on bottomY and high on topY; values outside the axis continue along the same line
// beyond those rows. With 0..10 on rows 100..0, 2.5 gives 75.
int ValueToY(const BandAxis& axis, double value)
{
    const double low = axis.low;
    const double high = axis.high;
    const double bottom = axis.bottomY;
    const double top = axis.topY;
    if (high == low)
        return axis.bottomY;
    const double y = std::trunc(bottom - (value - low) * (bottom - top) / (high - low));
    if (std::isnan(y))
        return kPixelLimit; // off every screen
    return int(std::clamp(y, double(-kPixelLimit), double(kPixelLimit)));
}

// When it returns false, minimum and maximum are left untouched.
bool PressureBounds(const ReadingExtremes& extremes, int pressMode, float& minimum, float& maximum)
{
    const bool measured = ShowsMeasured(pressMode);
    const bool seaLevel = ShowsSeaLevel(pressMode);
    if (!measured && !seaLevel)
        return false;
    // Both: from the lowest measured value to the highest at sea level.
    minimum = measured ? extremes.minPressure : extremes.minSeaLevelPressure;
    maximum = seaLevel ? extremes.maxSeaLevelPressure : extremes.maxPressure;
    return true;
}

// Heights 100 and 80 give temperature 0..100 and humidity 101..181. The right edges of humidity
// and pressure stay as passed in.
void InitialBandRects(int heightTemperature, int heightHumidity, int heightPressure,
                      ViewRect& temperature, ViewRect& humidity, ViewRect& pressure)
{
    // Heights come from the profile and may hold any integer; sums stay in 64 bits.
    temperature = {0, 0, 0, ClampPixel(heightTemperature)};
    humidity.left = 0;
    humidity.top = ClampPixel(std::int64_t(temperature.bottom) + 1);
    humidity.bottom = ClampPixel(std::int64_t(humidity.top) + heightHumidity);
    pressure.left = 0;
    pressure.top = ClampPixel(std::int64_t(humidity.bottom) + 1);
    pressure.bottom = ClampPixel(std::int64_t(pressure.top) + heightPressure);
}

// At 60 pixels an hour one pixel is one minute, so a shift of 3 hours gives minute 180.
int FirstMinuteShown(int scrollPos)
{
    return int(std::clamp<std::int64_t>(std::int64_t(scrollPos) * kPixelsPerHour, 0, 24 * 60));
}

int DayBandRight(int scrollPos, int clientRight)
{
    const std::int64_t end = kPlotLeft + (24 - std::int64_t(scrollPos)) * kPixelsPerHour;
    return ClampPixel(std::min<std::int64_t>(end, clientRight));
}

// The shift counts days here: 7 days shifted by 2 end at 60 + 5 * 288 = 1500, or at the client's
// edge if that comes first.
int PeriodBandRight(int dayCount, int scrollPos, int clientRight)
{
    const std::int64_t end = kPlotLeft + (std::int64_t(dayCount) - scrollPos) * kPixelsPerPeriodDay;
    return ClampPixel(std::min<std::int64_t>(end, clientRight));
}
