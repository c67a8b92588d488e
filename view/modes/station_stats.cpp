/*
 * Extends the main station's JSON object with an entry for each other station and, for a day or a
 * long range, with their differences from the main one. The three public functions differ only in
 * the callback they give WithStations for those differences; a period gives none. The JSON is put
 * together as text, by cutting closing braces off and putting them back, so the strings handed in
 * must be complete objects.
 */
#include "station_stats.h"

#include "loaded_readings.h"
#include "stations.h"
#include "stations_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

// A JSON string, quoted and escaped.
std::string JsonText(const QString& text)
{
    // A QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the two brackets are cut off again.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString(); // ["..."]
}

// The fields of a mode's --stats object after its "mode", without the braces.
std::string FieldsAfterMode(const std::string& json)
{
    // The first comma is taken as the end of the mode, so the mode's value must hold none:
    // {"mode":"m","status":1} gives "status":1, and an object with nothing but its mode gives an
    // empty string.
    const std::size_t comma = json.find(',');
    const std::size_t end = json.rfind('}');
    if (comma == std::string::npos || end == std::string::npos || end < comma)
        return {};
    return json.substr(comma + 1, end - comma - 1);
}

std::string StationEntry(int number, const StationReadings& s, const GraphSource& source,
                         const GraphMode& mode)
{
    const Station& station = s.station;
    std::string out = "{\"station\":" + std::to_string(number);
    out += ",\"name\":" + JsonText(station.name);
    out += ",\"folder\":" + JsonText(station.folder);
    out += ",\"altitude\":";
    out += station.altitude ? std::to_string(*station.altitude) : std::string("null");
    // The mode is asked as if this station's readings were the main ones, under the same
    // selection, window width and zoom.
    const std::string fields = FieldsAfterMode(
        mode.StatsJson(GraphSource{source.selection, s.readings, source.clientRight, source.zoom}));
    if (!fields.empty())
        out += ',' + fields;
    out += '}';
    return out;
}

using Differences = std::function<std::string(const StationReadings&)>;

std::string WithStations(std::string mainJson, const GraphSource& source, const GraphMode& mode,
                         const Differences& differences)
{
    // Cutting at the last brace also drops a newline after it; both are put back at the end.
    const std::size_t end = mainJson.rfind('}');
    if (end == std::string::npos)
        return mainJson;
    mainJson.resize(end);
    mainJson += ",\"stations\":[";
    for (std::size_t i = 0; i < source.others.size(); ++i) {
        if (i > 0)
            mainJson += ',';
        mainJson += StationEntry(int(i) + 2, source.others[i], source, mode);
    }
    mainJson += ']';
    if (differences) {
        mainJson += ",\"differences\":[";
        for (std::size_t i = 0; i < source.others.size(); ++i) {
            if (i > 0)
                mainJson += ',';
            mainJson += "{\"station\":" + std::to_string(i + 2) + ',';
            // Must be an object with at least one field: its opening brace is dropped here, and
            // its closing brace ends the entry begun above.
            const std::string quantities = differences(source.others[i]);
            mainJson += quantities.substr(1); // its fields after ours
        }
        mainJson += ']';
    }
    mainJson += "}\n";
    return mainJson;
}

} // namespace

std::string DayStationsStats(std::string mainJson, const GraphSource& source, const GraphMode& mode)
{
    const DaySeries& station1 = *source.readings.m_day;
    const auto empty = std::make_unique<DaySeries>();
    // A station without readings is compared with an empty series, so it still gets its entry.
    return WithStations(std::move(mainJson), source, mode, [&](const StationReadings& s) {
        return DayDifferencesJson(station1, s.HasReadings() ? *s.readings.m_day : *empty);
    });
}

std::string PeriodStationsStats(std::string mainJson, const GraphSource& source,
                                const GraphMode& mode)
{
    return WithStations(std::move(mainJson), source, mode, nullptr);
}

std::string LongRangeStationsStats(std::string mainJson, const GraphSource& source,
                                   const GraphMode& mode)
{
    const LongRange& range = source.readings.m_longRange;
    return WithStations(std::move(mainJson), source, mode, [&](const StationReadings& s) {
        const LongRange& other = s.readings.m_longRange;
        // No start date is passed on with the days, so another station's are used only if its
        // range begins on the same date; otherwise an empty span stands for them.
        const bool same =
            s.readings.m_longRangeStatus == LongRangeStatus::Loaded && other.first == range.first;
        return LongRangeDifferencesJson(range.days, same ? std::span<const DaySummary>(other.days)
                                                         : std::span<const DaySummary>{});
    });
}
