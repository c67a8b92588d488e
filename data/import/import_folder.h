#pragma once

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
    std::size_t files = 0;        // files written or made
    std::vector<Date> leftAlone;  // days whose file has irregular line ends, not touched
    std::size_t leftAloneMinutes = 0;
    Date firstDay{};
    Date lastDay{};
    std::string error; // empty when it went through; else the folder is as it was
};

// One line of a readings file for an imported minute: "H:MM:00,T,RH,P" and CR LF, each value
// as the shortest text of its float and a missing one empty.
std::string ImportedLine(const ImportedRow& row);
void AppendImportedLine(std::string& out, const ImportedRow& row);

// Adds the rows' minutes to the daily files of `folder`. Of several rows of one minute the
// last in `rows` counts; a minute a file already has keeps its reading and is counted. Each
// changed file is written whole in minute order, under a temporary name first, and all are
// renamed into place only when every one is written; a failure leaves the folder as it was.
// A file whose lines do not all end in CR LF (one the logger is still writing) is left as
// it is. With `dryRun` nothing is written.
ImportWriteResult WriteImportedRows(const std::string& folder, std::vector<ImportedRow> rows,
                                    bool dryRun);
