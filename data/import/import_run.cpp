#include "import_run.h"

#include "import_files.h"
#include "os_paths.h"
#include "readings_text.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// An export of many years of minutes is some hundreds of megabytes; a larger file is no
// export of one logger.
constexpr std::uintmax_t kMaxImportBytes = std::uintmax_t(1) << 31;

std::string Plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::string LinesText(const std::vector<std::size_t>& lines, std::size_t total)
{
    std::string out;
    for (const std::size_t line : lines) {
        out += out.empty() ? "lines " : ", ";
        out += std::to_string(line);
    }
    if (total > lines.size())
        out += ", ...";
    if (lines.size() == 1 && total == 1)
        out.replace(0, 5, "line");
    return out;
}

std::string ColumnText(const ImportLayout& layout, ImportColumn role)
{
    const int c = layout.columns[std::size_t(role)];
    if (c < 0)
        return "none";
    std::string text = std::to_string(c + 1);
    if (std::size_t(c) < layout.header.size())
        text += " \"" + layout.header[std::size_t(c)] + "\"";
    if (role == ImportColumn::Temperature)
        text += std::string(" (") + TemperatureUnitName(layout.temperatureUnit) + ")";
    else if (role == ImportColumn::Humidity)
        text += " (%)";
    else if (role == ImportColumn::Pressure)
        text += std::string(" (") + PressureUnitName(layout.pressureUnit) + ")";
    return text;
}

} // namespace

ImportRun RunImport(const std::string& path, const std::string& folder,
                    const ImportOverrides& overrides, bool dryRun, ImportControl* control)
{
    ImportRun run;
    std::error_code error;
    const std::filesystem::path osPath = OsPath(path);
    const auto status = std::filesystem::status(osPath, error);
    if (!std::filesystem::is_regular_file(status)) {
        run.error = path + ": no such file.";
        return run;
    }
    const std::uintmax_t size = std::filesystem::file_size(osPath, error);
    if (error || size > kMaxImportBytes) {
        run.error = path + ": " + (error ? "cannot be read." : "larger than 2 GB, no export.");
        return run;
    }
    if (size == 0)
        return RunImportOnBytes({}, folder, overrides, dryRun, control);
    MappedFile mapped;
    if (mapped.map(path, std::size_t(size)))
        return RunImportOnBytes(mapped.bytes(), folder, overrides, dryRun, control);
    std::FILE* file = OpenOsFile(path, "rb");
    if (!file) {
        run.error = path + ": cannot be read.";
        return run;
    }
    // Read into memory that is not cleared first: the file fills it.
    const auto bytes = std::make_unique_for_overwrite<char[]>(std::size_t(size));
    const std::size_t count = std::fread(bytes.get(), 1, std::size_t(size), file);
    const bool readError = std::ferror(file);
    std::fclose(file);
    if (readError) {
        run.error = path + ": cannot be read.";
        return run;
    }
    return RunImportOnBytes(std::string_view(bytes.get(), count), folder, overrides, dryRun,
                            control);
}

ImportRun RunImportOnBytes(std::string_view bytes, const std::string& folder,
                           const ImportOverrides& overrides, bool dryRun, ImportControl* control)
{
    ImportRun run;
    run.layout.encoding = overrides.encoding.value_or(DetectImportEncoding(bytes));
    std::string decoded;
    std::string_view text = bytes;
    // Plain UTF-8 without a mark is read as it is; everything else is decoded first.
    const bool asIs = run.layout.encoding == ImportEncoding::Utf8 &&
                      !(bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") &&
                      !overrides.encoding;
    if (!asIs) {
        DecodeToUtf8(bytes, run.layout.encoding, decoded);
        text = decoded;
    }
    if (text.find('\0') != std::string_view::npos) {
        run.error = "The file holds no table: it is binary, or text in an encoding it did not "
                    "detect (give --map encoding=...).";
        return run;
    }
    ImportRows rows;
    run.error = ReadImportTable(text, overrides, run.layout, rows);
    if (!run.error.empty())
        return run;
    run.rowsRead = rows.rows.size();
    run.skipped = rows.skipped;
    run.skippedLines = rows.skippedLines;
    if (rows.rows.empty()) {
        run.error = "No row of the file could be read" +
                    (rows.skipped > 0 ? " (" + LinesText(rows.skippedLines, rows.skipped) + ")"
                                      : std::string()) +
                    "; nothing was imported.";
        return run;
    }
    if (control) {
        control->permille = 1000;
        if (control->cancelled) {
            run.error = "The import was cancelled; nothing was imported.";
            return run;
        }
    }
    run.written = WriteImportedRows(folder, std::move(rows.rows), dryRun);
    if (!run.written.error.empty()) {
        run.error = run.written.error;
        return run;
    }
    run.ok = true;
    return run;
}

std::string ImportSummaryLine(const ImportRun& run)
{
    const ImportWriteResult& w = run.written;
    std::string line = Plural(run.rowsRead + run.skipped, "row", "rows") +
                       " read: " + Plural(w.written, "minute", "minutes") + " written into " +
                       Plural(w.files, "file", "files") + ", " + std::to_string(w.alreadyThere) +
                       " already there, " + std::to_string(run.skipped) + " skipped";
    if (run.skipped > 0)
        line += " (" + LinesText(run.skippedLines, run.skipped) + ")";
    if (!w.leftAlone.empty())
        line += "; " + Plural(w.leftAloneMinutes, "minute", "minutes") +
                " not written: " + "the file of " + IsoDate(w.leftAlone.front()) +
                (w.leftAlone.size() > 1 ? " and " + std::to_string(w.leftAlone.size() - 1) + " more"
                                        : std::string()) +
                " has lines that do not end in CR LF";
    return line + '.';
}

std::string ImportFindings(const ImportRun& run)
{
    const ImportLayout& l = run.layout;
    std::string out;
    out += std::string("encoding: ") + ImportEncodingName(l.encoding) + '\n';
    out += std::string("delimiter: ") + DelimiterName(l.delimiter) +
           (l.decimalComma ? ", decimal comma" : ", decimal point") + '\n';
    out += "header: " + (l.headerLine > 0 ? "line " + std::to_string(l.headerLine) : "none") + '\n';
    out += "columns: time " + ColumnText(l, ImportColumn::Time);
    if (l.columns[std::size_t(ImportColumn::Date)] >= 0)
        out += ", date " + ColumnText(l, ImportColumn::Date);
    out += ", temperature " + ColumnText(l, ImportColumn::Temperature) + ", humidity " +
           ColumnText(l, ImportColumn::Humidity) + ", pressure " +
           ColumnText(l, ImportColumn::Pressure) + '\n';
    out += "time: " + l.timeForm + '\n';
    out += "rows: " + std::to_string(run.rowsRead) + " read, " + std::to_string(run.skipped) +
           " skipped";
    if (run.skipped > 0)
        out += " (" + LinesText(run.skippedLines, run.skipped) + ")";
    out += '\n';
    const ImportWriteResult& w = run.written;
    if (w.minutes > 0)
        out += "days: " + IsoDate(w.firstDay) + " to " + IsoDate(w.lastDay) + '\n';
    out += "minutes: " + std::to_string(w.minutes) + " (" + std::to_string(w.written) +
           " to write into " + Plural(w.files, "file", "files") + ", " +
           std::to_string(w.alreadyThere) + " already there)\n";
    return out;
}
