#pragma once

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

// Reduces a station pressure (hPa) to sea level from the air temperature (degrees C) and
// the station altitude (m), by the barometric formula in double precision, rounded once
// to float. A result beyond the range of float comes back as an infinity.
float ReduceToSeaLevel(float pressure, float temperature, float altitude);

// The factor the pressure is multiplied by: (1 - k / ((T + k) + 273.15)) ^ -5.257 with
// k = 0.0065 h, all in double.
double SeaLevelFactor(float temperature, float altitude);

// The double product rounded once to float; beyond the float range, an infinity (narrowing
// such a double would be undefined).
inline float RoundSeaLevel(double product)
{
    if (product > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (product < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(product);
}

// ReduceToSeaLevel for the many samples of one load at one altitude. A load sees few distinct
// temperatures (readings have one decimal), so the factor, whose pow is the costly part, is
// remembered per exact temperature. The pressure still multiplies in double and the product
// is rounded once, so every result is the one ReduceToSeaLevel gives.
class SeaLevelReducer
{
public:
    explicit SeaLevelReducer(float altitude) : m_altitude(altitude)
    {
        // Every slot starts as temperature +0, whose factor is worked out once here.
        m_slots.fill({0, SeaLevelFactor(0.0f, altitude)});
    }

    float operator()(float pressure, float temperature)
    {
        const std::uint32_t key = std::bit_cast<std::uint32_t>(temperature);
        Slot& slot = m_slots[(key * 0x9E3779B1u) >> (32 - kSlotBits)];
        if (slot.key != key) [[unlikely]]
            slot = {key, SeaLevelFactor(temperature, m_altitude)};
        return RoundSeaLevel(double(pressure) * slot.factor);
    }

private:
    struct Slot
    {
        std::uint32_t key;
        double factor;
    };
    static constexpr int kSlotBits = 10;

    float m_altitude;
    std::array<Slot, 1 << kSlotBits> m_slots;
};

// The station pressure (hPa) that ReduceToSeaLevel takes to `seaLevel` at this temperature and
// altitude: its exact inverse, for exports that only give the sea-level pressure. Where no
// float reduces to exactly `seaLevel` (the reduction stretches, so it skips some), the one
// that comes nearest, the lower of two as near.
float StationPressureFromSeaLevel(float seaLevel, float temperature, float altitude);
