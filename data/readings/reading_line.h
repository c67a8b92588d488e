#pragma once

#include "physical_limits.h"

#include <cmath>
#include <cstdint>
#include <limits>

// One parsed line of a readings file: "H:M:00,temperature,humidity,pressure". A reading
// left empty in the line ("12:00:00,24.1,55.2," has no pressure) is NaN; a parsed line has
// at least one of the three.
struct ReadingLine
{
    int hour = 0;
    int minute = 0;
    float temperature = 0;
    float humidity = 0;
    float pressure = 0;
    // The quantities whose value the line gave but no sensor can (kRejected... bits): the
    // value is then NaN, as if the field were empty.
    std::uint8_t rejected = 0;
};

inline constexpr std::uint8_t kRejectedTemperature = 1;
inline constexpr std::uint8_t kRejectedHumidity = 2;
inline constexpr std::uint8_t kRejectedPressure = 4;

// Values left out of a load for lying outside the physical limits, per quantity.
struct RejectedCounts
{
    int temperature = 0;
    int humidity = 0;
    int pressure = 0;

    void Count(std::uint8_t rejected)
    {
        temperature += rejected & kRejectedTemperature ? 1 : 0;
        humidity += rejected & kRejectedHumidity ? 1 : 0;
        pressure += rejected & kRejectedPressure ? 1 : 0;
    }
    int Total() const { return temperature + humidity + pressure; }
    RejectedCounts& operator+=(const RejectedCounts& other)
    {
        temperature += other.temperature;
        humidity += other.humidity;
        pressure += other.pressure;
        return *this;
    }
    bool operator==(const RejectedCounts&) const = default;
};

// Makes each value of a parsed line that lies outside the physical limits NaN and sets its
// bit in `rejected`. Returns whether the line still has a value. Inline: every line read
// passes through it.
inline bool ScreenReadingLimits(ReadingLine& line)
{
    // An empty field (NaN) is no reading to reject.
    const auto screen = [&line](float& value, const PhysicalLimits& limits, std::uint8_t bit) {
        if (!limits.Holds(value) && !std::isnan(value)) {
            value = std::numeric_limits<float>::quiet_NaN();
            line.rejected |= bit;
        }
    };
    line.rejected = 0;
    screen(line.temperature, kTemperatureLimits, kRejectedTemperature);
    screen(line.humidity, kHumidityLimits, kRejectedHumidity);
    screen(line.pressure, kStationPressureLimits, kRejectedPressure);
    return line.rejected == 0 || !std::isnan(line.temperature) || !std::isnan(line.humidity) ||
           !std::isnan(line.pressure);
}

// Parses [first, last) by the logger's line grammar: optional white space before each
// number only, optional sign, digits with at most one point, optional exponent, the
// seconds always "00", anything after the pressure ignored. Returns false, leaving `out`
// untouched, when the line does not match in full, when hour or minute lie outside
// 0..23 and 0..59, or when a reading does not fit a finite 32-bit float. A reading may be
// empty (not even white space before its comma, or before the line's end for the pressure):
// it is then NaN, and a line with all three empty does not match.
bool ParseReadingLine(const char* first, const char* last, ReadingLine& out);

// As ParseReadingLine, but returns where the pressure ends (the first byte after it that the
// grammar does not take), or null when the line does not match.
const char* ParseReadingFields(const char* first, const char* last, ReadingLine& out);

// The common case of reading a file, with no search for the line end first: when the bytes
// from `first` are a line exactly as the logger writes it ("H:MM:00,t,h,p" in plain
// decimals) followed by a CR before `last`, stores the line as ParseReadingLine would and
// returns that CR. Otherwise returns null and leaves `out` alone: the bytes up to the next CR
// may still match the grammar. `*last` must be a NUL, which ends the reading of the bytes
// in place of a check against `last` for each.
const char* ParseUsualLineUntilCr(const char* first, const char* last, ReadingLine& out);
