/*
 * Decides from a column's header what the column holds. ReadHeaderWords lowers the ASCII letters
 * and cuts the header into words, then tests for a quality label, for one role, and for marks that
 * refine it, such as unit, place and pressure kind. The tests differ in strictness: AnyWord wants
 * a whole word, AnyWordStarting a word's beginning, AnyPart any stretch of the lowered text. The
 * names passed to them must be in lower case, since only the header is lowered.
 */
#include "import_words.h"

#include <string>
#include <vector>

namespace {

bool Contains(std::string_view s, std::string_view part)
{
    return s.find(part) != std::string_view::npos;
}

// The header in lower case cut into words: runs of letters and digits, and of characters
// beyond ASCII ("temperature", "°c", "気温"); "Pressure (hPa)" is "pressure", "hpa".
std::vector<std::string> Words(std::string_view header, std::string& lower)
{
    lower.clear();
    for (const char c : header)
        lower += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    std::vector<std::string> words;
    std::string word;
    for (const char c : lower) {
        // Bytes from 0x80 up are pieces of UTF-8 characters; taking them as word characters keeps
        // "気温" and "°c" whole. The cast is needed where char is signed and these bytes are
        // negative.
        const bool inWord = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            static_cast<unsigned char>(c) >= 0x80;
        if (inWord) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// A name with its unit glued on ("TemperatureF", "PressureIn", "tempc"): the unit's word, or
// empty.
std::string_view GluedUnit(std::string_view word, std::initializer_list<std::string_view> names)
{
    // Longer names must stand before their own beginnings: with "temp" first, "temperaturef" would
    // give "eraturef" instead of "f". A bare "temperature" gives "erature" from "temp", which
    // matches no unit. The result points into `word`, which has to outlive it.
    for (const std::string_view name : names)
        if (StartsWith(word, name) && word.size() > name.size())
            return word.substr(name.size());
    return {};
}

std::optional<TemperatureUnit> TemperatureUnitOf(std::string_view lower,
                                                 const std::vector<std::string>& words)
{
    // Symbols are sought in the whole text because they may be joined to other characters, as in
    // "気温℃", which is a single word.
    if (Contains(lower, "°f") || Contains(lower, "℉"))
        return TemperatureUnit::Fahrenheit;
    if (Contains(lower, "°c") || Contains(lower, "℃"))
        return TemperatureUnit::Celsius;
    for (const std::string& w : words) {
        std::string_view unit = w;
        if (const std::string_view glued = GluedUnit(w, {"temperature", "temp"}); !glued.empty())
            unit = glued;
        if (unit == "f" || unit == "degf" || unit == "fahrenheit")
            return TemperatureUnit::Fahrenheit;
        if (unit == "c" || unit == "degc" || unit == "celsius")
            return TemperatureUnit::Celsius;
    }
    return std::nullopt;
}

std::optional<PressureUnit> PressureUnitOf(const std::vector<std::string>& words)
{
    for (const std::string& w : words) {
        std::string_view unit = w;
        if (const std::string_view glued =
                GluedUnit(w, {"pressure", "press", "barometer", "barom"});
            !glued.empty())
            unit = glued;
        if (unit == "hpa" || unit == "mbar" || unit == "mb" || unit == "hectopascal")
            return PressureUnit::Hectopascal;
        if (unit == "kpa")
            return PressureUnit::Kilopascal;
        if (unit == "pa" || unit == "pascal")
            return PressureUnit::Pascal;
        if (unit == "inhg" || unit == "in" || unit == "inch")
            return PressureUnit::InchOfMercury;
        if (unit == "mmhg" || unit == "torr")
            return PressureUnit::MillimetreOfMercury;
    }
    return std::nullopt;
}

// Whole words keep short names from matching inside longer ones: "low" is not found in "flow".
bool AnyWord(const std::vector<std::string>& words, std::initializer_list<std::string_view> names)
{
    for (const std::string& w : words)
        for (const std::string_view name : names)
            if (w == name)
                return true;
    return false;
}

bool AnyWordStarting(const std::vector<std::string>& words,
                     std::initializer_list<std::string_view> prefixes)
{
    for (const std::string& w : words)
        for (const std::string_view prefix : prefixes)
            if (StartsWith(w, prefix))
                return true;
    return false;
}

// Serves text without word breaks, such as Japanese, and compounds: "druck" is found in
// "luftdruck".
bool AnyPart(std::string_view lower, std::initializer_list<std::string_view> parts)
{
    for (const std::string_view part : parts)
        if (Contains(lower, part))
            return true;
    return false;
}

} // namespace

HeaderWords ReadHeaderWords(std::string_view header)
{
    HeaderWords h;
    std::string lower;
    const std::vector<std::string> words = Words(header, lower);
    // A header of blanks or signs alone has no words; the uses of words[0] below rely on this
    // return.
    if (words.empty())
        return h;

    // Comes before the roles, so "Temperature flag" is a quality label and gets no role.
    if (AnyPart(lower, {"品質情報", "均質番号", "現象なし情報"}) ||
        AnyWord(words, {"quality", "flag", "qc"})) {
        h.qualityLabel = true;
        return h;
    }

    // The first match gives the role, so order counts: "Date/Time" is Time because that test
    // precedes Date. A single letter counts only with at most one more word: "T (°C)" is "t" and
    // "°c", a temperature. A derived figure keeps its role: "最高気温" is Temperature with `derived`
    // set, so callers have to look at both.
    if (AnyPart(lower, {"温度", "気温"}) || AnyWordStarting(words, {"temp"}) ||
        (words.size() <= 2 && words[0] == "t"))
        h.role = ImportColumn::Temperature;
    else if (AnyPart(lower, {"湿度", "feucht", "umidit", "fukt"}) ||
             AnyWordStarting(words, {"hum"}) || AnyWord(words, {"rh"}) ||
             (words.size() <= 2 && words[0] == "h"))
        h.role = ImportColumn::Humidity;
    else if (AnyPart(lower, {"気圧", "druck"}) ||
             AnyWordStarting(words, {"press", "baro", "hpa", "mbar"}) ||
             AnyWord(words, {"bar", "slp", "qnh", "qfe", "mslp"}) ||
             (words.size() <= 2 && words[0] == "p"))
        h.role = ImportColumn::Pressure;
    else if (AnyPart(lower, {"日時", "時刻", "時間", "zeit", "heure"}) ||
             AnyWordStarting(words, {"time", "datetime"}) ||
             AnyWord(words, {"timestamp", "time_hour"}) || lower.ends_with("time"))
        h.role = ImportColumn::Time;
    else if (AnyPart(lower, {"日付", "年月日", "datum", "fecha"}) ||
             AnyWordStarting(words, {"date"}) || AnyWord(words, {"day"}))
        h.role = ImportColumn::Date;

    // Derived figures that only look like the quantities, and a day's extremes.
    h.derived =
        AnyPart(lower, {"露点", "体感", "蒸気圧", "湿球", "不快", "日照", "最高", "最低", "絶対",
                        "電池"}) ||
        AnyWordStarting(words, {"dew", "feels", "heat", "chill", "wetbulb", "vapo", "battery",
                                "voc", "co2", "co₂", "pm1", "pm2", "pm10", "index", "thw"}) ||
        AnyWord(words, {"dpt", "vpd", "wet", "hi", "high", "low", "lo", "max", "min", "maximum",
                        "minimum", "apparent"}) ||
        (h.role == ImportColumn::Humidity && AnyWordStarting(words, {"abs"}));
    // "in" counts only as the first word, since later it may be the inch, as in "Pressure (in)".
    h.indoor = AnyPart(lower, {"室内", "屋内"}) || AnyWord(words, {"indoor", "inside", "inner"}) ||
               words[0] == "in";
    h.outdoor = AnyPart(lower, {"屋外", "外気"}) ||
                AnyWord(words, {"outdoor", "outside", "out", "outer", "exterior"});
    if (h.role == ImportColumn::Pressure) {
        // Sea level is tested first: "Station pressure reduced to sea level" has words of both
        // kinds and is SeaLevel. With neither, pressureKind keeps its default.
        if (AnyPart(lower, {"海面", "sea", "reduced"}) ||
            AnyWord(words, {"relative", "rel", "slp", "qnh", "msl", "mslp"}))
            h.pressureKind = PressureKind::SeaLevel;
        else if (AnyPart(lower, {"現地"}) ||
                 AnyWord(words, {"absolute", "abs", "station", "stn", "qfe"}))
            h.pressureKind = PressureKind::Station;
        h.pressureUnit = PressureUnitOf(words);
    }
    if (h.role == ImportColumn::Temperature)
        h.temperatureUnit = TemperatureUnitOf(lower, words);
    // The endings catch a zone glued to the name: "TimeUTC" is the one word "timeutc".
    if (h.role == ImportColumn::Time || h.role == ImportColumn::Date)
        h.utc = AnyWord(words, {"utc", "gmt", "zulu"}) || lower.ends_with("utc") ||
                lower.ends_with("gmt");
    // Asked only without a role, so "Station pressure" stays a pressure column.
    if (!h.role)
        h.stationNames =
            AnyPart(lower, {"観測所", "地点"}) ||
            AnyWord(words, {"origin", "station", "site", "location", "stationid", "station_id"});
    return h;
}

bool NamesImportColumn(std::string_view header)
{
    // A quality label counts although it has no role; station names and derived figures without a
    // role do not.
    const HeaderWords h = ReadHeaderWords(header);
    return h.role.has_value() || h.qualityLabel;
}
