#pragma once

#include <string>
#include <vector>

struct ImportRun;

// The texts of an import: the command line's in English, the window's in Japanese.

// The one line of what a run did: "1440 rows read: 1438 minutes written into 2 files, 0
// already there, 2 skipped (lines 5, 9)." and what else it left out and why.
std::string ImportSummaryLine(const ImportRun& run);
std::string ImportSummaryLineJapanese(const ImportRun& run);

// What --dry-run prints: encoding, delimiter, header, the columns with their header and unit,
// the pressure's kind, the time's form, the rows and what was left out of them, the stations,
// the first and last day, a line each.
std::string ImportFindings(const ImportRun& run);
std::string ImportFindingsJapanese(const ImportRun& run);

// What the Japanese findings say beyond the layout, a "label: what" line each: the columns
// chosen among several, the pressure's kind, the station, the values left out and why, the hour
// the clocks went back. The window's table of findings shows them as they are.
std::vector<std::string> ImportNoticesJapanese(const ImportRun& run);

// "No row of the file could be read (lines 2, 3): line 2, column 2 "temperature" holds
// 'warm' where a number was expected; nothing was imported." and its Japanese.
std::string NoRowText(const ImportRun& run);
std::string NoRowTextJapanese(const ImportRun& run);
