#include "years_layout.h"

#include "band_layout.h"
#include "calendar_days.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

std::int64_t PlotWidth(int clientRight)
{
    return std::max<std::int64_t>(std::int64_t(clientRight) - kPlotLeft, 0);
}

// Hue 0 to 360 degrees at full saturation and value `v` (0 to 255).
Rgb FromHue(int hue, int v)
{
    const double h = hue / 60.0;
    const double x = v * (1 - std::abs(std::fmod(h, 2.0) - 1));
    const int c = v;
    const int m = int(std::lround(x));
    switch (int(h) % 6) {
    case 0:
        return {c, m, 0};
    case 1:
        return {m, c, 0};
    case 2:
        return {0, c, m};
    case 3:
        return {0, m, c};
    case 4:
        return {m, 0, c};
    default:
        return {c, 0, m};
    }
}

} // namespace

int CalendarColumnLeft(int index, int clientRight)
{
    const std::int64_t i = std::clamp(index, 0, kCalendarDays);
    return ClampPixel(kPlotLeft + i * PlotWidth(clientRight) / kCalendarDays);
}

std::optional<int> CalendarDayUnderX(int x, int clientRight)
{
    const std::int64_t plot = PlotWidth(clientRight);
    const std::int64_t d = std::int64_t(x) - kPlotLeft;
    if (d <= 0 || d >= plot)
        return std::nullopt;
    // The largest i with i * plot / 366 <= d, in whole numbers.
    const std::int64_t i = ((d + 1) * kCalendarDays - 1) / plot;
    return int(std::min<std::int64_t>(i, kCalendarDays - 1));
}

Rgb YearColour(int index, int count)
{
    if (index >= count - 1)
        return {0, 0, 0};
    // Up to purple, not round to red again, so the first and the last but one differ.
    const int hue = int(std::int64_t(index) * 300 / std::max(count - 1, 1));
    return FromHue(hue, 170);
}
