#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Paths in the data layer are UTF-8 text, as the window and the command line hand them over.
// These turn them into what the operating system takes: on Windows a path reaches the system
// as UTF-16 (a std::filesystem::path made from a narrow std::string would be converted there
// byte by byte, and fopen would read the bytes in the ANSI code page), on Linux as the bytes
// themselves.

// The path that names the file or folder `utf8`.
std::filesystem::path OsPath(const std::string& utf8);

// A path's text as UTF-8 (a file name found while listing a folder).
std::string PathText(const std::filesystem::path& path);

// std::fopen with a UTF-8 path; null when it cannot be opened.
std::FILE* OpenOsFile(const std::string& utf8, const char* mode);

// The program's arguments as UTF-8 text, argv[0] first.
std::vector<std::string> ProgramArguments(int argc, char** argv);
