/*
 * Takes the last import back out of a folder, with the checks ahead of the changes. UndoLastImport
 * holds the folder lock, reads the record and compares the recorded parts with their hashes before
 * it alters any file they name. It then picks one of three ways for a file: blank the parts in
 * place, remove the file, or rewrite it without them through the FolderWriter. Blanks are written
 * first and the writer commits after them; if either step fails, putBack writes the bytes read at
 * the start over the blanks. The record goes last.
 */
#include "import_undo.h"

#include "folder_files.h"
#include "import_files.h"
#include "import_record.h"
#include "readings_file.h"

#include <algorithm>
#include <ctime>

namespace {

ImportUndo Say(ImportUndo::Outcome outcome, std::string text, std::string japanese)
{
    return {outcome, std::move(text), std::move(japanese)};
}

// `text` comes without a final stop and `japanese` with its own, because the first tail added here
// continues the sentence and the second starts a new one.
ImportUndo Refuse(std::string text, std::string japanese)
{
    return Say(ImportUndo::Outcome::Refused, text + "; nothing was undone.",
               japanese + "何も元に戻していません。");
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::error_code& error)
{
    const FileHandle file = OpenToRead(path, error);
    if (file == kNoFile)
        return false;
    std::uint64_t length = 0;
    // The cap of 2^40 bytes is tested before the read, so a larger file fails instead of being
    // loaded into memory.
    const bool ok = FileLength(file, length, error) && length < (std::uint64_t(1) << 40) &&
                    ReadAt(file, 0, std::size_t(length), bytes, error);
    CloseFile(file);
    return ok;
}

Date LocalToday()
{
    const std::int64_t now = std::int64_t(std::time(nullptr));
    std::int64_t offset = 0;
    LocalOffsetAt(now, offset);
    // Adding the offset before rounding down to days gives the local date: 20:00 UTC at +09:00 is
    // 05:00 of the next day.
    return std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds{std::chrono::seconds{now + offset}});
}

std::size_t LineNumberAt(const std::string& bytes, std::uint64_t offset)
{
    return std::size_t(std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(offset), '\n')) + 1;
}

// A file of the record, as it is now and what becomes of it.
struct UndoFile
{
    std::string name;
    std::string bytes; // as read
    std::vector<ImportRecordPart> parts;
    bool inPlace = false; // blanked where it is
    bool remove = false;
};

} // namespace

// Takes no lock and compares no hashes, so true means a readable record with parts; the undo
// itself may still be refused.
bool HasImportToUndo(const std::string& folder)
{
    std::string text;
    std::error_code error;
    ImportRecord record;
    return ReadWholeFile(folder + '/' + kImportRecordName, text, error) &&
           ParseImportRecord(text, record) && !record.parts.empty();
}

ImportUndo UndoLastImport(const std::string& folder)
{
    return UndoLastImport(folder, LocalToday(), WriterCalls{});
}

ImportUndo UndoLastImport(const std::string& folder, Date today, const WriterCalls& calls)
{
    const FolderLock lock(folder);
    if (!lock.failure().empty())
        return Say(ImportUndo::Outcome::Failed,
                   "Cannot hold the folder " + folder + " (" + lock.failure() +
                       "); nothing was undone.",
                   "フォルダー " + folder + " を使えません (" + lock.failure() +
                       ")。何も元に戻していません。");
    FolderWriter::RemoveLeftovers(folder);
    const std::string recordPath = folder + '/' + kImportRecordName;
    std::string text;
    std::error_code error;
    ImportRecord record;
    if (!ReadWholeFile(recordPath, text, error))
        return Say(ImportUndo::Outcome::NothingToUndo,
                   "There is no import to undo in " + folder + ".",
                   "このフォルダーには元に戻せる取り込みがありません。");
    if (!ParseImportRecord(text, record) || record.parts.empty())
        return Refuse("The record of the last import in " + folder + " cannot be read",
                      "最後の取り込みの記録が読めません。");

    // Parts are gathered by file name, so a file with several parts is read once. This loop
    // changes nothing on disk, which is why it can return at any part and report that nothing was
    // undone.
    std::vector<UndoFile> files;
    for (const ImportRecordPart& part : record.parts) {
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const UndoFile& f) { return f.name == part.name; });
        if (file == files.end()) {
            files.push_back({part.name, {}, {}, false, false});
            file = files.end() - 1;
            if (!ReadWholeFile(folder + '/' + part.name, file->bytes, error))
                return Refuse(part.name + ", which the last import wrote, cannot be read (" +
                                  error.message() + ")",
                              "最後の取り込みが書き込んだ " + part.name + " が読めません。");
        }
        file->parts.push_back(part);
        const std::string& bytes = file->bytes;
        // Written as a subtraction because offset + length from a damaged record could wrap. With
        // 100 bytes, offset 80 and length 30, the test 30 <= 20 fails.
        const bool there = part.offset <= bytes.size() && part.length <= bytes.size() - part.offset;
        if (there && ImportBytesHash(std::string_view(bytes).substr(
                         std::size_t(part.offset), std::size_t(part.length))) == part.hash)
            continue;
        if (part.madeFile)
            return Refuse(part.name + ", which the last import made, has changed since",
                          "最後の取り込みが作った " + part.name + " がその後変わっています。");
        const std::uint64_t from = std::min<std::uint64_t>(part.offset, bytes.size());
        const std::uint64_t to = std::min<std::uint64_t>(part.offset + part.length, bytes.size());
        const std::string first = std::to_string(LineNumberAt(bytes, from));
        const std::string last = std::to_string(LineNumberAt(bytes, to > from ? to - 1 : from));
        return Refuse("The lines the last import added to " + part.name + " (lines " + first +
                          " to " + last + ") have changed since",
                      "最後の取り込みが " + part.name + " に加えた行 (" + first + "〜" + last +
                          " 行目) がその後変わっています。");
    }

    // What becomes of each file.
    FolderWriter writer(folder, calls);
    std::vector<std::string> removed;
    std::size_t linesOut = 0, linesBlanked = 0, filesRemoved = 0;
    for (UndoFile& file : files) {
        std::sort(file.parts.begin(), file.parts.end(),
                  [](const auto& a, const auto& b) { return a.offset < b.offset; });
        std::uint64_t end = 0;
        bool overlap = false;
        for (const ImportRecordPart& p : file.parts) {
            // Relies on the sort above. Parts may touch but not overlap: after 100 to 150, a part
            // at 150 passes and one at 140 does not. An overlap would make p.offset - from wrap in
            // the copy below. `end` finishes as the end of the last part.
            overlap |= p.offset < end;
            end = p.offset + p.length;
        }
        if (overlap)
            return Refuse("The record of the last import in " + folder + " cannot be read",
                          "最後の取り込みの記録が読めません。");
        Date date{};
        // A live file is blanked even if the import made it. With today 5 March, the file of 4
        // March is live, and that of 3 March is too if bytes follow its last part. A name that
        // gives no date counts as live as well.
        const bool live = !ParseReadingsFileName(file.name, date) ||
                          date >= today - std::chrono::days{1} || file.bytes.size() > end;
        std::size_t lines = 0;
        for (const ImportRecordPart& p : file.parts)
            lines += std::size_t(
                std::count(file.bytes.begin() + std::ptrdiff_t(p.offset),
                           file.bytes.begin() + std::ptrdiff_t(p.offset + p.length), '\n'));
        linesOut += lines;
        if (live) {
            file.inPlace = true;
            linesBlanked += lines;
        } else if (file.parts.size() == 1 && file.parts.front().madeFile) {
            file.remove = true;
            removed.push_back(file.name);
            ++filesRemoved;
        } else {
            // The kept text is what lies before and between the parts: parts at 100 to 150 and 200
            // to 260 keep 0 to 100 and 150 to 200.
            std::string kept;
            std::uint64_t from = 0;
            for (const ImportRecordPart& p : file.parts) {
                kept.append(file.bytes, std::size_t(from), std::size_t(p.offset - from));
                from = p.offset + p.length;
            }
            kept.append(file.bytes, std::size_t(from));
            // Staged before the blanking starts, so a failure to write the new text ends the undo
            // while no line has been blanked.
            if (std::string failure = writer.Stage(file.name, kept); !failure.empty())
                return Say(ImportUndo::Outcome::Failed,
                           "Cannot write in " + folder + " (" + failure + "); nothing was undone.",
                           "フォルダーに書き込めません (" + failure +
                               ")。何も元に戻していません。");
        }
    }

    // The blanks first: each can be put back from the bytes read.
    struct Blanked
    {
        std::string path;
        std::uint64_t offset;
        std::string bytes;
    };
    std::vector<Blanked> blanked;
    // Goes on after a file that fails, to restore as many as it can, and returns true only if
    // every write succeeded. Files are opened again because the blanking loop closes its handles.
    const auto putBack = [&] {
        bool all = true;
        for (const Blanked& b : blanked) {
            std::error_code ignored;
            const FileHandle file = OpenToOverwrite(b.path, ignored);
            all &= file != kNoFile && WriteAt(file, b.offset, b.bytes, ignored);
            CloseFile(file);
        }
        return all;
    };
    std::string failure;
    for (const UndoFile& file : files) {
        if (!file.inPlace || !failure.empty())
            continue;
        const std::string path = folder + '/' + file.name;
        const FileHandle handle = OpenToOverwrite(path, error);
        if (handle == kNoFile) {
            failure = "cannot open " + path + " (" + error.message() + ")";
            continue;
        }
        for (const ImportRecordPart& p : file.parts) {
            const std::string_view was =
                std::string_view(file.bytes).substr(std::size_t(p.offset), std::size_t(p.length));
            if (!WriteAt(handle, p.offset, BlankedBytes(was), error)) {
                failure = "cannot write " + path + " (" + error.message() + ")";
                break;
            }
            blanked.push_back({path, p.offset, std::string(was)});
        }
        // Synced before the commit, so an error in storing the blanks still keeps the other files
        // from being replaced or removed.
        if (failure.empty() && !SyncFile(handle, error))
            failure = "cannot write " + path + " (" + error.message() + ")";
        CloseFile(handle);
    }
    if (failure.empty())
        failure = writer.CommitWholeOrNothing(removed);
    if (!failure.empty()) {
        // With "NOT as it was" in the failure text, the ending "nothing was undone" would
        // contradict it and is left out. The search depends on that exact wording, so the message
        // and this test have to change together.
        if (putBack())
            return Say(ImportUndo::Outcome::Failed,
                       "Cannot undo the last import in " + folder + ": " + failure +
                           (failure.find("NOT as it was") == std::string::npos
                                ? "; nothing was undone."
                                : "."),
                       "最後の取り込みを元に戻せませんでした (" + failure + ")。");
        return Say(ImportUndo::Outcome::Failed,
                   "Cannot undo the last import in " + folder + ": " + failure +
                       "; some of its lines are blanked and others are not.",
                   "最後の取り込みを元に戻せませんでした (" + failure +
                       ")。一部の行だけが空白になっています。");
    }
    std::error_code recordError;
    // Reached only after the commit, so a failed undo keeps its record. If the removal fails, the
    // outcome is still Undone and the text mentions the record left behind.
    RemoveFile(recordPath, recordError);
    SyncFolderNames(folder);
    std::string done = "The last import is undone: " + std::to_string(linesOut) +
                       (linesOut == 1 ? " line" : " lines") + " taken out of " +
                       std::to_string(files.size()) + (files.size() == 1 ? " file" : " files");
    std::string doneJapanese = "最後の取り込みを元に戻しました: " + std::to_string(files.size()) +
                               " 個のファイルから " + std::to_string(linesOut) +
                               " 行を取り除きました";
    if (filesRemoved > 0) {
        done += ", " + std::to_string(filesRemoved) +
                (filesRemoved == 1 ? " file it made removed" : " files it made removed");
        doneJapanese += " (作ったファイル " + std::to_string(filesRemoved) + " 個を削除)";
    }
    if (linesBlanked > 0) {
        // linesOut already includes these lines, hence "of them".
        done += "; " + std::to_string(linesBlanked) +
                " of them blanked in place, in files a logger may be writing";
        doneJapanese += "。うち " + std::to_string(linesBlanked) +
                        " 行はロガーが書き込み中かもしれないファイルの中で空白にしました";
    }
    if (recordError) {
        done += "; its record could not be removed (" + recordError.message() + ")";
        doneJapanese += "。取り込みの記録を削除できませんでした";
    }
    return Say(ImportUndo::Outcome::Undone, done + '.', doneJapanese + "。");
}
