#include "import_layout.h"

#include "import_time.h"
#include "import_values.h"
#include "import_words.h"

#include <algorithm>
#include <set>

namespace {

using Fields = std::vector<std::string>;

bool IsTime(std::string_view cell)
{
    WrittenTime t;
    return ParseWrittenTime(cell, t);
}

// A line of readings: some cell holds a time or a number. Header lines hold words.
bool HoldsReadings(const Fields& fields)
{
    for (const std::string& f : fields) {
        const std::string_view cell = TrimmedCell(f);
        if (!cell.empty() && (LooksNumeric(cell, true) || IsTime(cell)))
            return true;
    }
    return false;
}

// A line that names the columns: a cell names one, and a cell is a word.
bool NamesColumns(const Fields& fields)
{
    if (fields.size() < 2)
        return false;
    bool names = false, words = false;
    for (const std::string& f : fields) {
        const std::string_view cell = TrimmedCell(f);
        names |= NamesImportColumn(cell);
        words |= !cell.empty() && !LooksNumeric(cell, true) && !IsTime(cell);
    }
    return names && words && !HoldsReadings(fields);
}

// A header line of station names over the columns (the JMA's): no cell names a column, and
// the names repeat over most columns.
bool NamesStations(const Fields& fields)
{
    std::size_t filled = 0;
    std::set<std::string_view> names;
    for (const std::string& f : fields) {
        const std::string_view cell = TrimmedCell(f);
        if (cell.empty())
            continue;
        if (NamesImportColumn(cell))
            return false;
        ++filled;
        names.insert(cell);
    }
    return filled >= 2 && filled * 2 >= fields.size() && names.size() * 2 <= filled;
}

bool LabelsQuality(const Fields& fields)
{
    for (const std::string& f : fields)
        if (ReadHeaderWords(TrimmedCell(f)).qualityLabel)
            return true;
    return false;
}

} // namespace

std::string_view TrimmedCell(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

ImportSample ReadImportSample(ImportLines& lines, std::size_t count)
{
    ImportSample sample;
    std::size_t filled = 0;
    for (ImportLine line; filled < count && lines.Next(line);) {
        // An overlong line tells nothing of the layout.
        if (line.tooLong)
            continue;
        const bool blank = TrimmedCell(line.text).empty();
        // Of blank lines one in a row is kept, where a header ends: a header followed by
        // millions of them costs no more.
        if (blank && !sample.lines.empty() && sample.lines.back().text.empty())
            continue;
        sample.lines.push_back({line.number, blank ? std::string() : std::string(line.text)});
        filled += !blank;
    }
    return sample;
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

std::string FindTableShape(const ImportSample& sample, std::optional<char> delimiter,
                           std::optional<bool> decimalComma, TableShape& shape)
{
    shape = TableShape{};
    std::vector<const ImportSample::Line*> filled;
    for (const ImportSample::Line& line : sample.lines)
        if (!line.text.empty())
            filled.push_back(&line);
    if (filled.empty())
        return "The file holds no table: it has no lines.";

    std::vector<std::string_view> fields;
    std::string unquoted;
    if (delimiter) {
        shape.delimiter = *delimiter;
    } else {
        // The first of tab, semicolon and comma that splits most lines alike.
        shape.delimiter = 0;
        for (const char d : {'\t', ';', ','}) {
            std::vector<std::size_t> counts;
            for (const ImportSample::Line* line : filled) {
                SplitImportLine(line->text, d, fields, unquoted);
                counts.push_back(fields.size());
            }
            std::vector<std::size_t> sorted = counts;
            std::sort(sorted.begin(), sorted.end());
            const std::size_t median = sorted[sorted.size() / 2];
            const auto alike = std::count(counts.begin(), counts.end(), median);
            if (median >= 2 && std::size_t(alike) * 2 >= counts.size()) {
                shape.delimiter = d;
                break;
            }
        }
        if (shape.delimiter == 0)
            return "The file holds no table: no comma, semicolon or tab splits its lines into "
                   "columns.";
    }

    // Every line split once; a blank line has no fields.
    std::vector<Fields> split;
    for (const ImportSample::Line& line : sample.lines) {
        Fields row;
        if (!line.text.empty()) {
            SplitImportLine(line.text, shape.delimiter, fields, unquoted);
            for (const std::string_view f : fields)
                row.emplace_back(TrimmedCell(f));
        }
        split.push_back(std::move(row));
    }

    // The header: the first line that names the columns, with the word lines right above it
    // (stations, a group's name) and right below it (a second line of names, units, labels).
    std::size_t first = split.size(), last = split.size(), naming = split.size();
    for (std::size_t i = 0; i < split.size(); ++i) {
        if (NamesColumns(split[i])) {
            first = last = naming = i;
            break;
        }
    }
    if (naming < split.size()) {
        const std::size_t width = split[naming].size();
        while (first > 0 && split[first - 1].size() == width && !HoldsReadings(split[first - 1]))
            --first;
        while (last + 1 < split.size() && split[last + 1].size() >= 2 &&
               !HoldsReadings(split[last + 1]))
            ++last;
        shape.firstHeaderLine = sample.lines[first].number;
        shape.headerLine = sample.lines[last].number;
        for (std::size_t i = first; i <= last; ++i)
            shape.columnCount = std::max(shape.columnCount, split[i].size());
        shape.header.assign(shape.columnCount, std::string());
        for (std::size_t i = first; i <= last; ++i) {
            const Fields& row = split[i];
            std::vector<std::string>* into = &shape.header;
            if (i != naming && NamesStations(row))
                into = &shape.columnStations;
            else if (i != naming && LabelsQuality(row))
                into = &shape.columnLabels;
            into->resize(shape.columnCount);
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row[c].empty())
                    continue;
                std::string& text = (*into)[c];
                if (!text.empty())
                    text += ' ';
                text += row[c];
            }
        }
    }
    const std::size_t rowsFrom = naming < split.size() ? last + 1 : 0;
    for (std::size_t i = rowsFrom; i < split.size(); ++i) {
        if (split[i].empty())
            continue;
        shape.columnCount = std::max(shape.columnCount, split[i].size());
        shape.rows.push_back(split[i]);
    }

    if (decimalComma) {
        shape.decimalComma = *decimalComma;
    } else {
        // A number written with a comma and without a point; with commas between fields it
        // can only be a quoted cell ("24,6").
        for (const Fields& row : shape.rows)
            for (const std::string& cell : row) {
                const std::size_t comma = cell.find(',');
                if (comma != std::string::npos && comma > 0 &&
                    cell.find('.') == std::string::npos && cell.find(':') == std::string::npos &&
                    LooksNumeric(cell, true))
                    shape.decimalComma = true;
            }
    }
    return {};
}
