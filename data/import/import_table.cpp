#include "import_table.h"

#include "import_columns.h"
#include "import_minutes.h"
#include "import_rows.h"

#include <algorithm>

namespace {

// Between two looks at the control, a few thousand rows: a fraction of a millisecond.
constexpr std::size_t kRowsBetweenChecks = 4096;
// Fifteen years of minutes; a larger export's rows grow as they come.
constexpr std::uint64_t kMostRowsReserved = 8'000'000;

ImportMessage ShapeMessage(const std::string& english)
{
    if (english.find("no lines") != std::string::npos)
        return {english, "ファイルに表がありません (行がありません)。"};
    return {english,
            "ファイルに表がありません (カンマ、セミコロン、タブのどれでも列に分かれません)。"};
}

std::string JoinNames(const std::vector<std::string>& names, std::size_t count)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    if (count > names.size())
        out += ", ...";
    return out;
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
    case PressureUnit::Pascal:
        return "Pa";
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

bool ReadImportLines(ImportLines& lines, const ImportOverrides& overrides, ImportLayout& layout,
                     ImportRows& rows, ImportMessage& error, ImportProgress progress)
{
    rows = ImportRows{};
    error = {};

    // Layout: the delimiter, the header's lines, a decimal comma.
    const ImportSample sample = ReadImportSample(lines);
    for (const ImportSample::Line& line : sample.lines)
        if (line.text.find('\0') != std::string::npos) {
            error = {"The file holds no table: it is binary, or text in an encoding it did not "
                     "detect (give --map encoding=...).",
                     "ファイルに表がありません (バイナリか、判別できない文字コードです)。"};
            return false;
        }
    TableShape shape;
    if (const std::string e =
            FindTableShape(sample, overrides.delimiter, overrides.decimalComma, shape);
        !e.empty()) {
        error = ShapeMessage(e);
        return false;
    }

    // Columns and units.
    error = FindImportColumns(shape, overrides, layout);
    if (!error.empty())
        return false;
    const int timeColumn = layout.columns[std::size_t(ImportColumn::Time)];
    const int dateColumn = layout.columns[std::size_t(ImportColumn::Date)];
    TimeKinds kinds =
        TimeKindsOf(shape.rows, std::size_t(dateColumn >= 0 ? dateColumn : timeColumn));
    kinds.offsets = TimeKindsOf(shape.rows, std::size_t(timeColumn)).offsets;
    layout.dateOrder = overrides.dateOrder.value_or(DateOrder::Unknown);
    if (layout.dateOrder == DateOrder::Unknown && kinds.yearLast > 0 && kinds.separator != '.') {
        layout.dateOrder = DecideDateOrder(lines, layout, error);
        if (!error.empty())
            return false;
    }
    DescribeTimeForm(kinds, layout, layout.timeForm, layout.timeFormJapanese);

    // Rows, each put on the local clock as it is read.
    if (!lines.Rewind()) {
        error = {"The file cannot be read.", "ファイルを読めません。"};
        return false;
    }
    // About a row for each line as long as the sample's: a year of minutes in one step, not
    // in many that move every row read so far (what a file of blank lines reserves is never
    // touched).
    std::size_t sampleBytes = 0, sampleLines = 0;
    for (const ImportSample::Line& line : sample.lines)
        if (line.number > layout.headerLine && !line.text.empty()) {
            sampleBytes += line.text.size() + 1;
            ++sampleLines;
        }
    if (sampleLines > 0) {
        // A tenth more: rows a little shorter than the sample's must not move them all once
        // more at the very end.
        const std::uint64_t estimate = lines.Size() * sampleLines / sampleBytes;
        rows.rows.reserve(std::size_t(std::min(estimate + estimate / 10 + 16, kMostRowsReserved)));
    }
    ImportRowReader reader(layout, rows);
    ImportMinutes minutes(layout);
    WrittenTime t;
    std::array<float, 3> values{};
    std::size_t read = 0;
    for (ImportLine line; lines.Next(line);) {
        if (line.number <= layout.headerLine)
            continue;
        if (++read % kRowsBetweenChecks == 0 && progress.permille) {
            progress.permille->store(lines.Permille());
            if (progress.cancelled && progress.cancelled->load())
                return false;
        }
        if (reader.Read(line, t, values) != ImportRowReader::Result::Row)
            continue;
        ImportedRow row;
        if (!minutes.Place(t, row)) {
            reader.SkipUnplacedTime(line);
            continue;
        }
        row.temperature = values[0];
        row.humidity = values[1];
        row.pressure = values[2];
        rows.rows.push_back(row);
    }
    if (!lines.ReadWhole()) {
        error = {"The file cannot be read to its end.", "ファイルを最後まで読めません。"};
        return false;
    }
    minutes.Finish(rows);
    if (progress.permille)
        progress.permille->store(1000);

    // What only the whole file shows: several stations in a column, a column in another unit.
    if (layout.stationColumn >= 0 && layout.station.empty()) {
        if (reader.stationCount() > 1) {
            layout.stationsFound = reader.stationsSeen();
            const std::string names = JoinNames(reader.stationsSeen(), reader.stationCount());
            error = {"The file holds the readings of several stations (" + names +
                         "): take one with --map station=NAME.",
                     "ファイルには複数の観測所 (" + names +
                         ") のデータがあります。取り込む観測所を一つ選んでください。"};
            return false;
        }
        if (reader.stationCount() == 1)
            layout.station = reader.stationsSeen().front();
    } else if (layout.stationColumn >= 0 && rows.rows.empty() && rows.skipped == 0 &&
               rows.otherStations > 0) {
        error = {"--map station=" + layout.station + ": no row is of that station (the file has " +
                     JoinNames(reader.stationsSeen(), reader.stationCount()) + ").",
                 "観測所「" + layout.station + "」の行はありません (ファイルの観測所: " +
                     JoinNames(reader.stationsSeen(), reader.stationCount()) + ")。"};
        return false;
    }
    error = reader.ImplausibleColumn();
    return error.empty();
}

std::string ReadImportTable(std::string_view text, const ImportOverrides& overrides,
                            ImportLayout& layout, ImportRows& rows)
{
    ImportTextLines lines(text);
    ImportMessage error;
    ReadImportLines(lines, overrides, layout, rows, error);
    return error.english;
}
