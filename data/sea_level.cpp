#include "sea_level.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

double SeaLevelFactor(double t, double h)
{
    const double k = h * 0.0065;
    const double d = (t + k) + 273.15;
    const double r = 1.0 - k / d;
    return std::pow(r, -5.257);
}

// The factor depends on temperature and altitude only, and a load sees few distinct pairs
// (readings have one decimal, the altitude is fixed), so pow is remembered per exact pair
// of bit patterns. The pressure still multiplies in double and the product is rounded once,
// so every result is the one the formula gives.
struct FactorEntry
{
    std::uint64_t key;
    double factor;
};

constexpr int kFactorTableBits = 10;
using FactorTable = std::array<FactorEntry, 1 << kFactorTableBits>;

// Every slot starts as the pair (+0, +0), whose factor is pow(1.0, -5.257) = 1 exactly.
constexpr FactorTable EmptyFactorTable()
{
    FactorTable table{};
    for (FactorEntry& entry : table)
        entry = {0, 1.0};
    return table;
}

// Constant-initialised, so reaching it costs no guard.
thread_local FactorTable t_factors = EmptyFactorTable();

double CachedSeaLevelFactor(float temperature, float altitude)
{
    const std::uint64_t key = std::uint64_t(std::bit_cast<std::uint32_t>(temperature)) << 32 |
                              std::bit_cast<std::uint32_t>(altitude);
    FactorEntry& slot = t_factors[(key * 0x9E3779B97F4A7C15u) >> (64 - kFactorTableBits)];
    if (slot.key != key) {
        slot.key = key;
        slot.factor = SeaLevelFactor(temperature, altitude);
    }
    return slot.factor;
}

} // namespace

float ReduceToSeaLevel(float pressure, float temperature, float altitude)
{
    const double result = double(pressure) * CachedSeaLevelFactor(temperature, altitude);
    // Narrowing a double beyond the float range is undefined; such a result is an infinity.
    if (result > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (result < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(result);
}
