/*
 * Sets the series of several stations side by side in one CSV table, and sums up how another
 * station differs from station 1 as JSON. The CSV writers call their single-station counterparts
 * just for the header line, which StationsHeader repeats with a suffix for each further station.
 * Each row is a time followed by the same number of fields per station, filled or empty, which
 * keeps the columns aligned. The differences go through one DifferenceFold per quantity, and
 * QuantitiesJson writes the three.
 */
#include "stations_text.h"

#include "long_range_report.h"
#include "readings_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

// The main station's header line (without its newline), then the same columns of each other
// station k suffixed "_k"; the first column, the time, is shared.
std::string StationsHeader(const std::string& mainCsv, std::size_t stations)
{
    const std::string header = mainCsv.substr(0, mainCsv.find('\n'));
    // The text from the first comma on, that comma included, so every column name in it starts
    // with its own comma. The header must have at least one column after the time.
    const std::string columns = header.substr(header.find(','));
    std::string out = header;
    for (std::size_t k = 2; k <= stations; ++k) {
        const std::string suffix = '_' + std::to_string(k);
        std::size_t start = 0;
        while (start < columns.size()) {
            // The search starts behind the column's own comma. After the last column find returns
            // npos, which min cuts to the end of the text: ",a,b" becomes ",a_2,b_2" for station
            // 2.
            const std::size_t end = std::min(columns.find(',', start + 1), columns.size());
            out.append(columns, start, end - start);
            out += suffix;
            start = end;
        }
    }
    out += '\n';
    return out;
}

void AppendEmpty(std::string& out, int fields)
{
    // A field is its comma plus its text, so n commas are n empty fields. The count must match
    // what the filled branch of the caller writes.
    out.append(std::size_t(fields), ',');
}

// Two decimals as a JSON number, free of the C locale, never "-0.00".
std::string TwoDecimalsJson(double value)
{
    // The values come from differences of finite floats, at most 39 digits before the point, so 64
    // characters hold them with sign and decimals.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return WithoutNegativeZero(std::string(text, end.ptr));
}

std::string QuantitiesJson(const DifferenceFold (&folds)[3], const char* countName)
{
    // The names go by index: the callers must fill folds 0, 1 and 2 in this order.
    const char* names[] = {"temperature", "humidity", "pressure"};
    std::string out = "{";
    for (int q = 0; q < 3; ++q) {
        if (q > 0)
            out += ',';
        out += '"';
        out += names[q];
        out += "\":";
        out += DifferenceJson(folds[q], countName);
    }
    out += '}';
    return out;
}

} // namespace

std::string StationsDayCsv(std::span<const DaySeries* const> stations)
{
    const auto empty = std::make_unique<DaySeries>();
    // StationsHeader cuts at the first newline, so an empty day is enough to get the columns of
    // DayCsv.
    std::string out = StationsHeader(DayCsv(*empty), stations.size());
    for (int i = 0; i < kMinutesPerDay; ++i) {
        const auto m = std::size_t(i);
        // A station that was not loaded is a null pointer and counts as having no minute.
        const bool any = std::any_of(stations.begin(), stations.end(),
                                     [&](const DaySeries* d) { return d && d->present[m]; });
        if (!any)
            continue;
        AppendMinuteTime(out, i);
        for (const DaySeries* d : stations) {
            if (d && d->present[m])
                AppendCsvFields(out, {d->temperature[m], d->humidity[m], d->pressure[m],
                                   d->seaLevelPressure[m]});
            else
                AppendEmpty(out, 4);
        }
        out += '\n';
    }
    return out;
}

std::string StationsPeriodCsv(Date start, std::span<const std::span<const PeriodBin>> stations)
{
    std::string out = StationsHeader(PeriodCsv(start, {}), stations.size());
    const std::size_t bins = stations.empty() ? 0 : stations.front().size();
    auto has = [](std::span<const PeriodBin> s, std::size_t i) {
        // The spans may differ in length; the index is checked before the bin is read.
        return i < s.size() && s[i].present;
    };
    for (std::size_t i = 0; i < bins; ++i) {
        if (std::none_of(stations.begin(), stations.end(),
                         [&](std::span<const PeriodBin> s) { return has(s, i); }))
            continue;
        AppendBinTime(out, start, i);
        for (std::span<const PeriodBin> s : stations) {
            if (!has(s, i)) {
                AppendEmpty(out, 8);
                continue;
            }
            const PeriodBin& b = s[i];
            AppendCsvFields(out, {b.minTemperature, b.maxTemperature, b.minHumidity, b.maxHumidity,
                               b.minPressure, b.maxPressure, b.seaLevelAtMinPressure,
                               b.seaLevelAtMaxPressure});
        }
        out += '\n';
    }
    return out;
}

std::string StationsLongRangeCsv(Date first, std::span<const std::span<const DaySummary>> stations)
{
    std::string out = StationsHeader(LongRangeCsv(first, {}), stations.size());
    const std::size_t days = stations.empty() ? 0 : stations.front().size();
    Date date = first;
    for (std::size_t i = 0; i < days; ++i) {
        out += IsoDate(date);
        for (std::span<const DaySummary> s : stations) {
            // A day inside the span is written even without readings, with its 0 minutes. Past the
            // span's end all 13 fields stay empty, which must equal the number
            // AppendDaySummaryFields writes.
            if (i < s.size())
                AppendDaySummaryFields(out, s[i]);
            else
                AppendEmpty(out, 13);
        }
        out += '\n';
        // The date moves once per row, in step with i, so the summaries must be consecutive days
        // from `first`.
        date += std::chrono::days{1};
    }
    return out;
}

void DifferenceFold::Add(float station1, float other)
{
    if (!std::isfinite(station1) || !std::isfinite(other))
        return;
    // Subtracted as doubles, where two finite floats cannot overflow. With 20.5 at station 1 and
    // 19.25 at the other, d is -1.25: negative means the other station reads lower.
    const double d = double(other) - double(station1);
    // The first difference replaces the starting zeros; otherwise differences of 2 and 3 would
    // give a minimum of 0.
    m_min = m_count == 0 ? d : std::min(m_min, d);
    m_max = m_count == 0 ? d : std::max(m_max, d);
    m_sum += d;
    ++m_count;
}

std::string DifferenceJson(const DifferenceFold& fold, const char* countName)
{
    std::string out = "{";
    // Also keeps Mean() from dividing by a count of zero.
    if (fold.Count() > 0) {
        out += "\"mean\":" + TwoDecimalsJson(fold.Mean());
        out += ",\"min\":" + TwoDecimalsJson(fold.Min());
        out += ",\"max\":" + TwoDecimalsJson(fold.Max()) + ',';
    }
    out += '"';
    out += countName;
    out += "\":" + std::to_string(fold.Count()) + '}';
    return out;
}

std::string DayDifferencesJson(const DaySeries& station1, const DaySeries& other)
{
    DifferenceFold folds[3];
    for (std::size_t m = 0; m < std::size_t(kMinutesPerDay); ++m) {
        // Both must have the minute, but one may still lack a quantity. Add then skips it, so the
        // three counts can differ.
        if (!station1.present[m] || !other.present[m])
            continue;
        folds[0].Add(station1.temperature[m], other.temperature[m]);
        folds[1].Add(station1.humidity[m], other.humidity[m]);
        folds[2].Add(station1.pressure[m], other.pressure[m]);
    }
    return QuantitiesJson(folds, "minutes");
}

std::string LongRangeDifferencesJson(std::span<const DaySummary> station1,
                                     std::span<const DaySummary> other)
{
    DifferenceFold folds[3];
    // Days are paired by index, so both spans have to start on the same date.
    for (std::size_t i = 0; i < std::min(station1.size(), other.size()); ++i) {
        // A day without readings has NaN means: none.
        folds[0].Add(station1[i].temperature.mean, other[i].temperature.mean);
        folds[1].Add(station1[i].humidity.mean, other[i].humidity.mean);
        folds[2].Add(station1[i].pressure.mean, other[i].pressure.mean);
    }
    return QuantitiesJson(folds, "days");
}
