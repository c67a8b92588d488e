/*
 * Builds the JSON statistics and the CSV tables of a day or a period by appending to one string.
 * The JSON writers first scan the readings to learn which quantities have a value at all, then
 * write the extremes with null for the others. The CSV writers walk the minutes or bins in order
 * and skip those not present. Both kinds meet in one float conversion: JsonNumber turns a
 * non-finite value into null, while AppendCsvFields leaves out a NaN before CsvNumber sees it.
 */
#include "readings_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

namespace {

// The shortest text that reads back to the same float: "6.3", not "6.30000019".
std::string Shortest(float value)
{
    // std::to_chars does not follow the C locale, which QCoreApplication takes from the
    // environment; %g would write a decimal comma under some locales.
    char buffer[32];
    // Without a format, to_chars takes the shorter of plain and scientific notation: 1005 stays
    // "1005", 100000 becomes "1e+05". It writes no terminating zero, so result.ptr has to mark the
    // end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Which quantities the readings have a value of: temperature, humidity, pressure, sea level.
using QuantitiesSeen = std::array<bool, 4>;

// The extremes of a quantity that no reading has stay at their fixed starting values, which
// are no readings: they are written null, and so are all of them where nothing was read.
void AppendExtremes(std::string& out, const ReadingExtremes& e, const QuantitiesSeen& seen)
{
    // NaN serves as the mark for "no reading": JsonNumber below writes it as null. The index q
    // must be the quantity's place in QuantitiesSeen.
    const auto value = [&](float v, std::size_t q) {
        return seen[q] ? v : std::numeric_limits<float>::quiet_NaN();
    };
    const std::pair<const char*, float> fields[] = {
        {"maxTemperature", value(e.maxTemperature, 0)},
        {"maxHumidity", value(e.maxHumidity, 1)},
        {"maxPressure", value(e.maxPressure, 2)},
        {"minTemperature", value(e.minTemperature, 0)},
        {"minHumidity", value(e.minHumidity, 1)},
        {"minPressure", value(e.minPressure, 2)},
        {"maxSeaLevelPressure", value(e.maxSeaLevelPressure, 3)},
        {"minSeaLevelPressure", value(e.minSeaLevelPressure, 3)},
    };
    out += "\"extremes\":{";
    for (const auto& [name, value] : fields) {
        // Right after the opening brace no comma is due; after an earlier field the last character
        // is something else.
        if (out.back() != '{')
            out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += JsonNumber(value);
    }
    out += '}';
}

void AppendRow(std::string& out, std::initializer_list<float> values)
{
    // AppendCsvFields puts a comma before each value, so the row's time must already be in `out`.
    AppendCsvFields(out, values);
    out += '\n';
}

} // namespace

namespace {

void AppendTwoDigits(std::string& out, int value)
{
    // Holds for 0 to 99 only: 7 gives "07". A larger value would leave the digits.
    out += char('0' + value / 10);
    out += char('0' + value % 10);
}

} // namespace

void AppendMinuteTime(std::string& out, int minute)
{
    AppendTwoDigits(out, minute / 60);
    out += ':';
    AppendTwoDigits(out, minute % 60);
}

void AppendBinTime(std::string& out, Date start, std::size_t bin)
{
    // Twelve five-minute bins make an hour: bin 127 of a day is hour 127 / 12 = 10 and minute 7 *
    // 5 = 35, "10:35". Whole days in `bin` move the date instead.
    const int ofDay = int(bin % kBinsPerDay);
    out += IsoDate(start + std::chrono::days{bin / kBinsPerDay});
    out += ' ';
    AppendTwoDigits(out, ofDay / 12);
    out += ':';
    AppendTwoDigits(out, ofDay % 12 * 5);
}

void AppendCsvFields(std::string& out, std::initializer_list<float> values)
{
    for (const float v : values) {
        out += ',';
        // The comma is already written, so a NaN still takes up its column and the later ones stay
        // in place.
        if (!std::isnan(v))
            out += CsvNumber(v);
    }
}

std::string JsonNumber(float value)
{
    return std::isfinite(value) ? Shortest(value) : std::string("null");
}

std::string CsvNumber(float value)
{
    return Shortest(value);
}

std::string TwoDecimals(float value)
{
    // Also free of the C locale; the largest float is 39 digits before the point.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, end.ptr);
}

std::string WithoutNegativeZero(std::string text)
{
    // A nonzero digit anywhere after the sign means a real negative number: "-0.05" is kept for
    // its 5, "-0.00" has none and loses the sign.
    if (!text.empty() && text[0] == '-' &&
        text.find_first_of("123456789n", 1) == std::string::npos) // not "-inf" or "-nan"
        text.erase(0, 1);
    return text;
}

std::string DayStatsJson(LoadStatus status, const DaySeries& day)
{
    int present = 0;
    QuantitiesSeen seen{};
    for (std::size_t m = 0; m < day.present.size(); ++m) {
        if (!day.present[m])
            continue;
        ++present;
        // A present minute may still lack a quantity, so each one is asked for on its own; one
        // value in the whole day is enough.
        seen[0] |= !std::isnan(day.temperature[m]);
        seen[1] |= !std::isnan(day.humidity[m]);
        seen[2] |= !std::isnan(day.pressure[m]);
        seen[3] |= !std::isnan(day.seaLevelPressure[m]);
    }
    std::string out = "{\"mode\":\"day\",\"status\":\"";
    out += LoadStatusName(status);
    out += "\",\"presentMinutes\":" + std::to_string(present) + ',';
    // The comma before the extremes is written above, while AppendRejected brings its own, as it
    // may add nothing.
    AppendExtremes(out, day.extremes, seen);
    AppendRejected(out, day.rejectedCounts);
    out += "}\n";
    return out;
}

std::string PeriodStatsJson(LoadStatus status, int dayCount, std::span<const PeriodBin> bins,
                            const ReadingExtremes& extremes, const RejectedCounts& rejected)
{
    std::string out = "{\"mode\":\"period\",\"status\":\"";
    out += LoadStatusName(status);
    out += "\",\"dayCount\":" + std::to_string(dayCount);
    // For a period that was too long the bins, extremes and rejected counts are not even looked
    // at.
    if (status != PeriodTooLong) {
        int present = 0;
        QuantitiesSeen seen{};
        for (const PeriodBin& b : bins) {
            present += b.present;
            if (!b.present)
                continue;
            seen[0] |= !std::isnan(b.minTemperature);
            seen[1] |= !std::isnan(b.minHumidity);
            seen[2] |= !std::isnan(b.minPressure);
            // A bin carries sea level at two moments, its lowest and its highest pressure; either
            // value shows that the quantity was there.
            seen[3] |= !std::isnan(b.seaLevelAtMinPressure) || !std::isnan(b.seaLevelAtMaxPressure);
        }
        out += ",\"presentBins\":" + std::to_string(present) + ',';
        AppendExtremes(out, extremes, seen);
        AppendRejected(out, rejected);
    }
    out += "}\n";
    return out;
}

void AppendRejected(std::string& out, const RejectedCounts& rejected)
{
    if (rejected.Total() == 0)
        return;
    // The leading comma means this can only follow another member of an open JSON object.
    out += ",\"rejected\":{\"temperature\":" + std::to_string(rejected.temperature) +
           ",\"humidity\":" + std::to_string(rejected.humidity) +
           ",\"pressure\":" + std::to_string(rejected.pressure) + '}';
}

std::string DayCsv(const DaySeries& day)
{
    // The names must keep the order of the values given to AppendRow below. StationsDayCsv takes
    // its columns from this line too.
    std::string out = "time,temperature,humidity,pressure,sea_level_pressure\n";
    for (int i = 0; i < kMinutesPerDay; ++i) {
        // A missing minute leaves no row, so a gap shows only as a jump in the time column.
        if (!day.present[std::size_t(i)])
            continue;
        AppendMinuteTime(out, i);
        const auto k = std::size_t(i);
        AppendRow(out,
                  {day.temperature[k], day.humidity[k], day.pressure[k], day.seaLevelPressure[k]});
    }
    return out;
}

std::string PeriodCsv(Date start, std::span<const PeriodBin> bins)
{
    std::string out = "time,min_temperature,max_temperature,min_humidity,max_humidity,"
                      "min_pressure,max_pressure,sea_level_at_min_pressure,"
                      "sea_level_at_max_pressure\n";
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const PeriodBin& b = bins[i];
        if (!b.present)
            continue;
        // The bin's index alone gives its time, so `bins` must start at midnight of `start` and
        // have no bins left out.
        AppendBinTime(out, start, i);
        AppendRow(out,
                  {b.minTemperature, b.maxTemperature, b.minHumidity, b.maxHumidity, b.minPressure,
                   b.maxPressure, b.seaLevelAtMinPressure, b.seaLevelAtMaxPressure});
    }
    return out;
}

std::string IsoDate(Date date)
{
    const DateParts d = SplitDate(date);
    char text[48];
    // Padding with zeros to a fixed width makes the dates of years 0 to 9999 sort as text in date
    // order.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}
