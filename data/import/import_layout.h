#pragma once

#include "import_lines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The first lines of an export, kept as text: what the layout and the columns are found from.
struct ImportSample
{
    struct Line
    {
        std::size_t number = 0;
        std::string text; // empty for a blank line
    };
    std::vector<Line> lines; // blank ones too: a blank line ends a header
};

// The first `count` lines that hold something (and the blank ones among them).
ImportSample ReadImportSample(ImportLines& lines, std::size_t count = 50);

// How the table of an export is laid out: the first stage of an import.
struct TableShape
{
    char delimiter = ',';
    bool decimalComma = false;
    // The header: the lines from firstHeaderLine to headerLine (1-based; 0 and 0 without a
    // header). Loggers write one line; Davis WeatherLink two, one word over the other; the
    // JMA's download four: stations, elements, a line of its own, the quality labels.
    std::size_t firstHeaderLine = 0;
    std::size_t headerLine = 0;
    // Each column's header, its header lines' words joined by a space ("Temp Out").
    std::vector<std::string> header;
    // Each column's station, from a header line that names one over every column (the JMA's
    // stations side by side); empty without such a line.
    std::vector<std::string> columnStations;
    // Each column's quality label ("品質情報", "均質番号"), from the JMA's label line.
    std::vector<std::string> columnLabels;
    std::size_t columnCount = 0;
    // The rows of the sample after the header, split into fields.
    std::vector<std::vector<std::string>> rows;
};

// Finds the delimiter (the user's, else the first of tab, semicolon and comma that splits
// most lines alike), the header lines and a decimal comma (the user's, else a number written
// with a comma and no point). Returns an empty text or the one line that says why the sample
// is no table.
std::string FindTableShape(const ImportSample& sample, std::optional<char> delimiter,
                           std::optional<bool> decimalComma, TableShape& shape);

// The fields of one line split at `delimiter`, with double quotes around a field taken off.
void SplitImportLine(std::string_view line, char delimiter, std::vector<std::string_view>& fields,
                     std::string& unquoted);

std::string_view TrimmedCell(std::string_view s);
std::string LowerAscii(std::string_view s);
