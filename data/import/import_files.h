#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The few calls an import makes that each system does its own way. Paths are UTF-8 text, as
// in the rest of the data layer (see os_paths.h).

// A file's bytes mapped into memory, read only, for as long as it lives.
class MappedFile
{
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Maps the `size` bytes of the file at `path` (size > 0); false when the system will not,
    // and the file is to be read instead.
    bool map(const std::string& path, std::size_t size);
    std::string_view bytes() const { return {m_data, m_size}; }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
};

// The calls that write files are the writer's (folder_files.h).

// The local clock's offset east of UTC, in seconds, at `utcSeconds` since 1970.
bool LocalOffsetAt(std::int64_t utcSeconds, std::int64_t& offsetSeconds);
