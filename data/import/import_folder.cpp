#include "import_folder.h"

#include "folder_files.h"
#include "import_record.h"
#include "os_paths.h"
#include "readings_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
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
    // Every line of `bytes` that the viewer would read: up to each CR, the byte after it
    // skipped.
    void TakeLines(std::string_view bytes)
    {
        std::size_t start = 0;
        for (std::size_t cr; (cr = bytes.find('\r', start)) != std::string_view::npos;
             start = cr + 2) {
            ReadingLine l;
            // A line the viewer leaves out (a value no sensor gives, nothing else) holds no
            // reading for the import to keep.
            if (ParseReadingLine(bytes.data() + start, bytes.data() + cr, l) && l.hour >= 0 &&
                l.hour < 24 && l.minute >= 0 && l.minute < 60 && ScreenReadingLimits(l)) {
                const std::size_t m = std::size_t(l.hour * 60 + l.minute);
                m_has[m] = true;
                m_temperature[m] = l.temperature;
                m_humidity[m] = l.humidity;
            }
        }
    }
    bool Has(int minute) const { return m_has[std::size_t(minute)]; }

    // Whether `row` and the minute's reading here differ by more than one logger's readings
    // of one minute would: a thermometer 2 degrees, a hygrometer 10 % apart. Neither value
    // compared where either lacks it.
    bool DiffersFrom(const ImportedRow& row) const
    {
        const std::size_t m = std::size_t(row.minute);
        const auto apart = [](float a, float b, float by) {
            return !std::isnan(a) && !std::isnan(b) && std::fabs(double(a) - double(b)) > by;
        };
        return apart(row.temperature, m_temperature[m], 2.0f) ||
               apart(row.humidity, m_humidity[m], 10.0f);
    }

private:
    std::array<bool, 1440> m_has{};
    std::array<float, 1440> m_temperature{};
    std::array<float, 1440> m_humidity{};
};

bool ReadWhole(FileHandle file, std::string& bytes, std::error_code& error)
{
    std::uint64_t length = 0;
    return FileLength(file, length, error) && length < (std::uint64_t(1) << 40) &&
           ReadAt(file, 0, std::size_t(length), bytes, error);
}

// Every CR is followed by LF and every LF follows a CR, but for a last line without its
// CR LF, which is the logger's line in progress: the import's lines go before it.
bool EndsEveryLineWithCrLf(const std::string& bytes)
{
    const std::size_t lastLf = bytes.rfind('\n');
    const std::size_t whole = lastLf == std::string::npos ? 0 : lastLf + 1;
    if (bytes.find('\r', whole) != std::string::npos)
        return false;
    for (std::size_t i = 0; i < whole; ++i) {
        if (bytes[i] == '\r' && bytes[i + 1] != '\n')
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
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

namespace {

// A day the import adds minutes to.
struct DayPlan
{
    Date date{};
    std::string name;
    std::string path;
    bool exists = false;
    std::uint64_t lengthRead = 0;      // of the file, when it was read
    MinuteSet there;                   // its minutes then
    std::vector<ImportedRow> added;    // in minute order, for a day that has its file
    std::span<const ImportedRow> rows; // all its rows, for a day that had none
    std::uint64_t madeLength = 0;      // of the file made for a day that had none
    std::uint64_t madeHash = 0;
};

// What the import has put in the folder so far, to be recorded or taken back.
struct WrittenPart
{
    std::string path;
    ImportRecordPart record; // where, how long, and the hash of the bytes
};

std::string Lines(std::span<const ImportedRow> rows)
{
    std::string out;
    out.reserve(rows.size() * 26);
    for (const ImportedRow& row : rows)
        AppendImportedLine(out, row);
    return out;
}

bool IsReadOnly(const std::string& path)
{
    std::error_code error;
    const fs::perms perms = fs::status(OsPath(path), error).permissions();
    return !error && (perms & (fs::perms::owner_write | fs::perms::group_write |
                               fs::perms::others_write)) == fs::perms::none;
}

// Where the line that `end` lies in starts: just after the LF before it, or 0.
bool LineStart(FileHandle file, std::uint64_t end, std::uint64_t& start, std::error_code& error)
{
    std::string chunk;
    while (end > 0) {
        const std::uint64_t from = end > 4096 ? end - 4096 : 0;
        if (!ReadAt(file, from, std::size_t(end - from), chunk, error))
            return false;
        const std::size_t lf = chunk.rfind('\n');
        if (lf != std::string::npos) {
            start = from + lf + 1;
            return true;
        }
        end = from;
    }
    start = 0;
    return true;
}

// Appends `lines` to the day's file at `path`, open for appending as `file`, and says where
// they are. When the logger had begun a line just before, that piece and the lines trade
// places (see the header). `landed` bytes of the lines are in the file when it fails.
bool AppendLines(const std::string& path, FileHandle file, const std::string& lines,
                 std::uint64_t& at, std::size_t& landed, std::error_code& error)
{
    if (!AppendInOneWrite(file, lines, at, landed, error))
        return false;
    std::uint64_t lineStart = 0;
    if (!LineStart(file, at, lineStart, error))
        return false;
    if (lineStart == at)
        return true;
    std::string piece;
    if (!ReadAt(file, lineStart, std::size_t(at - lineStart), piece, error))
        return false;
    // A second handle, without appending: on Linux an appending handle writes at the end
    // whatever offset it is given.
    const FileHandle inPlace = OpenToOverwrite(path, error);
    if (inPlace == kNoFile)
        return false;
    const bool ok = WriteAt(inPlace, lineStart, lines + piece, error);
    CloseFile(inPlace);
    if (ok)
        at = lineStart;
    return ok;
}

// Takes back what the import wrote, newest first: a file it made is removed, unless a logger
// has begun to append to it; lines it appended are blanked. What could not be taken back.
std::string TakeBack(const std::vector<WrittenPart>& written)
{
    std::string notTaken;
    for (auto part = written.rbegin(); part != written.rend(); ++part) {
        const ImportRecordPart& r = part->record;
        std::error_code error;
        if (r.madeFile) {
            const FileHandle file = OpenToRead(part->path, error);
            std::uint64_t length = 0;
            const bool grown =
                file != kNoFile && FileLength(file, length, error) && length > r.length;
            CloseFile(file);
            if (!grown && RemoveFile(part->path, error))
                continue;
        }
        // The import's own bytes, read back: the folder is held, nobody else writes them.
        const FileHandle file = OpenToOverwrite(part->path, error);
        std::string bytes;
        const bool blanked = file != kNoFile &&
                             ReadAt(file, r.offset, std::size_t(r.length), bytes, error) &&
                             WriteAt(file, r.offset, BlankedBytes(bytes), error);
        CloseFile(file);
        if (!blanked)
            notTaken += (notTaken.empty() ? "" : ", ") + part->path;
    }
    return notTaken;
}

} // namespace

std::string AppendToDayFile(const std::string& path, const std::string& lines, std::uint64_t& at)
{
    std::error_code error;
    const FileHandle file = OpenToAppend(path, error);
    if (file == kNoFile)
        return error.message();
    std::size_t landed = 0;
    const bool ok = AppendLines(path, file, lines, at, landed, error);
    CloseFile(file);
    return ok ? std::string() : error.message();
}

ImportWriteResult WriteImportedRows(const std::string& folder, std::vector<ImportedRow> rows,
                                    bool dryRun)
{
    return WriteImportedRows(folder, std::move(rows), dryRun, WriterCalls{});
}

ImportWriteResult WriteImportedRows(const std::string& folder, std::vector<ImportedRow> rows,
                                    bool dryRun, const WriterCalls& calls)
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

    // The folder as it is once this import has it to itself.
    std::optional<FolderLock> lock;
    if (!dryRun) {
        lock.emplace(folder);
        if (!lock->failure().empty()) {
            result.error = "Cannot hold the folder " + folder + " (" + lock->failure() +
                           "); nothing was imported.";
            return result;
        }
        FolderWriter::RemoveLeftovers(folder);
    }
    const auto fail = [&](std::string message) {
        result.error = std::move(message);
        result.written = 0;
        result.files = 0;
        return result;
    };

    FolderWriter writer(folder, calls);
    std::vector<DayPlan> plans;
    std::string old;
    for (std::size_t start = 0; start < unique.size();) {
        std::size_t stop = start;
        while (stop < unique.size() && unique[stop].date == unique[start].date)
            ++stop;
        DayPlan day;
        day.date = unique[start].date;
        const DateParts d = SplitDate(day.date);
        day.name = ReadingsFileName(d.year, d.month, d.day);
        day.path = BuildReadingsPath(folder, d.year, d.month, d.day);
        std::error_code error;
        const fs::file_status status = fs::status(OsPath(day.path), error);
        day.exists = fs::exists(status);
        if (day.exists && !fs::is_regular_file(status))
            return fail(day.path + " is there but is no file; nothing was imported.");
        old.clear();
        if (day.exists) {
            const FileHandle file = OpenToRead(day.path, error);
            const bool read = file != kNoFile && ReadWhole(file, old, error);
            CloseFile(file);
            if (!read)
                return fail("Cannot read " + day.path + " (" + error.message() +
                            "); nothing was imported.");
            day.lengthRead = old.size();
            day.there.TakeLines(old);
        }
        const std::span<const ImportedRow> rowsOfDay(unique.data() + start, stop - start);
        start = stop;
        if (!day.exists) {
            // A day without a file: all its rows, its file staged whole at once (before
            // anything is in place) and no copy of them kept.
            result.written += rowsOfDay.size();
            ++result.files;
            if (dryRun)
                continue;
            const std::string lines = Lines(rowsOfDay);
            day.madeLength = lines.size();
            day.madeHash = ImportBytesHash(lines);
            day.rows = rowsOfDay;
            if (std::string failure = writer.Stage(day.name, lines, true); !failure.empty())
                return fail("Cannot write a new file in " + folder + " (" + failure +
                            "); nothing was imported.");
            plans.push_back(std::move(day));
            continue;
        }
        for (const ImportedRow& row : rowsOfDay) {
            if (day.there.Has(row.minute)) {
                ++result.alreadyThere;
                result.alreadyThereApart += day.there.DiffersFrom(row) ? 1 : 0;
            } else {
                day.added.push_back(row);
            }
        }
        if (day.added.empty())
            continue;
        if (!EndsEveryLineWithCrLf(old)) {
            result.leftAlone.push_back(day.date);
            result.leftAloneMinutes += day.added.size();
            continue;
        }
        if (IsReadOnly(day.path)) {
            result.readOnly.push_back(day.date);
            result.readOnlyMinutes += day.added.size();
            continue;
        }
        result.written += day.added.size();
        ++result.files;
        if (!dryRun)
            plans.push_back(std::move(day));
    }
    if (dryRun || plans.empty())
        return result;

    std::vector<WrittenPart> written;
    const auto failAndTakeBack = [&](const std::string& what) {
        const std::string notTaken = TakeBack(written);
        if (notTaken.empty())
            return fail(what + "; nothing was imported.");
        result.rolledBack = false;
        return fail(what + "; the import is only partly taken back: " + notTaken +
                    " still holds lines it added.");
    };
    // Appends `day.added` (less the minutes the file has gained since it was read) to the day's
    // file, which is there.
    const auto append = [&](DayPlan& day) -> std::string {
        std::error_code error;
        const FileHandle file = OpenToAppend(day.path, error);
        if (file == kNoFile) {
            if (error == std::errc::permission_denied) {
                result.readOnly.push_back(day.date);
                result.readOnlyMinutes += day.added.size();
                result.written -= day.added.size();
                --result.files;
                return {};
            }
            return "Cannot open " + day.path + " (" + error.message() + ")";
        }
        // The lines a logger wrote since the file was read: their minutes are there now.
        std::uint64_t length = 0;
        std::string since;
        if (FileLength(file, length, error) && length > day.lengthRead &&
            ReadAt(file, day.lengthRead, std::size_t(length - day.lengthRead), since, error)) {
            MinuteSet now;
            now.TakeLines(since);
            const std::size_t before = day.added.size();
            std::erase_if(day.added, [&](const ImportedRow& row) { return now.Has(row.minute); });
            result.written -= before - day.added.size();
            result.alreadyThere += before - day.added.size();
            if (day.added.empty()) {
                --result.files;
                CloseFile(file);
                return {};
            }
        }
        const std::string lines = Lines(day.added);
        WrittenPart part{day.path, {day.name, false, 0, 0, 0}};
        std::size_t landed = 0;
        const bool ok = AppendLines(day.path, file, lines, part.record.offset, landed, error);
        CloseFile(file);
        if (!ok && landed == 0)
            return "Cannot append to " + day.path + " (" + error.message() + ")";
        // What landed of a write cut short is taken back with the rest.
        part.record.length = ok ? lines.size() : landed;
        part.record.hash = ImportBytesHash(std::string_view(lines).substr(0, part.record.length));
        written.push_back(std::move(part));
        return ok ? std::string() : "Cannot append to " + day.path + " (" + error.message() + ")";
    };
    for (DayPlan& day : plans) {
        if (!day.exists)
            continue;
        if (std::string failure = append(day); !failure.empty())
            return failAndTakeBack(failure);
    }
    // Then the new days, oldest first.
    for (DayPlan& day : plans) {
        if (day.exists)
            continue;
        std::string message;
        switch (writer.Place(day.name, message)) {
        case FolderWriter::Placement::Placed:
            written.push_back({day.path, {day.name, true, 0, day.madeLength, day.madeHash}});
            break;
        case FolderWriter::Placement::Taken: {
            // A logger began the day meanwhile: its file stays, and the import appends to it.
            day.exists = true;
            day.lengthRead = 0;
            day.added.assign(day.rows.begin(), day.rows.end());
            if (std::string failure = append(day); !failure.empty())
                return failAndTakeBack(failure);
            break;
        }
        case FolderWriter::Placement::Failed:
            return failAndTakeBack(message);
        }
    }

    // The record of what was written, replacing the last import's: with it the import is
    // done, without it taken back.
    if (written.empty())
        return result;
    ImportRecord record;
    for (const WrittenPart& part : written)
        record.parts.push_back(part.record);
    FolderWriter recordWriter(folder, calls);
    std::string failure = recordWriter.Stage(kImportRecordName, ImportRecordText(record));
    if (failure.empty())
        failure = recordWriter.CommitWholeOrNothing({});
    if (!failure.empty())
        return failAndTakeBack("Cannot write the record of the import in " + folder + " (" +
                               failure + ")");
    return result;
}
