#pragma once

#include "import_layout.h"
#include "import_table.h"

// The second stage of an import: which column is the time (or the date and the time), the
// temperature, the humidity and the pressure, in which units, which pressure it is, the
// station the rows are taken from, and where a value's quality flag is. Fills `layout` from
// the table's shape and the user's overrides; returns an empty message or why the file cannot
// be imported.
ImportMessage FindImportColumns(const TableShape& shape, const ImportOverrides& overrides,
                                ImportLayout& layout);

// How the cells of a column read as times.
struct TimeKinds
{
    int full = 0;  // date and clock, or Unix seconds
    int dates = 0; // date only
    int clocks = 0;
    int offsets = 0;
    int unix = 0;
    int yearLast = 0;
    int other = 0;
    char separator = 0; // of the first date
};

TimeKinds TimeKindsOf(const std::vector<std::vector<std::string>>& rows, std::size_t column);
