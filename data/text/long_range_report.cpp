/*
 * Turns day summaries into CSV rows and long-range records into one JSON object. The CSV side
 * dates its rows by counting on from the first day and hands the rest of each row to
 * AppendDaySummaryFields, which keeps the number of columns the same for days with and without
 * readings. The JSON side leaves out records that were not found.
 */
#include "long_range_report.h"

#include "readings_text.h"

#include <cmath>

namespace {

// A zero is written without a sign, as the readout writes it: a reading of "-0.0" is 0.
float WithoutSignedZero(float value)
{
    // Negative zero compares equal to 0 and comes back as +0; NaN compares unequal and passes
    // through.
    return value == 0 ? 0.0f : value;
}

// A minimum or maximum: its shortest text, nothing for NaN (no value).
void AppendExtreme(std::string& out, float value)
{
    if (!std::isnan(value))
        out += CsvNumber(WithoutSignedZero(value));
}

// A mean: two decimals, nothing for NaN (no value); a mean just below zero is "0.00".
void AppendTwoDecimals(std::string& out, float value)
{
    // The sign is taken off the text, after rounding: -0.004 is not zero as a float, so
    // WithoutSignedZero would let it through.
    if (!std::isnan(value))
        out += WithoutNegativeZero(TwoDecimals(value));
}

void AppendQuantity(std::string& out, const QuantitySummary& q)
{
    out += ',';
    AppendExtreme(out, q.min);
    out += ',';
    AppendExtreme(out, q.max);
    out += ',';
    AppendTwoDecimals(out, q.mean);
}

void AppendRecord(std::string& out, const char* name, const DatedValue& record)
{
    if (!record.found)
        return;
    // The text must end in the opening brace when the first record is written. Testing for it, and
    // not for the first entry of the list, keeps the commas right when leading records are not
    // found.
    if (out.back() != '{')
        out += ',';
    out += '"';
    out += name;
    out += "\":{\"value\":";
    out += JsonNumber(WithoutSignedZero(record.value));
    out += ",\"date\":\"";
    out += IsoDate(record.date);
    out += "\"}";
}

} // namespace

std::string LongRangeCsv(Date first, std::span<const DaySummary> days)
{
    std::string out = "date,minutes,temperature_min,temperature_max,temperature_mean,"
                      "humidity_min,humidity_max,humidity_mean,pressure_min,pressure_max,"
                      "pressure_mean,sea_level_min,sea_level_max,sea_level_mean\n";
    out.reserve(out.size() + days.size() * 120);
    Date date = first;
    for (const DaySummary& d : days) {
        out += IsoDate(date);
        AppendDaySummaryFields(out, d);
        out += '\n';
        // The date moves on for days without readings too, so `days` needs an entry for every
        // calendar day, in order and without gaps.
        date += std::chrono::days{1};
    }
    return out;
}

void AppendDaySummaryFields(std::string& out, const DaySummary& d)
{
    out += ',';
    out += std::to_string(d.minutes);
    if (d.minutes > 0) {
        AppendQuantity(out, d.temperature);
        AppendQuantity(out, d.humidity);
        AppendQuantity(out, d.pressure);
        AppendQuantity(out, d.seaLevelPressure);
    } else {
        // Twelve commas for four quantities of three figures each, matching what the
        // AppendQuantity calls write.
        out += ",,,,,,,,,,,,";
    }
}

std::string LongRangeStatsJson(int dayCount, const LongRangeRecords& records,
                               const RejectedCounts& rejected)
{
    std::string out = "{\"mode\":\"long\",\"status\":\"Loaded\",\"dayCount\":";
    out += std::to_string(dayCount);
    out += ",\"daysWithData\":";
    out += std::to_string(records.daysWithData);
    out += ",\"records\":{";
    // The pairs refer to the records without copying them, and their order here is the order in
    // the JSON.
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
    out += '}';
    AppendRejected(out, rejected);
    out += "}\n";
    return out;
}
