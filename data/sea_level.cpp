#include "sea_level.h"

#include <cfloat>
#include <cmath>
#include <limits>

float ReduceToSeaLevel(float pressure, float temperature, float altitude)
{
    const double p = pressure;
    const double t = temperature;
    const double h = altitude;
    const double k = h * 0.0065;
    const double d = (t + k) + 273.15;
    const double r = 1.0 - k / d;
    const double q = std::pow(r, -5.257);
    const double result = p * q;
    // Narrowing a double beyond the float range is undefined; such a result is an infinity.
    if (result > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (result < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(result);
}
