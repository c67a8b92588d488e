/*
 * Turns daily summaries into CSV text and the records of a range into a line of JSON. Both build
 * one string through small append helpers and share the date format and ShortestFloatText. Missing
 * values are left out in a way that suits each format: an empty field in the CSV, an absent member
 * in the JSON.
 */
#include "long_range_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

void AppendDate(std::string& out, Date date)
{
    const DateParts d = SplitDate(date);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    out.append(text, std::size_t(n));
}

// Two decimals whatever the C locale (printf would follow it to a decimal comma).
void AppendTwoDecimals(std::string& out, float value)
{
    // NaN appends nothing, which leaves the CSV field empty.
    if (std::isnan(value))
        return;
    char text[64]; // the largest float is 39 digits before the point
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    out.append(text, end.ptr);
}

// Each value brings its own leading comma, so a NaN still takes up its field and later columns
// stay in place.
void AppendQuantity(std::string& out, const QuantitySummary& q)
{
    out += ',';
    out += ShortestFloatText(q.min);
    out += ',';
    out += ShortestFloatText(q.max);
    out += ',';
    AppendTwoDecimals(out, q.mean);
}

// The caller must have opened the JSON object already: the last character of `out` decides whether
// a comma is due. After '{' none is written; after an earlier record's '}' one is. The name goes
// in unescaped, so it must need no escaping.
void AppendRecord(std::string& out, const char* name, const DatedValue& record)
{
    if (!record.found)
        return;
    if (out.back() != '{')
        out += ',';
    out += '"';
    out += name;
    out += "\":{\"value\":";
    // JSON has no notation for infinity, so a value that is not finite is written as null.
    out += std::isfinite(record.value) ? ShortestFloatText(record.value) : std::string("null");
    out += ",\"date\":\"";
    AppendDate(out, record.date);
    out += "\"}";
}

} // namespace

// Gives the fewest digits that read back as the same float, so 21.9f becomes 21.9 and not
// 21.8999996. The result does not depend on the C locale, and NaN gives an empty string.
std::string ShortestFloatText(float value)
{
    if (std::isnan(value))
        return {};
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

std::string LongRangeCsv(Date first, std::span<const DaySummary> days)
{
    std::string out = "date,minutes,temperature_min,temperature_max,temperature_mean,"
                      "humidity_min,humidity_max,humidity_mean,pressure_min,pressure_max,"
                      "pressure_mean,sea_level_min,sea_level_max,sea_level_mean\n";
    // An estimate of the row length that saves reallocations; a longer row still fits, since the
    // string grows.
    out.reserve(out.size() + days.size() * 120);
    Date date = first;
    for (const DaySummary& d : days) {
        AppendDate(out, date);
        out += ',';
        out += std::to_string(d.minutes);
        if (d.minutes > 0) {
            AppendQuantity(out, d.temperature);
            AppendQuantity(out, d.humidity);
            AppendQuantity(out, d.pressure);
            AppendQuantity(out, d.seaLevelPressure);
        } else {
            // Stands for four quantities of three fields each, so that the row keeps as many
            // columns as the header.
            out += ",,,,,,,,,,,,";
        }
        out += '\n';
        date += std::chrono::days{1};
    }
    return out;
}

// The status is fixed text, so this fits only a range that was loaded. With no records found, the
// object is written as "records":{}.
std::string LongRangeStatsJson(int dayCount, const LongRangeRecords& records)
{
    std::string out = "{\"mode\":\"long\",\"status\":\"Loaded\",\"dayCount\":";
    out += std::to_string(dayCount);
    out += ",\"daysWithData\":";
    out += std::to_string(records.daysWithData);
    out += ",\"records\":{";
    // The pairs refer to `records` without copying it, and their order is the order of the output.
    const std::pair<const char*, const DatedValue&> fields[] = {
        {"maxTemperature", records.maxTemperature},
        {"minTemperature", records.minTemperature},
        {"maxHumidity", records.maxHumidity},
        {"minHumidity", records.minHumidity},
        {"maxPressure", records.maxPressure},
        {"minPressure", records.minPressure},
        {"maxSeaLevelPressure", records.maxSeaLevelPressure},
        {"minSeaLevelPressure", records.minSeaLevelPressure},
        {"warmestDay", records.warmestDay},
        {"coldestDay", records.coldestDay},
        {"largestTemperatureRange", records.largestTemperatureRange},
    };
    for (const auto& [name, record] : fields)
        AppendRecord(out, name, record);
    out += "}}\n";
    return out;
}
