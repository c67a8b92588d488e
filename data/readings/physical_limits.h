#pragma once

#include <cmath>

// What no sensor can give. A value outside these limits is a failed read or a reset, not the
// weather (a thermometer's 999999, a barometer's 0): it is no reading, wherever it is read,
// imported or folded. The limits hold both ends.
struct PhysicalLimits
{
    float lowest;
    float highest;

    // False for a NaN too: a value that is no number is no reading either.
    bool Holds(float value) const { return value >= lowest && value <= highest; }
};

// Air temperature in degrees Celsius: beyond the coldest and hottest ever measured with room
// to spare.
inline constexpr PhysicalLimits kTemperatureLimits{-90.0f, 70.0f};
// Relative humidity in percent.
inline constexpr PhysicalLimits kHumidityLimits{0.0f, 100.0f};
// Station pressure in hectopascals: the summit of Everest is about 330, the highest sea-level
// pressure ever measured about 1084.
inline constexpr PhysicalLimits kStationPressureLimits{300.0f, 1100.0f};
