#include "sea_level.h"

#include <cmath>

double SeaLevelFactor(float temperature, float altitude)
{
    const double t = temperature;
    const double h = altitude;
    const double k = h * 0.0065;
    const double d = (t + k) + 273.15;
    const double r = 1.0 - k / d;
    return std::pow(r, -5.257);
}

float ReduceToSeaLevel(float pressure, float temperature, float altitude)
{
    return RoundSeaLevel(double(pressure) * SeaLevelFactor(temperature, altitude));
}
