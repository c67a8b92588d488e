#pragma once

#include "import_folder.h"
#include "import_table.h"

#include <atomic>
#include <string>
#include <string_view>

// One import of another logger's export into a folder of daily files, as the command line
// and the window run it.
struct ImportRun
{
    bool ok = false;          // false: the file was refused or the folder could not be written
    std::string error;        // the one line that says why, when not ok
    ImportLayout layout;      // what was found
    std::size_t rowsRead = 0; // data rows with a time and a value
    std::size_t skipped = 0;  // rows that could not be read
    std::vector<std::size_t> skippedLines; // the first few, 1-based
    ImportWriteResult written;

    std::string errorJapanese; // the same line for the window
    bool cancelled = false;
    // What the reading counted and why the first bad row was bad (its rows went to the
    // folder).
    ImportRows tally;
};

// What another thread sees of an import in progress and how it stops one. A cancelled import
// writes nothing: it stops before the folder is touched, or is not cancelled once it has begun
// to write (a short step).
struct ImportControl
{
    std::atomic<bool> cancelled{false};
    std::atomic<int> permille{0}; // how far the reading of the export has come
};

// Reads the export at `path` and, unless `dryRun`, adds its readings to `folder`.
ImportRun RunImport(const std::string& path, const std::string& folder,
                    const ImportOverrides& overrides, bool dryRun,
                    ImportControl* control = nullptr);

// The same on the export's bytes, for a file already read.
ImportRun RunImportOnBytes(std::string_view bytes, const std::string& folder,
                           const ImportOverrides& overrides, bool dryRun,
                           ImportControl* control = nullptr);

// ImportSummaryLine, ImportFindings and their Japanese.
#include "import_messages.h"
