#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the last import wrote into a folder, kept in the folder so that it can be undone: each
// daily file it made and each run of lines it appended to a file that was there, by place and
// by a hash of the bytes, so that an undo can tell whether they are still as the import left
// them. Only the last import that wrote anything is kept.

inline constexpr const char* kImportRecordName = ".vantrel-import";

struct ImportRecordPart
{
    std::string name;      // the daily file's name, in the folder
    bool madeFile = false; // the import made the file (its bytes start at offset 0)
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::uint64_t hash = 0; // ImportBytesHash of the bytes written there
};

struct ImportRecord
{
    std::vector<ImportRecordPart> parts;
};

// FNV-1a, 64 bits: enough to tell lines that were changed from those written.
std::uint64_t ImportBytesHash(std::string_view bytes);

std::string ImportRecordText(const ImportRecord& record);
// False when `text` is no record this program wrote.
bool ParseImportRecord(std::string_view text, ImportRecord& record);

// The bytes that take the place of removed lines in a file a logger may be appending to: each
// byte a space but the CR and LF, so that the file keeps its length and its lines, the lines
// read as no reading, and a line appended meanwhile is not touched.
std::string BlankedBytes(std::string_view bytes);
