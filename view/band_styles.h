#pragma once

#include "child_view.h"

// Captions and colours of the three bands, shared by the day and period graphs.
struct BandStyle {
    const char* caption;
    Rgb frame;
    Rgb fill;
    Rgb curve;
};

inline const BandStyle kTemperatureStyle{"温度", {255, 146, 36}, {255, 193, 128},
                                                     {0, 255, 255}};
inline const BandStyle kHumidityStyle{"湿度", {0, 128, 255}, {132, 193, 255},
                                                  {255, 255, 0}};
inline const BandStyle kPressureStyle{"気圧", {156, 201, 22}, {210, 240, 119},
                                                  {255, 0, 255}};

inline constexpr Rgb kMeasuredPressureColour{255, 0, 255};
inline constexpr Rgb kSeaLevelPressureColour{0, 0, 0};
