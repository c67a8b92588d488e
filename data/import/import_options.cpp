/*
 * Turns the text of --map and --units into settings of an ImportOverrides. Both entry points hand
 * their text to EachPair, which cuts it at commas, splits each piece at its first '=' and passes
 * name and value to a callback that sets an override or fills an error. An empty string returned
 * means success. Pairs are applied as they are met, so after an error the ones before it have
 * already changed the overrides.
 */
#include "import_table.h"

#include <string>
#include <utility>

namespace {

bool Assign(std::string_view key, std::string_view value, ImportOverrides& o, std::string& error)
{
    // Names and keywords are compared in lower case, but a column's or a station's name is stored
    // from `value`, in the case it was typed.
    const std::string k = LowerAscii(key), v = LowerAscii(value);
    const std::pair<const char*, ImportColumn> columns[] = {
        {"time", ImportColumn::Time},
        {"date", ImportColumn::Date},
        {"temperature", ImportColumn::Temperature},
        {"humidity", ImportColumn::Humidity},
        {"pressure", ImportColumn::Pressure},
    };
    for (const auto& [name, column] : columns) {
        if (k == name) {
            // "time=" with nothing after it leaves the loop, matches no later branch and so ends
            // in the error at the bottom.
            if (value.empty())
                break;
            o.columns[std::size_t(column)] = std::string(value);
            return true;
        }
    }
    if (k == "station" && !value.empty()) {
        o.station = std::string(value);
        return true;
    }
    // From here on, a known name with an unknown value drops out of its branch without returning,
    // so that it shares the one error message below.
    if (k == "pressure-kind") {
        if (v == "station" || v == "sea-level") {
            o.pressureKind = v == "station" ? PressureKind::Station : PressureKind::SeaLevel;
            return true;
        }
    } else if (k == "encoding") {
        ImportEncoding e;
        if (ParseImportEncoding(v, e)) {
            o.encoding = e;
            return true;
        }
    } else if (k == "delimiter") {
        const std::pair<const char*, char> names[] = {
            {"comma", ','}, {",", ','}, {"semicolon", ';'}, {";", ';'}, {"tab", '\t'}};
        for (const auto& [name, d] : names)
            if (v == name) {
                o.delimiter = d;
                return true;
            }
    } else if (k == "decimal") {
        if (v == "point" || v == "comma") {
            o.decimalComma = v == "comma";
            return true;
        }
    } else if (k == "dates") {
        if (v == "dmy" || v == "mdy") {
            o.dateOrder = v == "dmy" ? DateOrder::DayFirst : DateOrder::MonthFirst;
            return true;
        }
    }
    error = "--map: '" + std::string(key) + "=" + std::string(value) +
            "' is not understood (time, date, temperature, humidity, pressure=COL|none; "
            "encoding, delimiter, decimal, dates, station, pressure-kind).";
    return false;
}

template <class Take> std::string EachPair(std::string_view text, const char* option, Take take)
{
    std::string error;
    while (!text.empty()) {
        // Without a comma, `comma` is npos and substr takes the whole rest as the last item. A
        // comma at the very end leaves empty text and ends the loop quietly; a doubled one would
        // give an empty item, refused for having no '='.
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // The first '=' divides the item, so a value may itself hold further '=' signs.
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            return std::string(option) + ": '" + std::string(item) + "' is no NAME=VALUE.";
        if (!take(item.substr(0, eq), item.substr(eq + 1), error))
            return error;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return {};
}

} // namespace

std::string ParseImportMap(std::string_view text, ImportOverrides& overrides)
{
    // "delimiter=," would be split at its comma: take it before the split.
    std::string rest(text);
    for (const char* d : {"delimiter=,", "delimiter=;"}) {
        // Each pattern is 11 characters long with the delimiter at index 10. From
        // "time=When,delimiter=,,decimal=comma" this leaves "time=When,,decimal=comma".
        const std::size_t at = rest.find(d);
        if (at != std::string::npos) {
            overrides.delimiter = d[10];
            rest.erase(at, 11);
        }
    }
    // The cut can leave commas doubled, or at either end. They are tidied here because EachPair
    // would refuse the empty item between two commas.
    while (rest.find(",,") != std::string::npos)
        rest.erase(rest.find(",,"), 1);
    while (!rest.empty() && rest.back() == ',')
        rest.pop_back();
    while (!rest.empty() && rest.front() == ',')
        rest.erase(0, 1);
    return EachPair(rest, "--map", [&](std::string_view k, std::string_view v, std::string& e) {
        return Assign(k, v, overrides, e);
    });
}

std::string ParseImportUnits(std::string_view text, ImportOverrides& overrides)
{
    return EachPair(text, "--units", [&](std::string_view k, std::string_view v, std::string& e) {
        const std::string key = LowerAscii(k), value = LowerAscii(v);
        if (key == "temperature" && (value == "c" || value == "f")) {
            overrides.temperatureUnit =
                value == "f" ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
            return true;
        }
        // A pressure unit found in the table returns at once; one that is not goes on to the error
        // below, as does a temperature that is neither c nor f.
        if (key == "pressure") {
            const std::pair<const char*, PressureUnit> units[] = {
                {"hpa", PressureUnit::Hectopascal},
                {"kpa", PressureUnit::Kilopascal},
                {"inhg", PressureUnit::InchOfMercury},
                {"mmhg", PressureUnit::MillimetreOfMercury},
                {"pa", PressureUnit::Pascal}};
            for (const auto& [name, unit] : units)
                if (value == name) {
                    overrides.pressureUnit = unit;
                    return true;
                }
        }
        e = "--units: '" + std::string(k) + "=" + std::string(v) +
            "' is not understood (temperature=C|F, pressure=hPa|kPa|Pa|inHg|mmHg).";
        return false;
    });
}
