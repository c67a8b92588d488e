/*
 * Parses the bytes of a readings file and folds the lines into a day's arrays and extremes by the
 * most direct route. PlainLines yields the lines that keep at least one value in range, with NaN
 * for a missing one. PlainStore takes such a line, derives its sea-level pressure with
 * PlainSeaLevel and updates the extremes through PlainMax and PlainMin.
 */
#include "plain_fold.h"

#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

// A NaN compares false with everything, so a missing value leaves the field as it was; PlainMin
// relies on the same.
void PlainMax(float value, float& field)
{
    if (value > field)
        field = value;
}

void PlainMin(float value, float& field)
{
    if (value < field)
        field = value;
}

} // namespace

float PlainSeaLevel(float pressure, float temperature, float altitude)
{
    const double p = pressure, t = temperature, h = altitude;
    // At altitude 0 this is 0 and r becomes 1, so the pressure comes back unchanged.
    const double k = h * 0.0065;
    const double d = (t + k) + 273.15;
    const double r = 1.0 - k / d;
    const double sea = p * std::pow(r, -5.257);
    // Past the float range the narrowing would be undefined.
    return std::fabs(sea) > double(FLT_MAX) ? float(std::copysign(INFINITY, sea)) : float(sea);
}

std::vector<ReadingLine> PlainLines(const std::string& bytes)
{
    std::vector<ReadingLine> lines;
    std::size_t start = 0;
    // Bytes after the last CR form no line and are not parsed.
    for (std::size_t cr; (cr = bytes.find('\r', start)) != std::string::npos; start = cr + 2) {
        ReadingLine line;
        if (!ParseReadingLine(bytes.data() + start, bytes.data() + cr, line))
            continue;
        // A value no sensor gives is no reading; a line left with none is no line.
        const auto keep = [](float& v, float low, float high) {
            if (v < low || v > high)
                v = NAN;
        };
        keep(line.temperature, -90, 70);
        keep(line.humidity, 0, 100);
        keep(line.pressure, 300, 1100);
        if (!std::isnan(line.temperature) || !std::isnan(line.humidity) ||
            !std::isnan(line.pressure))
            lines.push_back(line);
    }
    return lines;
}

void PlainStore(const ReadingLine& l, float altitude, DaySeries& day)
{
    const std::size_t i = std::size_t(l.hour * 60 + l.minute);
    const float s = PlainSeaLevel(l.pressure, l.temperature, altitude);
    day.present[i] = 1;
    day.humidity[i] = l.humidity;
    day.temperature[i] = l.temperature;
    day.pressure[i] = l.pressure;
    day.seaLevelPressure[i] = s;
    // The extremes only widen: a line that replaces an earlier one of its minute does not take the
    // earlier values back out.
    ReadingExtremes& e = day.extremes;
    PlainMax(l.temperature, e.maxTemperature);
    PlainMax(l.humidity, e.maxHumidity);
    PlainMax(l.pressure, e.maxPressure);
    PlainMax(s, e.maxSeaLevelPressure);
    PlainMin(l.temperature, e.minTemperature);
    PlainMin(l.humidity, e.minHumidity);
    PlainMin(l.pressure, e.minPressure);
    PlainMin(s, e.minSeaLevelPressure);
}
