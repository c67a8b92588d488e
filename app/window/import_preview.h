#pragma once

#include "import_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The first lines of an export as the import dialog shows them: each data line's fields as the
// file has them beside the reading it becomes, converted as it will be written. Plain data,
// no widgets: the dialog only lays it out.

// One data line of the head.
struct ImportPreviewLine
{
    std::size_t number = 0;          // 1-based line of the file
    std::vector<std::string> fields; // as the file has them, decoded
    std::optional<ImportedRow> row;  // as it will be written; none when the line is no reading
};

struct ImportPreview
{
    ImportEncoding encoding = ImportEncoding::Utf8; // chosen, or found in the head
    // The head holds no line end at all: one enormous line, no table to preview.
    bool noLineEnd = false;
    std::string error;   // the data layer's one line why the head cannot be read; else empty
    ImportLayout layout; // what it found (on an error, as far as it came)
    std::vector<ImportPreviewLine> lines;
};

// The head is this many bytes: the preview never reads more, whatever the file holds.
inline constexpr std::size_t kImportHeadBytes = 64 * 1024;
inline constexpr std::size_t kPreviewRows = 8;

// Reads the first data lines of `head` (the file's first bytes; `whole` when that is all of
// it) with `overrides`. `dateOrder` stands in for a date order that the head alone cannot
// decide (its dates all have days of 12 or less) and the whole file did.
ImportPreview PreviewImport(std::string_view head, bool whole, const ImportOverrides& overrides,
                            std::optional<DateOrder> dateOrder = std::nullopt);

// The overrides that make every later read of the same text find what `layout` found: the
// delimiter, the decimal mark, every column (by number, or none), the units and the date order.
ImportOverrides PinnedOverrides(const ImportLayout& layout, const ImportOverrides& overrides);
