#pragma once

#include "folder_writer.h"
#include "import_table.h"

#include <cstddef>
#include <string>
#include <vector>

// What importing rows into a folder of daily files did, or would do.
struct ImportWriteResult
{
    std::size_t minutes = 0;      // readings of distinct minutes among the rows
    std::size_t written = 0;      // minutes written (or, for a dry run, to be written)
    std::size_t alreadyThere = 0; // minutes the folder already has, left as they are
    // Of those, the minutes whose reading there differs from the export's by more than one
    // logger's would (2 degrees, 10 %): another logger's readings, or the wrong folder.
    std::size_t alreadyThereApart = 0;
    std::size_t files = 0;       // files written or made
    std::vector<Date> leftAlone; // days whose file has irregular line ends, not touched
    std::size_t leftAloneMinutes = 0;
    std::vector<Date> readOnly; // days whose file is read-only, not touched
    std::size_t readOnlyMinutes = 0;
    Date firstDay{};
    Date lastDay{};
    // Empty when it went through. Else the folder's readings are as they were, unless
    // `rolledBack` is false: then the error says what stays in the folder.
    std::string error;
    bool rolledBack = true;
};

// One line of a readings file for an imported minute: "H:MM:00,T,RH,P" and CR LF, each value
// as the shortest text of its float and a missing one empty.
std::string ImportedLine(const ImportedRow& row);
void AppendImportedLine(std::string& out, const ImportedRow& row);

// Appends `lines` (whole lines, each with its CR LF) to the day's file at `path`, which a
// logger may be appending to, as WriteImportedRows does (see below); `at` is where they are
// afterwards. Empty, or why not.
std::string AppendToDayFile(const std::string& path, const std::string& lines, std::uint64_t& at);

// Adds the rows' minutes to the daily files of `folder`. Of several rows of one minute the
// last in `rows` counts; a minute a file already has keeps its reading and is counted. With
// `dryRun` nothing is written.
//
// A logger may be appending to a day's file meanwhile, and may keep it open: so a file that is
// there is never replaced. Its new minutes are appended to its end, in one appending write,
// after the file's own lines (the viewer reads a day's lines in any order). A logger's line
// can still be cut in two by that write, when the logger writes a line in pieces and began one
// just before it: then that first piece and the import's lines trade places, in place, so that
// the logger's next piece lands after its first. Only that unfinished piece is ever moved, and
// every line the logger appends is there whatever the timing. (This holds for a logger that
// opens its file for appending, as one that adds lines does; one that wrote at a place of its
// own would write over whatever another program appended.) A last line without its CR LF is
// such a line in progress, and the import's lines go before it.
//
// A day without a file gets one made whole under a temporary name, on the disk before it takes
// the day's name, and only where no file has that name by then (a logger that began the day
// meanwhile keeps its file; the import then appends to it). The days are written oldest first,
// so the newest day, the one a logger may begin at any moment, is the last.
//
// A failure leaves the readings as they were: the files made are removed again and the lines
// appended are blanked in place (removing them could cut a line appended after them), and
// when even that fails the error says so. A file whose lines do not all end in CR LF (not the
// logger's) and a read-only file are left as they are. What was written is recorded in the
// folder (import_record.h) for UndoLastImport. The folder is held with a FolderLock, so two
// imports into one folder take turns.
ImportWriteResult WriteImportedRows(const std::string& folder, std::vector<ImportedRow> rows,
                                    bool dryRun);
// The same with the file system's calls given, as a disk without hard links has them.
ImportWriteResult WriteImportedRows(const std::string& folder, std::vector<ImportedRow> rows,
                                    bool dryRun, const WriterCalls& calls);

// Whether the export overlaps the folder's readings as another logger's would: at least ten
// minutes both have, most of them apart. The window asks before it writes; the command line
// says so.
inline bool LooksLikeAnotherLogger(const ImportWriteResult& result)
{
    return result.alreadyThere >= 10 && 2 * result.alreadyThereApart > result.alreadyThere;
}
