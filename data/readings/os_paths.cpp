#include "os_paths.h"

// Linux and other Unix systems: a path is its bytes, and the arguments are already UTF-8 (or
// whatever bytes the user's file names are made of, which pass through unchanged).

std::filesystem::path OsPath(const std::string& utf8)
{
    return std::filesystem::path(utf8);
}

std::string PathText(const std::filesystem::path& path)
{
    return path.string();
}

std::FILE* OpenOsFile(const std::string& utf8, const char* mode)
{
    return std::fopen(utf8.c_str(), mode);
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
