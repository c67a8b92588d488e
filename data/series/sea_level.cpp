/*
 * Converts pressures between station and sea level through one factor that depends on temperature
 * and altitude. The forward direction multiplies by it; the inverse divides by it, then tests
 * nearby floats with the forward direction.
 */
#include "sea_level.h"

#include <cmath>

double SeaLevelFactor(float temperature, float altitude)
{
    const double t = temperature;
    const double h = altitude;
    const double k = h * 0.0065;
    const double d = (t + k) + 273.15;
    const double r = 1.0 - k / d;
    // At 15 degrees and 100 m, k is 0.65, d is 288.8 and the factor about 1.0119, so 1000 hPa
    // becomes about 1011.9.
    return std::pow(r, -5.257);
}

float ReduceToSeaLevel(float pressure, float temperature, float altitude)
{
    return RoundSeaLevel(double(pressure) * SeaLevelFactor(temperature, altitude));
}

float StationPressureFromSeaLevel(float seaLevel, float temperature, float altitude)
{
    const float guess = RoundSeaLevel(double(seaLevel) / SeaLevelFactor(temperature, altitude));
    if (!std::isfinite(guess) || !std::isfinite(seaLevel))
        return guess;
    // The quotient rounded once is within a float or two of the answer: look at its
    // neighbours, lowest first.
    float candidate = guess;
    for (int k = 0; k < 3; ++k)
        candidate = std::nextafter(candidate, -std::numeric_limits<float>::infinity());
    float best = guess;
    double bestMiss = std::fabs(double(ReduceToSeaLevel(guess, temperature, altitude)) - seaLevel);
    for (int k = 0; k < 7; ++k) {
        const double miss =
            std::fabs(double(ReduceToSeaLevel(candidate, temperature, altitude)) - seaLevel);
        // The guess starts as best, so on a tie a lower candidate must still replace it, while a
        // higher one must not.
        if (miss < bestMiss || (miss == bestMiss && candidate < best)) {
            best = candidate;
            bestMiss = miss;
        }
        candidate = std::nextafter(candidate, std::numeric_limits<float>::infinity());
    }
    return best;
}
