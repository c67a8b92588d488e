#pragma once

#include "import_text.h"
#include "import_time.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TemperatureUnit
{
    Celsius,
    Fahrenheit,
};

enum class PressureUnit
{
    Hectopascal,
    Kilopascal,
    InchOfMercury,
    MillimetreOfMercury,
};

// The columns an import reads: the time (or a date and a time), then the three quantities.
enum class ImportColumn
{
    Time,
    Date,
    Temperature,
    Humidity,
    Pressure,
};
inline constexpr std::size_t kImportColumns = 5;

// What the user said instead of what detection finds; each is optional.
struct ImportOverrides
{
    std::optional<ImportEncoding> encoding;
    std::optional<char> delimiter;
    std::optional<bool> decimalComma;
    std::optional<DateOrder> dateOrder;
    // A column by its number (1 for the first) or its header's text; "none" leaves a quantity
    // out.
    std::array<std::optional<std::string>, kImportColumns> columns;
    std::optional<TemperatureUnit> temperatureUnit;
    std::optional<PressureUnit> pressureUnit;
};

// Reads "--map" text: "time=COL,temperature=COL,humidity=COL,pressure=COL,date=COL" and the
// detection's choices "encoding=cp932", "delimiter=comma|semicolon|tab", "decimal=point|comma",
// "dates=dmy|mdy". Returns an empty text or what was wrong.
std::string ParseImportMap(std::string_view text, ImportOverrides& overrides);

// Reads "--units" text: "temperature=C|F,pressure=hPa|kPa|inHg|mmHg".
std::string ParseImportUnits(std::string_view text, ImportOverrides& overrides);

// How an export is laid out, found from its text and the overrides.
struct ImportLayout
{
    ImportEncoding encoding = ImportEncoding::Utf8;
    char delimiter = ',';
    bool decimalComma = false;
    std::size_t headerLine = 0; // 1-based; 0 when the file has no header row
    std::vector<std::string> header;
    std::size_t columnCount = 0;
    // 0-based column of each ImportColumn, or -1.
    std::array<int, kImportColumns> columns{-1, -1, -1, -1, -1};
    TemperatureUnit temperatureUnit = TemperatureUnit::Celsius;
    PressureUnit pressureUnit = PressureUnit::Hectopascal;
    DateOrder dateOrder = DateOrder::Unknown;
    std::string timeForm; // as --dry-run shows it: "ISO 8601 with an offset", "Unix seconds", ...
};

const char* TemperatureUnitName(TemperatureUnit unit);
const char* PressureUnitName(PressureUnit unit);
const char* DelimiterName(char delimiter);

// One row read: its local date and minute and its three values (NaN for a missing one).
struct ImportedRow
{
    Date date{};
    int minute = 0;
    float temperature = 0;
    float humidity = 0;
    float pressure = 0;
};

// The rows of an export and what could not be read.
struct ImportRows
{
    std::vector<ImportedRow> rows; // in file order
    std::size_t skipped = 0;
    std::vector<std::size_t> skippedLines; // the first few, 1-based
};

inline constexpr std::size_t kShownSkippedLines = 5;

// Finds the layout of `text` (UTF-8) and reads its rows. Returns an empty text, or the one
// line that says why the file cannot be imported (no table, no time column, a date order it
// cannot decide).
std::string ReadImportTable(std::string_view text, const ImportOverrides& overrides,
                            ImportLayout& layout, ImportRows& rows);

// The fields of one line split at `delimiter`, with double quotes around a field taken off.
void SplitImportLine(std::string_view line, char delimiter, std::vector<std::string_view>& fields,
                     std::string& unquoted);
