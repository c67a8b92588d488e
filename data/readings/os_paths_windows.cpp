#include "os_paths.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>

// Windows: every path reaches the system as UTF-16, made from the UTF-8 text through
// std::u8string, and the arguments come from the wide command line, not from the ANSI argv.

std::filesystem::path OsPath(const std::string& utf8)
{
    std::u8string text(utf8.begin(), utf8.end());
    // Past the long paths' prefix (\\?\C:\..., as a folder of 32,767 characters may be given)
    // the system takes every character as written, a slash included: the names joined on with
    // '/' get the separator it reads there.
    if (text.starts_with(u8R"(\\?\)") || text.starts_with(u8"//?/"))
        std::replace(text.begin(), text.end(), u8'/', u8'\\');
    return std::filesystem::path(text);
}

std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::FILE* OpenOsFile(const std::string& utf8, const char* mode)
{
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(OsPath(utf8).c_str(), wideMode.c_str());
}

namespace {

std::string Utf8(const wchar_t* wide)
{
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return {};
    std::string text(std::size_t(bytes - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
    return text;
}

struct FreeLocal
{
    void operator()(wchar_t** p) const { ::LocalFree(p); }
};

} // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    const std::unique_ptr<wchar_t*, FreeLocal> wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(wide.get()[i]));
    return arguments;
}
