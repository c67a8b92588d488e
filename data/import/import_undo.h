#pragma once

#include "calendar.h"
#include "folder_writer.h"

#include <string>

// Undoing the last import into a folder: the daily files it made and the lines it appended,
// as its record (import_record.h) names them, and nothing else.
struct ImportUndo
{
    enum class Outcome
    {
        Undone,
        NothingToUndo,
        Refused, // a line or file it would remove has changed since: nothing was touched
        Failed,  // the folder could not be written; the text says what state it is in
    };
    Outcome outcome = Outcome::NothingToUndo;
    std::string text;         // one line
    std::string textJapanese; // the same line for the window
};

// Whether `folder` holds the record of an import that can be undone.
bool HasImportToUndo(const std::string& folder);

// Takes the last import out of `folder`: a file it made is removed and the lines it appended
// are cut out of their file, whole or not at all, when every one of them is as it wrote it.
// Today's and yesterday's files, and any file that has grown since the import, may be open in
// a logger that appends to them: they are never replaced, their lines are blanked in place
// (spaces up to each CR LF, which the viewer reads as no reading), so that a line the logger
// appends meanwhile is kept. The record goes with the undo, so a second one has nothing to do.
ImportUndo UndoLastImport(const std::string& folder);
// The same with the local date of today given, and the file system's calls.
ImportUndo UndoLastImport(const std::string& folder, Date today, const WriterCalls& calls);
