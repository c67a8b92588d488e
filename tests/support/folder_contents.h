#pragma once

#include "import_record.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Every file of `folder` with its bytes. The file the folder's lock is taken on, which only
// Windows keeps (its lock needs a file; Linux locks the folder itself), is none of the
// folder's contents; nor, unless asked for, the record of the last import that an undo reads.
inline std::map<std::string, std::string> FolderContents(const std::string& folder,
                                                         bool withImportRecord = true)
{
    std::map<std::string, std::string> files;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == ".vantrel-lock" || (!withImportRecord && name == kImportRecordName))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}
