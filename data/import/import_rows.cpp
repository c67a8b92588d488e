/*
 * Turns one split line into a written time and three floats, and keeps the tallies by which a
 * whole column can be judged. Read filters by station, parses time and values, then drops values
 * by quality flag and by physical limits; the order matters, because sea-level pressure is brought
 * to station level with a temperature that has passed its own checks. Lines that cannot be read go
 * through Skip, which counts them and keeps the first problem for the report. ImplausibleColumn
 * uses the counts gathered by Read, so it belongs after the rows have been read.
 */
#include "import_rows.h"

#include "import_values.h"
#include "physical_limits.h"
#include "sea_level.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
// Of a station column's names, as many as a refusal names.
constexpr std::size_t kShownStations = 10;
// The share of a column's numbers outside the limits from which the column is refused: a
// sensor's failed reads are a few in a thousand, a column in another unit (°F read as °C in
// summer, inHg as hPa) has far more.
constexpr double kImplausibleShare = 0.2;

// These three arrays share one index: 0 temperature, 1 humidity, 2 pressure. The same index plus 2
// finds the quantity in the layout's `columns`, after time and date.
const PhysicalLimits kLimits[3] = {kTemperatureLimits, kHumidityLimits, kStationPressureLimits};
const char* const kQuantities[3] = {"temperature", "humidity", "pressure"};
const char* const kQuantitiesJapanese[3] = {"温度", "湿度", "気圧"};

std::string ShortCell(std::string_view cell)
{
    constexpr std::size_t kShown = 40;
    if (cell.size() <= kShown)
        return std::string(cell);
    // Cut at a character's start, not inside one.
    std::size_t cut = kShown;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If one occupies bytes 39 to 41, byte
    // 40 is such a byte and the cut moves back to 39, leaving the character out whole.
    while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(cell.substr(0, cut)) + "...";
}

// The limits in double: a value read as another unit may be beyond the range of float.
bool Within(const PhysicalLimits& limits, double value)
{
    return value >= double(limits.lowest) && value <= double(limits.highest);
}

std::string Number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

// For example, 77 °F gives 45 * 5 / 9 = 25 °C; a value already in Celsius is returned unchanged.
double ToCelsius(double value, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? (value - 32.0) * 5.0 / 9.0 : value;
}

// For example, 29.92 inHg gives about 1013.21 hPa. ImplausibleColumn undoes these conversions with
// the same factors, so a change here has to be made there as well.
double ToHectopascal(double value, PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::Kilopascal:
        return value * 10.0;
    case PressureUnit::InchOfMercury:
        return value * 33.8638866667;
    case PressureUnit::MillimetreOfMercury:
        return value * 1.33322387415;
    case PressureUnit::Pascal:
        return value / 100.0;
    case PressureUnit::Hectopascal:
        break;
    }
    return value;
}

ImportRowReader::ImportRowReader(const ImportLayout& layout, ImportRows& rows)
    : m_layout(layout), m_rows(rows)
{
}

ImportRowReader::Result ImportRowReader::Skip(std::size_t line, int column, std::string_view cell,
                                              std::string english, std::string japanese)
{
    ++m_rows.skipped;
    if (m_rows.skippedLines.size() < kShownSkippedLines)
        m_rows.skippedLines.push_back(line);
    if (m_rows.firstProblem.line == 0)
        m_rows.firstProblem = {line, column, ShortCell(cell), std::move(english),
                               std::move(japanese)};
    return Result::Skipped;
}

// A value cell: a number (converted and rounded to two decimals where its unit is not the
// logger's), NaN when marked missing; false when it is neither.
bool ImportRowReader::ReadValue(std::string_view cell, int quantity, float& out)
{
    cell = TrimmedCell(cell);
    if (IsMissingMark(cell)) {
        out = kMissing;
        return true;
    }
    // Humidity has no unit to choose, so quantity 1 is not converted.
    const bool converted =
        (quantity == 0 && m_layout.temperatureUnit != TemperatureUnit::Celsius) ||
        (quantity == 2 && m_layout.pressureUnit != PressureUnit::Hectopascal);
    // A value already in the logger's unit is parsed straight into the float and is not rounded.
    if (!converted) {
        if (!ParseImportNumber(cell, m_layout.decimalComma, out))
            return false;
        ++m_numbers[std::size_t(quantity)];
        return true;
    }
    double value = 0;
    if (!ParseImportNumber(cell, m_layout.decimalComma, value))
        return false;
    // Counted once parsed, before any limit is applied: this is the total against which
    // ImplausibleColumn sets the values out of limits. Cells marked missing are not in it.
    ++m_numbers[std::size_t(quantity)];
    const double inUnit = quantity == 0 ? ToCelsius(value, m_layout.temperatureUnit)
                                        : ToHectopascal(value, m_layout.pressureUnit);
    // For example, 77.5 °F is 25.2777... °C and becomes 25.28. Working in double keeps the
    // rounding apart from the narrowing to float.
    const double rounded = std::round(inUnit * 100.0) / 100.0;
    // Beyond the float range the value is out of every limit; say so without narrowing it.
    out = std::fabs(rounded) <= double(std::numeric_limits<float>::max())
              ? float(rounded)
              : std::numeric_limits<float>::infinity();
    return true;
}

ImportRowReader::Result ImportRowReader::Read(const ImportLine& line, WrittenTime& t,
                                              std::array<float, 3>& values)
{
    // Column -1 says that the problem is the line as a whole and not one of its cells.
    if (line.tooLong) {
        return Skip(line.number, -1, {},
                    "a line of at most " + std::to_string(kMaxImportLineBytes / 1024) + " KB",
                    std::to_string(kMaxImportLineBytes / 1024) + " KB 以下の行");
    }
    if (TrimmedCell(line.text).empty())
        return Result::Blank;
    // m_fields and m_unquoted are members so that their storage is reused from row to row. The
    // fields are views and serve this line only; SkipUnplacedTime still reads them after Read has
    // returned.
    SplitImportLine(line.text, m_layout.delimiter, m_fields, m_unquoted);
    const std::size_t n = line.number;

    if (m_layout.stationColumn >= 0) {
        const std::string_view station =
            std::size_t(m_layout.stationColumn) < m_fields.size()
                ? TrimmedCell(m_fields[std::size_t(m_layout.stationColumn)])
                : std::string_view();
        // Rows of one station come together: a new name is looked up only when it changes.
        if (!station.empty() && station != m_lastStation) {
            m_lastStation = station;
            if (std::find(m_stationsSeen.begin(), m_stationsSeen.end(), station) ==
                m_stationsSeen.end()) {
                ++m_stationCount;
                if (m_stationsSeen.size() < kShownStations)
                    m_stationsSeen.emplace_back(station);
            }
        }
        // The filter comes after the names are noted, so stationsSeen also lists stations whose
        // rows are not taken. A row too short to have a station cell compares as empty and is
        // passed over here when a station is set.
        if (!m_layout.station.empty() && station != m_layout.station) {
            ++m_rows.otherStations;
            return Result::OtherStation;
        }
    }

    const int timeColumn = m_layout.columns[std::size_t(ImportColumn::Time)];
    const int dateColumn = m_layout.columns[std::size_t(ImportColumn::Date)];
    // A column the row is too short for reads as an empty cell. So does column -1, which as a
    // size_t is larger than any field count.
    const auto field = [&](int c) {
        return std::size_t(c) < m_fields.size() ? m_fields[std::size_t(c)] : std::string_view();
    };
    if (!ParseWrittenTime(field(timeColumn), t))
        return Skip(n, timeColumn, field(timeColumn), "a date and time", "日付と時刻");
    // The time cell has been parsed into `t` by now. It is set aside because parsing the date cell
    // writes to `t` again. The date cell must hold no clock and the time cell no date, so the two
    // cannot contradict each other.
    if (dateColumn >= 0) {
        // The date from its column, the clock from the time column.
        const WrittenTime clock = t;
        if (!ParseWrittenTime(field(dateColumn), t) || !t.hasDate || t.hasClock)
            return Skip(n, dateColumn, field(dateColumn), "a date", "日付");
        if (!clock.hasClock || clock.hasDate)
            return Skip(n, timeColumn, field(timeColumn), "a time of day", "時刻");
        TakeClock(t, clock); // 24:00 included: the next day's midnight
    }

    // `any` tells a row with no values at all, which is skipped as unreadable, from one whose
    // values are dropped further down, which ends as NoReading.
    bool any = false;
    for (int q = 0; q < 3; ++q) {
        values[std::size_t(q)] = kMissing;
        const int c = m_layout.columns[std::size_t(q) + 2];
        // A quantity without a column, or beyond the end of a short row, stays NaN and does not
        // spoil the row.
        if (c < 0 || std::size_t(c) >= m_fields.size())
            continue;
        // One cell that is neither a number nor a missing mark skips the whole row, even if its
        // other values could be read.
        if (!ReadValue(m_fields[std::size_t(c)], q, values[std::size_t(q)]))
            return Skip(n, c, m_fields[std::size_t(c)], "a number", "数値");
        any |= !std::isnan(values[std::size_t(q)]);
    }
    if (!any) {
        // The message has to point at some column: the first that the layout has of temperature,
        // humidity and pressure.
        const int c = m_layout.columns[std::size_t(ImportColumn::Temperature)] >= 0
                          ? m_layout.columns[std::size_t(ImportColumn::Temperature)]
                      : m_layout.columns[std::size_t(ImportColumn::Humidity)] >= 0
                          ? m_layout.columns[std::size_t(ImportColumn::Humidity)]
                          : m_layout.columns[std::size_t(ImportColumn::Pressure)];
        return Skip(n, c, field(c), "a value of temperature, humidity or pressure",
                    "温度、湿度、気圧のいずれかの値");
    }

    // The source's own verdict: a JMA value whose 品質情報 is below 5 is no reading.
    for (std::size_t q = 0; q < 3; ++q) {
        const int c = m_layout.qualityColumns[q];
        if (c < 0 || std::isnan(values[q]))
            continue;
        int flag = 0;
        const std::string_view cell = TrimmedCell(field(c));
        const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), flag);
        // The flag counts only if the whole cell is an integer. "4" drops the value and "5" keeps
        // it; an empty cell or "4a" is no flag, and the value stays.
        if (ec == std::errc() && end == cell.data() + cell.size() && flag < 5) {
            values[q] = kMissing;
            ++m_rows.poorQuality[q];
        }
    }
    // Temperature and humidity go first; pressure waits until it has been brought to station
    // level, since its limits are those of station pressure.
    for (std::size_t q = 0; q < 2; ++q) {
        if (!std::isnan(values[q]) && !kLimits[q].Holds(values[q])) {
            // The first value outside is kept as the example that ImplausibleColumn quotes; the
            // count goes up for each one.
            if (m_rows.outOfLimits[q]++ == 0)
                m_outsideExample[q] = values[q];
            values[q] = kMissing;
        }
    }
    float& pressure = values[2];
    if (!std::isnan(pressure) && m_layout.pressureKind == PressureKind::SeaLevel) {
        // This also catches a temperature just dropped by its flag or its limits, which must not
        // enter the reduction.
        if (std::isnan(values[0])) {
            ++m_rows.seaLevelWithoutTemperature;
            pressure = kMissing;
        } else if (std::isfinite(pressure)) {
            // An infinite pressure, the mark of a value too large for float, skips the reduction
            // and goes to the limit check as it is.
            pressure = StationPressureFromSeaLevel(pressure, values[0], float(m_layout.altitude));
        }
    }
    if (!std::isnan(pressure) && !kLimits[2].Holds(pressure)) {
        if (m_rows.outOfLimits[2]++ == 0)
            m_outsideExample[2] = pressure;
        pressure = kMissing;
    }
    if (std::isnan(values[0]) && std::isnan(values[1]) && std::isnan(values[2]))
        return Result::NoReading;
    return Result::Row;
}

// Call this for the line that Read was last given: the cell quoted comes from the fields of that
// split. The date column is named where there is one, otherwise the time column.
ImportRowReader::Result ImportRowReader::SkipUnplacedTime(const ImportLine& line)
{
    const int c = m_layout.columns[std::size_t(ImportColumn::Date)] >= 0
                      ? m_layout.columns[std::size_t(ImportColumn::Date)]
                      : m_layout.columns[std::size_t(ImportColumn::Time)];
    return Skip(line.number, c,
                std::size_t(c) < m_fields.size() ? m_fields[std::size_t(c)] : std::string_view(),
                "a date of the calendar", "暦にある日付");
}

// Looks at temperature, humidity and pressure in turn and reports the first column at fault, so
// one call names at most one.
ImportMessage ImportRowReader::ImplausibleColumn() const
{
    for (std::size_t q = 0; q < 3; ++q) {
        const std::size_t outside = m_rows.outOfLimits[q];
        // Of 200 numbers, 39 outside pass and 40 are refused. The test for 0 is needed because a
        // quantity without numbers would otherwise compare 0 with 0 and be reported.
        if (outside == 0 || double(outside) < kImplausibleShare * double(m_numbers[q]))
            continue;
        const int c = m_layout.columns[q + 2];
        // Columns count from 0 in the layout and from 1 in the message. The header's text is added
        // where the column has one.
        std::string column = std::to_string(c + 1);
        if (std::size_t(c) < m_layout.header.size() && !m_layout.header[std::size_t(c)].empty())
            column += " \"" + m_layout.header[std::size_t(c)] + "\"";
        const double value = m_outsideExample[q];
        // The value as written, and the unit that would make it a reading.
        std::string written, unit, unitJapanese;
        const PhysicalLimits& limits = kLimits[q];
        if (q == 0) {
            // The example was stored in °C, so for a Fahrenheit column it is turned back to show
            // the figure as the file has it. The other unit is then tried: 95 read as °C would be
            // 35 °C if it were °F.
            const double raw = m_layout.temperatureUnit == TemperatureUnit::Fahrenheit
                                   ? value * 9.0 / 5.0 + 32.0
                                   : value;
            written = Number(std::round(raw * 100.0) / 100.0);
            if (m_layout.temperatureUnit == TemperatureUnit::Celsius &&
                Within(limits, ToCelsius(raw, TemperatureUnit::Fahrenheit)))
                unit = "°F (--units temperature=F)";
            else if (m_layout.temperatureUnit == TemperatureUnit::Fahrenheit && Within(limits, raw))
                unit = "°C (--units temperature=C)";
        } else if (q == 2 && m_layout.pressureKind == PressureKind::Station) {
            // Undoes ToHectopascal to get the figure in the file. Only pressure given as station
            // pressure comes here: a sea-level value has been changed by the altitude and
            // temperature of its row, so its written figure is no longer at hand.
            double raw = value;
            switch (m_layout.pressureUnit) {
            case PressureUnit::Kilopascal:
                raw = value / 10.0;
                break;
            case PressureUnit::InchOfMercury:
                raw = value / 33.8638866667;
                break;
            case PressureUnit::MillimetreOfMercury:
                raw = value / 1.33322387415;
                break;
            case PressureUnit::Pascal:
                raw = value * 100.0;
                break;
            case PressureUnit::Hectopascal:
                break;
            }
            written = Number(std::round(raw * 100.0) / 100.0);
            const std::pair<PressureUnit, const char*> units[] = {
                {PressureUnit::Hectopascal, "hPa"},
                {PressureUnit::Kilopascal, "kPa"},
                {PressureUnit::InchOfMercury, "inHg"},
                {PressureUnit::MillimetreOfMercury, "mmHg"},
                {PressureUnit::Pascal, "Pa"}};
            // The first other unit that brings the figure inside the limits is the one suggested,
            // so the order of the table decides when several would fit. For example, 101.3 in a
            // column read as hPa comes to 1013 hPa when tried as kPa.
            for (const auto& [candidate, name] : units) {
                const double hpa = ToHectopascal(raw, candidate);
                if (candidate != m_layout.pressureUnit && Within(limits, hpa)) {
                    unit = std::string(name) + " (--units pressure=" + name + ")";
                    break;
                }
            }
        } else {
            // Humidity and sea-level pressure are quoted as stored, with no unit suggested.
            written = Number(value);
        }
        const std::string range = Number(limits.lowest) + " to " + Number(limits.highest);
        const char* units[3] = {"°C", "%", "hPa"};
        // Whole-number division rounds down: 1 of 3 is shown as 33%.
        const std::string share =
            std::to_string(outside * 100 / std::max<std::size_t>(m_numbers[q], 1)) + "%";
        // With no fitting unit, both texts say that the column is not of this quantity. The
        // Japanese one cuts `unit` at its first space, so it names "°F" and leaves out the --units
        // hint.
        return {"Column " + column + " holds " + kQuantities[q] + " such as " + written + ", " +
                    share + " of them outside " + range + " " + units[q] + ": " +
                    (unit.empty() ? std::string("it is no ") + kQuantities[q] + " column"
                                  : "it is probably in " + unit) +
                    ".",
                "列 " + column + " の" + kQuantitiesJapanese[q] + "の値 (" + written +
                    " など) の " + share + " が " + Number(limits.lowest) + "～" +
                    Number(limits.highest) + " " + units[q] + " の範囲外です" +
                    (unit.empty()
                         ? std::string("。") + kQuantitiesJapanese[q] + "の列ではありません。"
                         : "。単位はおそらく " + unit.substr(0, unit.find(' ')) + " です。")};
    }
    return {};
}
