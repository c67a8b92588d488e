#include "import_table.h"

#include "decimal_digits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

namespace {

constexpr std::size_t kSampleLines = 50;
constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool Contains(std::string_view s, std::string_view part)
{
    return s.find(part) != std::string_view::npos;
}

// The lines of the text one after the other, without their ends (LF, CR LF, or CR alone in a
// file without LF), each with its number from 1. Nothing is kept: a year of minutes is half a
// million lines.
class LineCursor
{
public:
    explicit LineCursor(std::string_view text, std::size_t skip = 0)
        : m_text(text), m_end(text.find('\n') == std::string_view::npos ? '\r' : '\n')
    {
        std::string_view line;
        while (m_number < skip && Next(line)) {
        }
    }

    bool Next(std::string_view& line)
    {
        if (m_at >= m_text.size())
            return false;
        const char* const start = m_text.data() + m_at;
        const void* found = std::memchr(start, m_end, m_text.size() - m_at);
        const std::size_t stop =
            found ? std::size_t(static_cast<const char*>(found) - m_text.data()) : m_text.size();
        line = m_text.substr(m_at, stop - m_at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_at = stop + 1;
        ++m_number;
        return true;
    }

    // The number of the line Next gave last.
    std::size_t number() const { return m_number; }

private:
    std::string_view m_text;
    char m_end;
    std::size_t m_at = 0;
    std::size_t m_number = 0;
};

bool EqualsNoCase(std::string_view cell, std::string_view lower)
{
    if (cell.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i] >= 'A' && cell[i] <= 'Z' ? char(cell[i] - 'A' + 'a') : cell[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

bool IsMissingMark(std::string_view cell)
{
    if (cell.empty() || cell == "-" || cell == "--" || cell == "---")
        return true;
    // Numbers start with a digit, a sign or a point; only then is a word looked at.
    if ((cell[0] >= '0' && cell[0] <= '9') || cell[0] == '.')
        return false;
    return EqualsNoCase(cell, "na") || EqualsNoCase(cell, "n/a") || EqualsNoCase(cell, "nan") ||
           EqualsNoCase(cell, "null");
}

// A number as exports write it: a sign, digits with a point (or, with a decimal comma, a
// comma), an exponent. False for anything else, and for a value beyond the float range.
// The usual cell, a few digits with a decimal mark ("21.5", "-3", "1003,2"), as the readings
// reader takes the logger's numbers: the mantissa and the power of ten are exact floats, so
// their quotient is the decimal rounded once, the float a full conversion gives. False for
// anything else, which the full conversion then reads.
bool ShortDecimal(std::string_view cell, char mark, float& out)
{
    std::size_t i = cell[0] == '-' || cell[0] == '+' ? 1 : 0;
    std::uint32_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 7)
                return false;
            mantissa = mantissa * 10 + std::uint32_t(c - '0');
            fraction += point;
        } else if (c == mark && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    const float value = float(mantissa) / decimal_digits::kExactPowersOfTen[fraction];
    out = cell[0] == '-' ? -value : value;
    return true;
}

template <class Number> bool ParseValue(std::string_view cell, bool decimalComma, Number& out)
{
    if constexpr (std::is_same_v<Number, float>) {
        if (!cell.empty() && ShortDecimal(cell, decimalComma ? ',' : '.', out))
            return true;
    }
    char buffer[64];
    if (cell.empty() || cell.size() >= sizeof buffer)
        return false;
    std::size_t n = 0;
    std::size_t start = 0;
    if (cell[0] == '+')
        start = 1; // from_chars takes no plus sign
    for (std::size_t i = start; i < cell.size(); ++i) {
        char c = cell[i];
        if (decimalComma && c == ',')
            c = '.';
        else if (c == ',' || c == 'n' || c == 'N' || c == 'i' || c == 'I')
            return false; // no grouping commas, no nan or inf
        buffer[n++] = c;
    }
    Number value = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + n, value);
    if (ec != std::errc() || end != buffer + n || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool LooksNumeric(std::string_view cell, bool decimalComma)
{
    double value = 0;
    return ParseValue(Trimmed(cell), decimalComma, value);
}

// What a header's text names.
std::optional<ImportColumn> RoleOfHeader(std::string_view name)
{
    const std::string h = Lower(Trimmed(name));
    if (h.empty())
        return std::nullopt;
    // Derived figures that only look like the quantities.
    for (const char* other : {"dew", "露点", "feels", "heat", "体感", "absolute", "絶対", "sea",
                              "海面", "slp", "battery", "電池", "voc", "co2", "pm2"}) {
        if (Contains(h, other))
            return std::nullopt;
    }
    for (const char* word : {"温度", "気温", "temp"})
        if (Contains(h, word))
            return ImportColumn::Temperature;
    for (const char* word : {"湿度", "humid", "hum", "feuchte", "umidit", "fukt"})
        if (Contains(h, word))
            return ImportColumn::Humidity;
    for (const char* word : {"気圧", "press", "baro", "hpa", "mbar", "druck"})
        if (Contains(h, word))
            return ImportColumn::Pressure;
    for (const char* word : {"日時", "時刻", "時間", "time", "zeit", "heure"})
        if (Contains(h, word))
            return ImportColumn::Time;
    for (const char* word : {"日付", "date", "day", "年月日", "datum"})
        if (Contains(h, word))
            return ImportColumn::Date;
    // Short names on their own, with or without a unit: "T", "RH", "P [hPa]".
    const std::string_view head = std::string_view(h).substr(0, h.find_first_of(" ([_/%°℃"));
    if (head == "t")
        return ImportColumn::Temperature;
    if (head == "rh" || head == "h")
        return ImportColumn::Humidity;
    if (head == "p")
        return ImportColumn::Pressure;
    return std::nullopt;
}

std::optional<TemperatureUnit> TemperatureUnitOfHeader(std::string_view name)
{
    const std::string h = Lower(name);
    for (const char* f : {"°f", "℉", "(f)", "[f]", "degf", "fahrenheit", "_f", " f"})
        if (Contains(h, f) && !(std::string_view(f) == " f" && !h.ends_with(" f")))
            return TemperatureUnit::Fahrenheit;
    for (const char* c : {"°c", "℃", "(c)", "[c]", "degc", "celsius"})
        if (Contains(h, c))
            return TemperatureUnit::Celsius;
    return std::nullopt;
}

std::optional<PressureUnit> PressureUnitOfHeader(std::string_view name)
{
    const std::string h = Lower(name);
    if (Contains(h, "kpa"))
        return PressureUnit::Kilopascal;
    if (Contains(h, "inhg"))
        return PressureUnit::InchOfMercury;
    if (Contains(h, "mmhg"))
        return PressureUnit::MillimetreOfMercury;
    return std::nullopt;
}

// A column given by the user: its number, or the text of its header.
bool ResolveColumn(const std::string& given, const ImportLayout& layout, int& column,
                   std::string& error)
{
    if (Lower(given) == "none") {
        column = -1;
        return true;
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(given.data(), given.data() + given.size(), number);
    if (ec == std::errc() && end == given.data() + given.size()) {
        if (number < 1 || std::size_t(number) > layout.columnCount) {
            error = "--map: column " + given + " is not one of the " +
                    std::to_string(layout.columnCount) + " columns.";
            return false;
        }
        column = number - 1;
        return true;
    }
    for (std::size_t c = 0; c < layout.header.size(); ++c) {
        if (Trimmed(layout.header[c]) == Trimmed(given)) {
            column = int(c);
            return true;
        }
    }
    error = "--map: no column is headed '" + given + "'.";
    return false;
}

// How the cells of a column read as times.
struct TimeKinds
{
    int full = 0;  // date and clock, or Unix seconds
    int dates = 0; // date only
    int clocks = 0;
    int offsets = 0;
    int unix = 0;
    int yearLast = 0;
    int other = 0;
};

TimeKinds KindsOf(const std::vector<std::vector<std::string_view>>& sample, std::size_t column)
{
    TimeKinds kinds;
    WrittenTime t;
    for (const auto& fields : sample) {
        if (column >= fields.size() || Trimmed(fields[column]).empty())
            continue;
        if (!ParseWrittenTime(fields[column], t)) {
            ++kinds.other;
            continue;
        }
        if (t.unixSeconds) {
            ++kinds.unix;
            ++kinds.full;
        } else if (t.hasDate && t.hasClock) {
            ++kinds.full;
        } else if (t.hasDate) {
            ++kinds.dates;
        } else {
            ++kinds.clocks;
        }
        kinds.offsets += t.hasOffset;
        kinds.yearLast += t.hasDate && !t.yearFirst;
    }
    return kinds;
}

// Most of a column's cells (a title row or a broken one among them does not count against
// it).
bool Mostly(int count, int other)
{
    return count > 0 && count >= other;
}

std::string TimeFormText(const TimeKinds& kinds, bool split, DateOrder order, char separator)
{
    if (kinds.unix > 0)
        return "Unix seconds";
    std::string form;
    if (kinds.yearLast > 0) {
        form = separator == '.' || order == DateOrder::DayFirst ? "day, month, year"
                                                                : "month, day, year";
    } else {
        form = "year, month, day";
    }
    form += split ? " and a time column" : " and time";
    if (kinds.offsets > 0)
        form += ", with Z or an offset (converted to local time)";
    return form;
}

// The date order that makes the dates of successive rows follow each other: the day-first
// reading of 01/02, 02/02, 03/02 steps a day at a time, the month-first one a month.
DateOrder DecideDateOrder(std::string_view text, std::size_t firstLine, char delimiter,
                          int timeColumn, std::string& error)
{
    bool dayOver12 = false, monthOver12 = false;
    std::vector<std::string_view> fields;
    std::string unquoted;
    int steps[2] = {0, 0};
    Date last[2] = {};
    bool haveLast[2] = {false, false};
    std::string_view example;
    WrittenTime t;
    LineCursor lines(text, firstLine);
    for (std::string_view line; lines.Next(line);) {
        SplitImportLine(line, delimiter, fields, unquoted);
        if (std::size_t(timeColumn) >= fields.size() || !ParseWrittenTime(fields[timeColumn], t) ||
            !t.hasDate || t.yearFirst || t.dateSeparator == '.')
            continue;
        if (example.empty())
            example = Trimmed(fields[timeColumn]);
        dayOver12 |= t.first > 12;
        monthOver12 |= t.second > 12;
        const DateOrder orders[2] = {DateOrder::DayFirst, DateOrder::MonthFirst};
        for (int k = 0; k < 2; ++k) {
            Date d;
            if (!WrittenDate(t, orders[k], d))
                continue;
            if (haveLast[k] && d != last[k])
                steps[k] += std::abs((d - last[k]).count()) == 1;
            last[k] = d;
            haveLast[k] = true;
        }
    }
    if (dayOver12 && !monthOver12)
        return DateOrder::DayFirst;
    if (monthOver12 && !dayOver12)
        return DateOrder::MonthFirst;
    if (!dayOver12 && !monthOver12 && steps[0] != steps[1])
        return steps[0] > steps[1] ? DateOrder::DayFirst : DateOrder::MonthFirst;
    if (example.empty())
        return DateOrder::Unknown;
    error = "The dates (" + std::string(example) +
            ") may be day/month or month/day: say which with --map dates=dmy or --map dates=mdy.";
    return DateOrder::Unknown;
}

double Converted(double value, ImportColumn column, const ImportLayout& layout)
{
    if (column == ImportColumn::Temperature)
        return (value - 32.0) * 5.0 / 9.0;
    switch (layout.pressureUnit) {
    case PressureUnit::Kilopascal:
        return value * 10.0;
    case PressureUnit::InchOfMercury:
        return value * 33.8638866667;
    case PressureUnit::MillimetreOfMercury:
        return value * 1.33322387415;
    case PressureUnit::Hectopascal:
        break;
    }
    return value;
}

bool NeedsConversion(ImportColumn column, const ImportLayout& layout)
{
    if (column == ImportColumn::Temperature)
        return layout.temperatureUnit == TemperatureUnit::Fahrenheit;
    if (column == ImportColumn::Pressure)
        return layout.pressureUnit != PressureUnit::Hectopascal;
    return false;
}

// A value cell: a number (converted and rounded to two decimals where its unit is not the
// logger's), NaN when marked missing; false when it is neither.
bool ReadValue(std::string_view cell, ImportColumn column, const ImportLayout& layout, float& out)
{
    cell = Trimmed(cell);
    if (IsMissingMark(cell)) {
        out = kMissing;
        return true;
    }
    if (!NeedsConversion(column, layout))
        return ParseValue(cell, layout.decimalComma, out);
    double value = 0;
    if (!ParseValue(cell, layout.decimalComma, value))
        return false;
    const double rounded = std::round(Converted(value, column, layout) * 100.0) / 100.0;
    if (!(std::fabs(rounded) <= double(std::numeric_limits<float>::max())))
        return false;
    out = float(rounded);
    return true;
}

void Skip(ImportRows& rows, std::size_t line)
{
    ++rows.skipped;
    if (rows.skippedLines.size() < kShownSkippedLines)
        rows.skippedLines.push_back(line);
}

} // namespace

const char* TemperatureUnitName(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? "°F" : "°C";
}

const char* PressureUnitName(PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::Kilopascal:
        return "kPa";
    case PressureUnit::InchOfMercury:
        return "inHg";
    case PressureUnit::MillimetreOfMercury:
        return "mmHg";
    case PressureUnit::Hectopascal:
        break;
    }
    return "hPa";
}

const char* DelimiterName(char delimiter)
{
    switch (delimiter) {
    case ';':
        return "semicolon";
    case '\t':
        return "tab";
    default:
        return "comma";
    }
}

void SplitImportLine(std::string_view line, char delimiter, std::vector<std::string_view>& fields,
                     std::string& unquoted)
{
    fields.clear();
    if (line.find('"') == std::string_view::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t stop = line.find(delimiter, start);
            if (stop == std::string_view::npos) {
                fields.push_back(line.substr(start));
                return;
            }
            fields.push_back(line.substr(start, stop - start));
            start = stop + 1;
        }
    }
    // Quoted fields are copied without their quotes; the copy is never reallocated, so the
    // fields may point into it.
    unquoted.clear();
    unquoted.reserve(line.size());
    std::size_t fieldStart = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                unquoted += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                unquoted += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == delimiter) {
            fields.emplace_back(unquoted.data() + fieldStart, unquoted.size() - fieldStart);
            fieldStart = unquoted.size();
        } else {
            unquoted += c;
        }
    }
    fields.emplace_back(unquoted.data() + fieldStart, unquoted.size() - fieldStart);
}

std::string ReadImportTable(std::string_view text, const ImportOverrides& overrides,
                            ImportLayout& layout, ImportRows& rows)
{
    rows = ImportRows{};
    // The first non-empty lines, with their numbers.
    std::vector<std::pair<std::size_t, std::string_view>> sampleLines;
    {
        LineCursor cursor(text);
        for (std::string_view line; sampleLines.size() < kSampleLines && cursor.Next(line);) {
            if (!Trimmed(line).empty())
                sampleLines.emplace_back(cursor.number(), line);
        }
    }
    if (sampleLines.empty())
        return "The file holds no table: it has no lines.";

    // The delimiter: the first of tab, semicolon and comma that splits most lines alike.
    std::vector<std::string_view> fields;
    std::string unquoted;
    if (overrides.delimiter) {
        layout.delimiter = *overrides.delimiter;
    } else {
        layout.delimiter = 0;
        for (const char d : {'\t', ';', ','}) {
            std::vector<std::size_t> counts;
            for (const auto& [number, line] : sampleLines) {
                SplitImportLine(line, d, fields, unquoted);
                counts.push_back(fields.size());
            }
            std::vector<std::size_t> sorted = counts;
            std::sort(sorted.begin(), sorted.end());
            const std::size_t median = sorted[sorted.size() / 2];
            const auto alike = std::count(counts.begin(), counts.end(), median);
            if (median >= 2 && std::size_t(alike) * 2 >= counts.size()) {
                layout.delimiter = d;
                break;
            }
        }
        if (layout.delimiter == 0)
            return "The file holds no table: no comma, semicolon or tab splits its lines into "
                   "columns.";
    }

    // The header: the first line that names a column and is not all numbers and times.
    std::vector<std::vector<std::string_view>> sample;
    std::vector<std::string> sampleCopies; // quoted lines' fields point into these
    layout.headerLine = 0;
    for (const auto& [number, line] : sampleLines) {
        SplitImportLine(line, layout.delimiter, fields, unquoted);
        layout.columnCount = std::max(layout.columnCount, fields.size());
        // Lines before the header (a title, the device's name) are no rows.
        if (layout.headerLine == 0) {
            bool names = false, words = false;
            WrittenTime t;
            for (const std::string_view f : fields) {
                names |= RoleOfHeader(f).has_value();
                words |= !Trimmed(f).empty() && !LooksNumeric(f, true) && !ParseWrittenTime(f, t);
            }
            if (names && words) {
                layout.headerLine = number;
                for (const std::string_view f : fields)
                    layout.header.emplace_back(Trimmed(f));
                layout.columnCount = fields.size();
                sample.clear();
                sampleCopies.clear();
                continue;
            }
        }
        std::vector<std::string_view> row;
        for (const std::string_view f : fields) {
            sampleCopies.emplace_back(f);
            row.push_back(sampleCopies.back());
        }
        sample.push_back(std::move(row));
    }
    // The copies were moved as the vector grew: point the sample at their final places.
    {
        std::size_t k = 0;
        for (auto& row : sample)
            for (auto& f : row)
                f = sampleCopies[k++];
    }

    if (overrides.decimalComma) {
        layout.decimalComma = *overrides.decimalComma;
    } else if (layout.delimiter != ',') {
        // A decimal comma: a cell of digits with a comma and without a point.
        for (const auto& row : sample)
            for (const std::string_view f : row) {
                const std::string_view cell = Trimmed(f);
                const std::size_t comma = cell.find(',');
                if (comma != std::string_view::npos && comma > 0 &&
                    cell.find('.') == std::string_view::npos && LooksNumeric(cell, true) &&
                    cell.find(':') == std::string_view::npos)
                    layout.decimalComma = true;
            }
    }

    // The columns: the user's, else the header's names, else what the cells hold.
    auto& columns = layout.columns;
    columns.fill(-1);
    for (std::size_t c = 0; c < layout.header.size(); ++c) {
        const std::optional<ImportColumn> role = RoleOfHeader(layout.header[c]);
        if (role && columns[std::size_t(*role)] < 0)
            columns[std::size_t(*role)] = int(c);
    }
    std::vector<TimeKinds> kinds;
    for (std::size_t c = 0; c < layout.columnCount; ++c)
        kinds.push_back(KindsOf(sample, c));
    const auto isFull = [&](int c) {
        return c >= 0 && Mostly(kinds[std::size_t(c)].full, kinds[std::size_t(c)].other);
    };
    int& timeColumn = columns[std::size_t(ImportColumn::Time)];
    int& dateColumn = columns[std::size_t(ImportColumn::Date)];
    // A "date" header over full times is the time column; a "time" header over clocks
    // goes with a date column.
    if (!isFull(timeColumn) && isFull(dateColumn)) {
        timeColumn = dateColumn;
        dateColumn = -1;
    }
    if (!isFull(timeColumn) &&
        !(timeColumn >= 0 && dateColumn >= 0 && kinds[std::size_t(timeColumn)].clocks > 0)) {
        timeColumn = -1;
        dateColumn = -1;
        for (std::size_t c = 0; c < kinds.size() && timeColumn < 0; ++c)
            if (isFull(int(c)))
                timeColumn = int(c);
        for (std::size_t c = 0; c < kinds.size() && timeColumn < 0; ++c)
            if (Mostly(kinds[c].dates, kinds[c].other))
                for (std::size_t k = 0; k < kinds.size(); ++k)
                    if (k != c && Mostly(kinds[k].clocks, kinds[k].other)) {
                        dateColumn = int(c);
                        timeColumn = int(k);
                        break;
                    }
    }
    std::string error;
    for (std::size_t role = 0; role < kImportColumns; ++role) {
        if (overrides.columns[role] &&
            !ResolveColumn(*overrides.columns[role], layout, columns[role], error))
            return error;
    }
    if (timeColumn < 0)
        return "No column of times found (a date and time, or Unix seconds): name it with "
               "--map time=COL.";
    // Without a header the other columns are taken in order: temperature, humidity, pressure.
    if (layout.headerLine == 0) {
        std::size_t next = std::size_t(ImportColumn::Temperature);
        for (std::size_t c = 0; c < layout.columnCount && next < kImportColumns; ++c) {
            if (int(c) == timeColumn || int(c) == dateColumn)
                continue;
            bool numeric = false;
            for (const auto& row : sample)
                numeric |= c < row.size() && LooksNumeric(row[c], layout.decimalComma);
            if (!numeric)
                continue;
            while (next < kImportColumns && overrides.columns[next])
                ++next;
            if (next < kImportColumns)
                columns[next++] = int(c);
        }
    }
    if (columns[std::size_t(ImportColumn::Temperature)] < 0 &&
        columns[std::size_t(ImportColumn::Humidity)] < 0 &&
        columns[std::size_t(ImportColumn::Pressure)] < 0)
        return "No column of temperature, humidity or pressure found: name them with --map.";

    // Units: the user's, else the header's, else °C and hPa.
    const auto headerOf = [&](ImportColumn role) -> std::string_view {
        const int c = columns[std::size_t(role)];
        return c >= 0 && std::size_t(c) < layout.header.size() ? layout.header[std::size_t(c)]
                                                               : std::string_view();
    };
    layout.temperatureUnit = overrides.temperatureUnit.value_or(
        TemperatureUnitOfHeader(headerOf(ImportColumn::Temperature))
            .value_or(TemperatureUnit::Celsius));
    layout.pressureUnit = overrides.pressureUnit.value_or(
        PressureUnitOfHeader(headerOf(ImportColumn::Pressure)).value_or(PressureUnit::Hectopascal));

    const std::size_t firstLine = layout.headerLine; // the lines before the rows
    const int dateSource = dateColumn >= 0 ? dateColumn : timeColumn;
    const TimeKinds& timeKinds = kinds[std::size_t(dateSource)];
    char separator = 0;
    for (const auto& row : sample) {
        WrittenTime t;
        if (std::size_t(dateSource) < row.size() &&
            ParseWrittenTime(row[std::size_t(dateSource)], t) && t.hasDate) {
            separator = t.dateSeparator;
            break;
        }
    }
    layout.dateOrder = overrides.dateOrder.value_or(DateOrder::Unknown);
    if (layout.dateOrder == DateOrder::Unknown && timeKinds.yearLast > 0 && separator != '.') {
        layout.dateOrder = DecideDateOrder(text, firstLine, layout.delimiter, dateSource, error);
        if (!error.empty())
            return error;
    }
    TimeKinds formKinds = timeKinds;
    formKinds.offsets = kinds[std::size_t(timeColumn)].offsets;
    layout.timeForm = TimeFormText(formKinds, dateColumn >= 0, layout.dateOrder, separator);

    // The rows.
    // About one row a line: a year of minutes in a few large steps, not many small ones.
    rows.rows.reserve(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    LocalTimeZone zone;
    const int valueColumns[3] = {columns[std::size_t(ImportColumn::Temperature)],
                                 columns[std::size_t(ImportColumn::Humidity)],
                                 columns[std::size_t(ImportColumn::Pressure)]};
    const ImportColumn roles[3] = {ImportColumn::Temperature, ImportColumn::Humidity,
                                   ImportColumn::Pressure};
    WrittenTime t, clock;
    LineCursor lines(text, firstLine);
    for (std::string_view line; lines.Next(line);) {
        if (Trimmed(line).empty())
            continue;
        SplitImportLine(line, layout.delimiter, fields, unquoted);
        const std::size_t lineNumber = lines.number();
        if (std::size_t(timeColumn) >= fields.size() ||
            !ParseWrittenTime(fields[std::size_t(timeColumn)], t)) {
            Skip(rows, lineNumber);
            continue;
        }
        if (dateColumn >= 0) {
            // The date from its column, the clock from the time column.
            clock = t;
            if (std::size_t(dateColumn) >= fields.size() ||
                !ParseWrittenTime(fields[std::size_t(dateColumn)], t) || !t.hasDate || t.hasClock ||
                !clock.hasClock || clock.hasDate) {
                Skip(rows, lineNumber);
                continue;
            }
            t.hasClock = true;
            t.hour = clock.hour;
            t.minute = clock.minute;
            t.hasOffset = clock.hasOffset;
            t.offsetMinutes = clock.offsetMinutes;
        }
        ImportedRow row;
        bool timeRead = false;
        if (t.unixSeconds) {
            LocalMinute local;
            timeRead = zone.ToLocal(t.seconds, local);
            row.date = local.date;
            row.minute = local.minute;
        } else if (t.hasDate && WrittenDate(t, layout.dateOrder, row.date)) {
            if (t.hasOffset) {
                LocalMinute local;
                timeRead =
                    zone.ToLocal(UtcSeconds(row.date, t.hour, t.minute, t.offsetMinutes), local);
                row.date = local.date;
                row.minute = local.minute;
            } else {
                row.minute = t.hour * 60 + t.minute;
                timeRead = true;
            }
        }
        if (!timeRead) {
            Skip(rows, lineNumber);
            continue;
        }
        float values[3] = {kMissing, kMissing, kMissing};
        bool readable = true;
        for (int q = 0; q < 3; ++q) {
            const int c = valueColumns[q];
            if (c >= 0 && std::size_t(c) < fields.size())
                readable &= ReadValue(fields[std::size_t(c)], roles[q], layout, values[q]);
        }
        if (!readable ||
            (std::isnan(values[0]) && std::isnan(values[1]) && std::isnan(values[2]))) {
            Skip(rows, lineNumber);
            continue;
        }
        row.temperature = values[0];
        row.humidity = values[1];
        row.pressure = values[2];
        rows.rows.push_back(row);
    }
    return {};
}

namespace {

bool Assign(std::string_view key, std::string_view value, ImportOverrides& o, std::string& error)
{
    const std::string k = Lower(key), v = Lower(value);
    const std::pair<const char*, ImportColumn> columns[] = {
        {"time", ImportColumn::Time},
        {"date", ImportColumn::Date},
        {"temperature", ImportColumn::Temperature},
        {"humidity", ImportColumn::Humidity},
        {"pressure", ImportColumn::Pressure},
    };
    for (const auto& [name, column] : columns) {
        if (k == name) {
            if (value.empty())
                break;
            o.columns[std::size_t(column)] = std::string(value);
            return true;
        }
    }
    if (k == "encoding") {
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
            "encoding, delimiter, decimal, dates).";
    return false;
}

template <class Take> std::string EachPair(std::string_view text, const char* option, Take take)
{
    std::string error;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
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
        const std::size_t at = rest.find(d);
        if (at != std::string::npos) {
            overrides.delimiter = d[10];
            rest.erase(at, 11);
        }
    }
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
        const std::string key = Lower(k), value = Lower(v);
        if (key == "temperature" && (value == "c" || value == "f")) {
            overrides.temperatureUnit =
                value == "f" ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
            return true;
        }
        if (key == "pressure") {
            const std::pair<const char*, PressureUnit> units[] = {
                {"hpa", PressureUnit::Hectopascal},
                {"kpa", PressureUnit::Kilopascal},
                {"inhg", PressureUnit::InchOfMercury},
                {"mmhg", PressureUnit::MillimetreOfMercury}};
            for (const auto& [name, unit] : units)
                if (value == name) {
                    overrides.pressureUnit = unit;
                    return true;
                }
        }
        e = "--units: '" + std::string(k) + "=" + std::string(v) +
            "' is not understood (temperature=C|F, pressure=hPa|kPa|inHg|mmHg).";
        return false;
    });
}
