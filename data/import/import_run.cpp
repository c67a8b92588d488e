/*
 * Carries one import from its source to the folder: the encoding is told from the first bytes, the
 * rows are read, then they go to the writer. Both entry points, for a path and for bytes in
 * memory, end in RunOn, which goes over the same source from its start three times. A failure or a
 * cancel returns early with its English and Japanese text, and ok is set only once the write has
 * reported no error.
 */
#include "import_run.h"

#include "os_paths.h"

#include <filesystem>

namespace {

// The bytes the encoding is told from: many lines, and little memory.
constexpr std::size_t kDetectBytes = std::size_t(1) << 19;

ImportEncoding DetectEncoding(ImportBytes& bytes)
{
    std::string head(kDetectBytes, '\0');
    // A file shorter than the buffer shrinks head to what was read, so no padding zeros reach the
    // detection.
    head.resize(bytes.Read(head.data(), head.size()));
    // A character cut at the end is no fault of the file.
    if (head.size() == kDetectBytes) {
        // One cut character would make valid UTF-8 fail the check and pass for CP932 or Latin-1.
        // Without an LF the whole buffer is judged.
        const std::size_t lf = head.rfind('\n');
        if (lf != std::string::npos)
            head.resize(lf + 1);
    }
    return DetectImportEncoding(head);
}

bool StartsWithUtf8Mark(ImportBytes& bytes)
{
    char mark[3] = {};
    const bool marked = bytes.Read(mark, 3) == 3 && std::string_view(mark, 3) == "\xEF\xBB\xBF";
    return marked;
}

ImportRun RunOn(ImportBytes& bytes, const std::string& folder, const ImportOverrides& overrides,
                bool dryRun, ImportControl* control)
{
    ImportRun run;
    // value_or evaluates its argument even when an encoding is given, so the source has been read
    // from either way and needs the rewind.
    run.layout.encoding = overrides.encoding.value_or(DetectEncoding(bytes));
    bytes.Rewind();
    // Plain UTF-8 without a mark is read as it is; everything else is decoded first.
    const bool marked = StartsWithUtf8Mark(bytes);
    bytes.Rewind();
    const bool asIs = run.layout.encoding == ImportEncoding::Utf8 && !marked && !overrides.encoding;
    ImportDecodedLines lines(bytes, run.layout.encoding, !asIs);

    ImportRows rows;
    ImportMessage error;
    ImportProgress progress;
    if (control)
        progress = {&control->cancelled, &control->permille};
    const bool read = ReadImportLines(lines, overrides, run.layout, rows, error, progress);
    if (!read && error.empty()) {
        run.cancelled = true;
        run.error = "The import was cancelled; nothing was imported.";
        run.errorJapanese = "取り込みを取り消しました。何も取り込んでいません。";
        return run;
    }
    if (!read) {
        run.error = error.english;
        run.errorJapanese = error.japanese;
        return run;
    }
    // The counts and tally go into run before the empty check because NoRowText gets only run. The
    // rows are moved out first, so tally keeps the counts without them.
    run.rowsRead = rows.rows.size();
    run.skipped = rows.skipped;
    run.skippedLines = rows.skippedLines;
    std::vector<ImportedRow> minutes = std::move(rows.rows);
    rows.rows = {};
    run.tally = std::move(rows);
    if (minutes.empty()) {
        run.error = NoRowText(run);
        run.errorJapanese = NoRowTextJapanese(run);
        return run;
    }
    // ReadImportLines looks at the flag once in 4096 rows, so a cancel during a 3000-row file is
    // first noticed here, the last look before writing.
    if (control && control->cancelled) {
        run.cancelled = true;
        run.error = "The import was cancelled; nothing was imported.";
        run.errorJapanese = "取り込みを取り消しました。何も取り込んでいません。";
        return run;
    }
    run.written = WriteImportedRows(folder, std::move(minutes), dryRun);
    if (!run.written.error.empty()) {
        run.error = run.written.error;
        run.errorJapanese = "フォルダに書き込めませんでした: " + run.written.error;
        return run;
    }
    run.ok = true;
    return run;
}

} // namespace

ImportRun RunImport(const std::string& path, const std::string& folder,
                    const ImportOverrides& overrides, bool dryRun, ImportControl* control)
{
    ImportRun run;
    std::error_code error;
    // With the error code, status does not throw; a missing path or a directory is no regular file
    // and is refused below.
    const auto status = std::filesystem::status(OsPath(path), error);
    if (!std::filesystem::is_regular_file(status)) {
        run.error = path + ": no such file.";
        run.errorJapanese = path + ": ファイルがありません。";
        return run;
    }
    ImportBytes bytes;
    if (!ImportBytes::Open(path, bytes)) {
        run.error = path + ": cannot be read.";
        run.errorJapanese = path + ": ファイルを読めません。";
        return run;
    }
    return RunOn(bytes, folder, overrides, dryRun, control);
}

ImportRun RunImportOnBytes(std::string_view bytes, const std::string& folder,
                           const ImportOverrides& overrides, bool dryRun, ImportControl* control)
{
    ImportBytes source(bytes);
    return RunOn(source, folder, overrides, dryRun, control);
}
