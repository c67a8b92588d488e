#pragma once

#include <cstddef>

enum class TemperatureUnit
{
    Celsius,
    Fahrenheit,
};

enum class PressureUnit
{
    Hectopascal,
    Kilopascal,
    InchOfMercury,
    MillimetreOfMercury,
    Pascal,
};

// Which pressure a column holds: as the barometer measured it at the station, or reduced to
// sea level (which the viewer works out itself from the station's, so an import turns it back).
enum class PressureKind
{
    Station,
    SeaLevel,
};

// The columns an import reads: the time (or a date and a time), then the three quantities.
enum class ImportColumn
{
    Time,
    Date,
    Temperature,
    Humidity,
    Pressure,
};
inline constexpr std::size_t kImportColumns = 5;
