#include "import_folder.h"

#include "import_files.h"
#include "os_paths.h"
#include "readings_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool Before(const ImportedRow& a, const ImportedRow& b)
{
    return a.date != b.date ? a.date < b.date : a.minute < b.minute;
}

// The minutes a readings file has readings for, as the viewer reads it.
class MinuteSet
{
public:
    void Take(const ReadingLine& l) { m_has[std::size_t(l.hour * 60 + l.minute)] = true; }
    bool Has(int minute) const { return m_has[std::size_t(minute)]; }

private:
    std::array<bool, 1440> m_has{};
};

bool ReadWhole(const std::string& path, std::string& bytes)
{
    std::FILE* file = OpenOsFile(path, "rb");
    if (!file)
        return false;
    bytes.clear();
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Every CR is followed by LF, every LF follows a CR, and the text ends with CR LF.
bool EndsEveryLineWithCrLf(const std::string& bytes)
{
    if (bytes.empty())
        return true;
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

// The file's lines with the new ones put in before the first line of a later minute. The
// old lines stay as they are, byte for byte.
std::string Merged(const std::string& old, const std::vector<ImportedRow>& added)
{
    std::string out;
    out.reserve(old.size() + added.size() * 26);
    std::size_t next = 0;
    std::size_t start = 0;
    while (start < old.size()) {
        const std::size_t cr = old.find("\r\n", start);
        ReadingLine line;
        if (ParseReadingLine(old.data() + start, old.data() + cr, line)) {
            const int minute = line.hour * 60 + line.minute;
            while (next < added.size() && added[next].minute < minute)
                AppendImportedLine(out, added[next++]);
        }
        out.append(old, start, cr + 2 - start);
        start = cr + 2;
    }
    while (next < added.size())
        AppendImportedLine(out, added[next++]);
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = OpenOsFile(path, "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok &= std::fclose(file) == 0;
    return ok;
}

struct PendingFile
{
    std::string path;
    std::string temporary;
    std::string backup; // a link to the file as it was, while the new ones are renamed
    bool existed = false;
    bool placed = false;
};

void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    fs::remove(OsPath(path), ignored);
}

std::string Hidden(const std::string& folder, const std::string& name, const char* suffix)
{
    return folder + "/." + name + suffix;
}

} // namespace

void AppendImportedLine(std::string& out, const ImportedRow& row)
{
    // As the logger writes its lines, and the numbers as --csv writes them (CsvNumber), put
    // straight into the file's text: a year of minutes is half a million lines.
    char line[128];
    char* p = line;
    if (row.minute >= 600)
        *p++ = char('0' + row.minute / 600);
    *p++ = char('0' + row.minute / 60 % 10);
    *p++ = ':';
    *p++ = char('0' + row.minute % 60 / 10);
    *p++ = char('0' + row.minute % 10);
    *p++ = ':';
    *p++ = '0';
    *p++ = '0';
    for (const float v : {row.temperature, row.humidity, row.pressure}) {
        *p++ = ',';
        if (!std::isnan(v))
            p = std::to_chars(p, line + sizeof line, v).ptr;
    }
    *p++ = '\r';
    *p++ = '\n';
    out.append(line, p);
}

std::string ImportedLine(const ImportedRow& row)
{
    std::string line;
    AppendImportedLine(line, row);
    return line;
}

ImportWriteResult WriteImportedRows(const std::string& folder, std::vector<ImportedRow> rows,
                                    bool dryRun)
{
    ImportWriteResult result;
    // Rows in time order, the last of a minute kept: a stable sort keeps file order within a
    // minute. An export in time order needs no sort.
    if (!std::is_sorted(rows.begin(), rows.end(), Before))
        std::stable_sort(rows.begin(), rows.end(), Before);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i + 1 < rows.size() && !Before(rows[i], rows[i + 1]))
            continue; // a later row of the same minute follows
        rows[kept++] = rows[i];
    }
    rows.resize(kept);
    const std::vector<ImportedRow>& unique = rows;
    result.minutes = unique.size();
    if (unique.empty())
        return result;
    result.firstDay = unique.front().date;
    result.lastDay = unique.back().date;

    std::vector<PendingFile> pending;
    std::string old;
    std::vector<ImportedRow> added;
    const auto fail = [&](std::string message) {
        for (const PendingFile& p : pending)
            RemoveQuietly(p.temporary);
        result.error = std::move(message);
        result.written = 0;
        result.files = 0;
        return result;
    };
    for (std::size_t start = 0; start < unique.size();) {
        std::size_t stop = start;
        while (stop < unique.size() && unique[stop].date == unique[start].date)
            ++stop;
        const DateParts d = SplitDate(unique[start].date);
        const std::string name = ReadingsFileName(d.year, d.month, d.day);
        const std::string path = BuildReadingsPath(folder, d.year, d.month, d.day);
        std::error_code error;
        const fs::file_status status = fs::status(OsPath(path), error);
        const bool exists = fs::exists(status);
        if (exists && !fs::is_regular_file(status))
            return fail(path + " is there but is no file; nothing was imported.");
        MinuteSet there;
        old.clear();
        if (exists) {
            if (!ReadWhole(path, old))
                return fail("Cannot read " + path + "; nothing was imported.");
            ReadReadingsFileWith(path, there);
        }
        added.clear();
        for (std::size_t i = start; i < stop; ++i) {
            if (there.Has(unique[i].minute))
                ++result.alreadyThere;
            else
                added.push_back(unique[i]);
        }
        start = stop;
        if (added.empty())
            continue;
        if (!EndsEveryLineWithCrLf(old)) {
            result.leftAlone.push_back(unique[stop - 1].date);
            result.leftAloneMinutes += added.size();
            continue;
        }
        result.written += added.size();
        ++result.files;
        if (dryRun)
            continue;
        PendingFile file{path, Hidden(folder, name, ".import"), Hidden(folder, name, ".import-old"),
                         exists, false};
        pending.push_back(file);
        if (!WriteFile(file.temporary, Merged(old, added)))
            return fail("Cannot write " + file.temporary + "; nothing was imported.");
    }
    if (dryRun)
        return result;
    // The new files reach the disk before any is renamed over an old one, so that a crash
    // never leaves a day's readings replaced by a file without its bytes. A day that had no
    // file needs none: a crash can leave it short, and importing again adds what it lacks.
    std::vector<std::string> replacing;
    for (const PendingFile& p : pending)
        if (p.existed)
            replacing.push_back(p.temporary);
    if (!replacing.empty() && !SyncWrittenFiles(folder, replacing))
        return fail("Cannot write the new files of " + folder +
                    " to the disk; nothing was "
                    "imported.");

    // Every new file is written: keep a link to each file it replaces, then put them in
    // place. A rename that fails puts back the ones already placed.
    for (PendingFile& p : pending) {
        if (!p.existed)
            continue;
        RemoveQuietly(p.backup);
        std::error_code error;
        if (!LinkToFile(p.path, p.backup, error)) {
            for (const PendingFile& q : pending)
                RemoveQuietly(q.backup);
            return fail("Cannot keep a link to " + p.path + " (" + error.message() +
                        "); nothing was imported.");
        }
    }
    for (PendingFile& p : pending) {
        std::error_code error;
        if (RenameOverFile(p.temporary, p.path, error)) {
            p.placed = true;
            continue;
        }
        for (PendingFile& q : pending) {
            if (q.placed) {
                std::error_code ignored;
                if (q.existed)
                    RenameOverFile(q.backup, q.path, ignored);
                else
                    RemoveQuietly(q.path);
            }
            RemoveQuietly(q.backup);
        }
        return fail("Cannot rename " + p.temporary + " to " + p.path + " (" + error.message() +
                    "); nothing was imported.");
    }
    for (const PendingFile& p : pending)
        RemoveQuietly(p.backup);
    return result;
}
